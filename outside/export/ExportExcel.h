#pragma once
// Export of a grid to an Excel workbook (.xlsx).
#include <QMap>
#include <QString>

class CCorvaneGrid;
class QWidget;

class CExportExcel {
public:
    explicit CExportExcel(QWidget* pParent = nullptr) : m_pParent(pParent) {}

    // Asks for a file (strFileName, or else the title, is offered) and writes the title, the
    // header and the rows there. pColumnMap maps a grid column to the decimals of the number
    // its cells are written as; other columns are text. False on cancel, or after a message
    // when the workbook cannot be written.
    bool CreateExcelFileAndExportGrid(CCorvaneGrid* pGrid, const QString& strTitle,
                                      const QMap<int, int>* pColumnMap, const QString& strFileName);

    // Writes the workbook to a path without asking; the error text on failure.
    static bool WriteWorkbook(CCorvaneGrid& grid, const QString& title,
                              const QMap<int, int>* columnMap, const QString& path, QString* error);

    // The page's title as a sheet name: the characters a sheet name cannot hold become "_",
    // cut to 31 characters; empty when nothing is left (the sheet keeps the default name).
    static QString SheetName(const QString& title);

private:
    QWidget* m_pParent;
};
