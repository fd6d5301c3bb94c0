#pragma once
// A table of texts: rows x columns of cells, with a width per column and a height per row.
// Cells, widths and heights are kept only where they were set, so large counts cost nothing
// until they are filled. Indexes outside the table read as empty and are not stored.
#include <QHash>
#include <QString>

class BGridEngine {
public:
    static constexpr int kDefaultColWidth = 80;
    static constexpr int kDefaultRowHeight = 20;

    BGridEngine() = default;

    // Counts below 0 count as 0. Shrinking drops what lies outside the new table.
    void SetRows(int rows);
    void SetCols(int cols);
    int GetRows() const { return m_rows; }
    int GetCols() const { return m_cols; }
    // Appends a row and returns its index (-1 when the table cannot grow).
    int AddRow();

    void SetCellText(int row, int col, const QString& text);
    QString GetCellText(int row, int col) const;

    void SetColWidth(int col, int width);
    int GetColWidth(int col) const;
    void SetRowHeight(int row, int height);
    int GetRowHeight(int row) const;

private:
    bool Contains(int row, int col) const {
        return row >= 0 && row < m_rows && col >= 0 && col < m_cols;
    }

    int m_rows = 0;
    int m_cols = 0;
    QHash<qint64, QString> m_texts; // key: row << 32 | col
    QHash<int, int> m_colWidths;
    QHash<int, int> m_rowHeights;
};

// The name the drawing control's grid object knows the engine by.
using BGridDataEngine = BGridEngine;
