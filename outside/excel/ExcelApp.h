#pragma once
// The workbook reader of the person import. It reads .xls workbooks (BIFF8) itself, with its
// own reading of the file's container and records; it never starts another program. Rows and
// columns count from 1, as the spreadsheet's do.
#include "outside/excel/BiffWorkbook.h"
#include "outside/excel/NumberFormat.h"

#include <QString>
#include <QVector>

class BExcelApp {
public:
    BExcelApp();
    ~BExcelApp();
    BExcelApp(const BExcelApp&) = delete;
    BExcelApp& operator=(const BExcelApp&) = delete;

    // Whether the reader is ready to open workbooks.
    bool Create();
    // Opens the first worksheet of the workbook; false (and GetLastError says why) for a path
    // that is missing or no regular file, a file that is no .xls workbook (or one of an older
    // version), damaged or encrypted. A failed Open leaves nothing open.
    bool Open(const QString& path);
    QString GetLastError() const { return m_strError; }
    // The used range of the first sheet; an empty sheet gives the one cell 1,1.
    void GetUsedCells(int& firstRow, int& firstCol, int& lastRow, int& lastCol) const;
    // Width of a column in characters of the standard font: the sheet's own, or 8.43.
    double GetColWidth(int col) const;
    // The cell as the spreadsheet shows it: its value (a formula's last result) in the cell's
    // number format; General as a cell of the standard width shows it; texts as typed.
    QString GetCellText(int row, int col) const;
    // The cell's horizontal alignment as the spreadsheet's constant (excel::HorzAlign).
    int GetCellHorzAlign(int row, int col) const;
    // Closes the workbook.
    void Quit();

    static constexpr double kStandardColWidth = 8.43;

private:
    bool m_open = false;
    excel::Workbook m_book;
    QVector<excel::NumberFormat> m_xfFormats; // the number format of each cell format
    QString m_strError;
};
