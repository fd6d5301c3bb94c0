// The grid print object's tables: columns, rows, cell texts, sizes, combined cells and the
// effective values a cell takes from its row, its column and the grid.
#include "controls/print/GridPrintObject.h"
#include "controls/print/PrintCtrl.h"

#include <QApplication>
#include <QPalette>

namespace VQPrint {

// Holds the grid's contents and sizes in five tables that share one column count, and answers size
// and text queries on them. SetRows, SetRowHeight, SetCellValue and ComCell resolve their table
// number through Tables and repeat the change for each table returned; a number that names none
// gives an empty list, so the call does nothing. SetCols and SetRows keep the cell, column and
// rule lists matched in size, and the other methods index them on that basis. Lengths come in the
// caller's units and are stored after UnitToMic has converted them.
CGridACPtObj::CGridACPtObj(int nTopMargin, int nBottomMargin)
    : m_nTopMargin(nTopMargin), m_nBottomMargin(nBottomMargin),
      m_crDefaultBack(FromQColor(QApplication::palette().color(QPalette::Base))),
      m_defaultFont(DefaultPrintFont()) {}

CGridACPtObj::~CGridACPtObj() = default;

// Without an owner the factor is ten, so 600 is stored as 6000; GetDefaultRowHeight divides by the
// same ten on the way back.
int CGridACPtObj::UnitToMic(double value) const {
    return m_pOwner ? m_pOwner->UnitValueToPrintMilli(value) : Round(10 * value);
}

CGridACPtObj::TableData* CGridACPtObj::Table(short nTable) {
    return nTable >= 0 && nTable < 5 ? &m_tables[nTable] : nullptr;
}

const CGridACPtObj::TableData* CGridACPtObj::GetTable(short nTable) const {
    return nTable >= 0 && nTable < 5 ? &m_tables[nTable] : nullptr;
}

std::vector<CGridACPtObj::TableData*> CGridACPtObj::Tables(short nTable, bool allowAll) {
    // With allowAll false, -2 falls through to Table, which rejects it, and the list comes back
    // empty.
    if (nTable == -2 && allowAll)
        return {&m_tables[0], &m_tables[1], &m_tables[2], &m_tables[3], &m_tables[4]};
    if (nTable == -3)
        return {&m_tables[m_nWorkTable]};
    if (TableData* t = Table(nTable))
        return {t};
    return {};
}

bool CGridACPtObj::ValidCell(const TableData& t, int row, int col) const {
    return row >= 0 && row < t.RowCount() && col >= 0 && col < m_nCols;
}

void CGridACPtObj::SetCols(int nCols) {
    if (nCols == m_nCols || nCols < 0)
        return;
    // Rows that exist already are resized here, while rows added later take m_nCols in SetRows, so
    // the two calls may come in either order.
    for (TableData& t : m_tables) {
        for (auto& row : t.rows)
            row->cells.resize(nCols);
        t.cols.resize(nCols);
        t.closingHorz.segments.resize(nCols);
    }
    m_colWidths.resize(nCols, 20000);
    // There is one more rule than columns: three columns have rules 0 to 3, the last closing the
    // right side.
    m_vertLayout.resize(nCols + 1, m_nDefaultLineWidth);
    m_nCols = nCols;
}

void CGridACPtObj::SetColWidth(int nCol, double dWidth) {
    if (nCol >= 0 && nCol < m_nCols)
        m_colWidths[nCol] = UnitToMic(dWidth);
}

void CGridACPtObj::SetRows(int nRows, short nTable) {
    if (nRows < 0)
        return;
    for (TableData* t : Tables(nTable)) {
        if (t->RowCount() == nRows)
            continue;
        const int old = t->RowCount();
        t->rows.resize(nRows);
        // resize leaves null pointers for the new rows, and the readers dereference a row without
        // testing it, so each must be filled here.
        for (int r = old; r < nRows; ++r) {
            t->rows[r] = std::make_unique<RowData>();
            t->rows[r]->cells.resize(m_nCols);
        }
        t->closingVert.segments.resize(nRows);
    }
}

int CGridACPtObj::GetRows(short nTable) const {
    if (nTable == -3)
        return m_tables[m_nWorkTable].RowCount();
    const TableData* t = GetTable(nTable);
    return t ? t->RowCount() : 0;
}

double CGridACPtObj::GetDefaultRowHeight() const {
    return m_pOwner ? m_pOwner->PrintMilliToUnitValue(m_nDefaultRowHeight)
                    : m_nDefaultRowHeight / 10.0;
}

void CGridACPtObj::SetRowHeight(int nRow, double dHeight, short nTable) {
    const int mic = UnitToMic(dHeight);
    for (TableData* t : Tables(nTable)) {
        if (nRow < 0 || nRow >= t->RowCount())
            continue;
        RowData& row = *t->rows[nRow];
        // A height equal to the default is not kept as an override: with no owner, 600 converts to
        // 6000 and clears any earlier height.
        if (mic != m_nDefaultRowHeight) {
            if (!row.size)
                row.size = std::make_unique<RowSizeData>();
            row.size->heightSet = true;
            row.size->height = mic;
        } else if (row.size) {
            // The size record also carries the row's top rule, so it is freed only when there is
            // no such rule; otherwise clearing the flag is enough for GetRowMicHeight to return
            // the default.
            row.size->heightSet = false;
            if (!row.size->topLine)
                row.size.reset();
        }
    }
}

void CGridACPtObj::SetCellValue(int nRow, int nCol, const QString& text, short nTable) {
    for (TableData* t : Tables(nTable)) {
        if (ValidCell(*t, nRow, nCol))
            t->rows[nRow]->cells[nCol].text = text;
    }
}

void CGridACPtObj::SetCurrentWorkTable(short nTable) {
    // Ignoring other numbers keeps m_nWorkTable a valid index, which selector -3 uses without a
    // check.
    if (nTable >= 0 && nTable < 5)
        m_nWorkTable = nTable;
}

// Keeps the combined ranges of a table free of overlap by merging whatever the new range touches
// into one rectangle. FindComCell depends on this when it stops at its first match.
void CGridACPtObj::ComCell(int nRow1, int nCol1, int nRow2, int nCol2, int nAnchorRow,
                           int nAnchorCol, short nTable) {
    if (nRow1 == nRow2 && nCol1 == nCol2)
        return;
    if (nTable == -2)
        return; // combining is done table by table
    for (TableData* t : Tables(nTable, false)) {
        // The corners may come in either order, and adding 1 makes right and bottom exclusive:
        // rows 2 to 1 with columns 0 to 1 give top 1, bottom 3, left 0, right 2.
        ComCellData range{std::min(nCol1, nCol2),
                          std::min(nRow1, nRow2),
                          std::max(nCol1, nCol2) + 1,
                          std::max(nRow1, nRow2) + 1,
                          0,
                          0};
        if (nAnchorRow > 0) {
            range.anchorRow = nAnchorRow;
            range.anchorCol = nAnchorCol;
        } else {
            range.anchorRow = range.top;
            range.anchorCol = range.left;
        }
        auto intersects = [](const ComCellData& a, const ComCellData& b) {
            // Strict comparison on exclusive ends lets neighbours stay apart: columns 0 to 1 end
            // at 2, and a range starting at column 2 does not intersect them.
            return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
        };
        auto unite = [](ComCellData& a, const ComCellData& b) {
            a.left = std::min(a.left, b.left);
            a.top = std::min(a.top, b.top);
            a.right = std::max(a.right, b.right);
            a.bottom = std::max(a.bottom, b.bottom);
        };
        auto& list = t->combined;
        auto hit = std::find_if(list.begin(), list.end(),
                                [&](const ComCellData& c) { return intersects(c, range); });
        if (hit == list.end()) {
            list.push_back(range);
            continue;
        }
        unite(*hit, range);
        // The latest call decides the anchor of the merged range; ranges absorbed below add only
        // their area.
        hit->anchorRow = range.anchorRow;
        hit->anchorCol = range.anchorCol;
        // An index is kept because erasing from the vector would invalidate the iterator.
        size_t keep = static_cast<size_t>(hit - list.begin());
        // The merged rectangle can reach ranges the new one missed. With row 0, columns 0 to 1 and
        // the single cell at row 1, column 0 present, adding rows 0 to 1 of column 1 meets only
        // the first, but their union covers the cell too.
        for (bool absorbed = true; absorbed;) {
            absorbed = false;
            for (size_t i = 0; i < list.size(); ++i) {
                if (i == keep || !intersects(list[i], list[keep]))
                    continue;
                unite(list[keep], list[i]);
                list.erase(list.begin() + static_cast<long>(i));
                // Erasing an earlier entry moves the kept one down a place.
                if (i < keep)
                    --keep;
                absorbed = true;
                // The kept range has grown and the indexes have shifted, so the scan starts again
                // from the front.
                break;
            }
        }
    }
}

int CGridACPtObj::GetColMicWidth(int nCol) const {
    return nCol >= 0 && nCol < m_nCols ? m_colWidths[nCol] : 0;
}

int CGridACPtObj::GetVertLineLayoutWidth(int j) const {
    return j >= 0 && j < static_cast<int>(m_vertLayout.size()) ? m_vertLayout[j] : 0;
}

// Adds the left rule, then each column with the rule on its right: three default columns give 10 +
// 3 * (20000 + 10) = 60040.
int CGridACPtObj::GetGridMicWidth() const {
    int width = m_vertLayout[0];
    for (int j = 0; j < m_nCols; ++j)
        width += m_colWidths[j] + m_vertLayout[j + 1];
    return width;
}

int CGridACPtObj::GetRowMicHeight(short nTable, int nRow) const {
    const TableData* t = GetTable(nTable);
    if (!t || nRow < 0 || nRow >= t->RowCount())
        return 0;
    const RowData& row = *t->rows[nRow];
    return row.size && row.size->heightSet ? row.size->height : m_nDefaultRowHeight;
}

QString CGridACPtObj::GetCellText(short nTable, int nRow, int nCol) const {
    const TableData* t = GetTable(nTable);
    return t && ValidCell(*t, nRow, nCol) ? t->rows[nRow]->cells[nCol].text : QString();
}

const CGridACPtObj::ComCellData* CGridACPtObj::FindComCell(short nTable, int nRow, int nCol) const {
    const TableData* t = GetTable(nTable);
    if (!t)
        return nullptr;
    for (const ComCellData& c : t->combined) {
        if (c.Contains(nRow, nCol))
            return &c;
    }
    return nullptr;
}

} // namespace VQPrint
