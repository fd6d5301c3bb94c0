/*
 * Stores the table sparsely in hashes, with row and column packed into one key for texts. The
 * setters ignore indexes outside the table and shrinking deletes what falls outside, so the
 * getters can look up a key without a range check. Growing again therefore shows empty cells and
 * default sizes.
 */
#include "outside/gridengine/BGridEngine.h"

#include <algorithm>
#include <limits>

namespace {

// The column passes through quint32 so that a negative one cannot overwrite the row bits. Row 2,
// column 5 gives 2 * 2^32 + 5 = 8589934597.
qint64 Key(int row, int col) {
    return (static_cast<qint64>(row) << 32) | static_cast<quint32>(col);
}

} // namespace

void BGridEngine::SetRows(int rows) {
    rows = std::max(rows, 0);
    if (rows < m_rows) {
        m_texts.removeIf([rows](const auto& it) { return (it.key() >> 32) >= rows; });
        m_rowHeights.removeIf([rows](const auto& it) { return it.key() >= rows; });
    }
    m_rows = rows;
}

void BGridEngine::SetCols(int cols) {
    cols = std::max(cols, 0);
    if (cols < m_cols) {
        m_texts.removeIf(
            [cols](const auto& it) { return static_cast<int>(it.key() & 0xFFFFFFFF) >= cols; });
        m_colWidths.removeIf([cols](const auto& it) { return it.key() >= cols; });
    }
    m_cols = cols;
}

int BGridEngine::AddRow() {
    // One more row would overflow the int count.
    if (m_rows == std::numeric_limits<int>::max())
        return -1;
    return m_rows++;
}

void BGridEngine::SetCellText(int row, int col, const QString& text) {
    if (!Contains(row, col))
        return;
    // Setting an empty text frees the entry; reading it gives an empty string either way.
    if (text.isEmpty())
        m_texts.remove(Key(row, col));
    else
        m_texts.insert(Key(row, col), text);
}

QString BGridEngine::GetCellText(int row, int col) const {
    return m_texts.value(Key(row, col));
}

void BGridEngine::SetColWidth(int col, int width) {
    if (col >= 0 && col < m_cols)
        m_colWidths.insert(col, std::max(width, 0));
}

int BGridEngine::GetColWidth(int col) const {
    return m_colWidths.value(col, kDefaultColWidth);
}

void BGridEngine::SetRowHeight(int row, int height) {
    if (row >= 0 && row < m_rows)
        m_rowHeights.insert(row, std::max(height, 0));
}

int BGridEngine::GetRowHeight(int row) const {
    return m_rowHeights.value(row, kDefaultRowHeight);
}
