#pragma once
// The workbook reader of the person import. It reads .xls workbooks (BIFF8) itself, through
// FreeXL for the cell values and our own reading of the formats FreeXL leaves out; it never
// starts another program. Rows and columns count from 1, as the spreadsheet's do.
#include "outside/excel/BiffLayout.h"

#include <QString>
#include <memory>

class BExcelApp {
public:
    BExcelApp();
    ~BExcelApp();
    BExcelApp(const BExcelApp&) = delete;
    BExcelApp& operator=(const BExcelApp&) = delete;

    // Whether the reader is ready to open workbooks.
    bool Create();
    // Opens the first sheet of the workbook; false (and GetLastError says why) for a file
    // that is missing, no .xls workbook, damaged or encrypted. A failed Open leaves nothing
    // open.
    bool Open(const QString& path);
    QString GetLastError() const { return m_strError; }
    // The used range of the first sheet; an empty sheet gives the one cell 1,1.
    void GetUsedCells(int& firstRow, int& firstCol, int& lastRow, int& lastCol) const;
    // Width of a column in characters of the standard font: the sheet's own, or 8.43.
    double GetColWidth(int col) const;
    // The cell as a user sees it: integers without ".0", other numbers with up to 15
    // significant digits and never in exponent form, dates as yyyy-mm-dd, texts as typed.
    QString GetCellText(int row, int col) const;
    // The cell's horizontal alignment as the spreadsheet's constant (excel::HorzAlign).
    int GetCellHorzAlign(int row, int col) const;
    // Closes the workbook.
    void Quit();

    static constexpr double kStandardColWidth = 8.43;

private:
    const void* m_handle = nullptr;
    excel::SheetLayout m_layout;
    unsigned m_nRows = 0;
    unsigned short m_nCols = 0;
    QString m_strError;
};
