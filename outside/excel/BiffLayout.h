#pragma once
// What FreeXL does not tell of a workbook's first sheet, read from its BIFF8 records: where
// its cells lie (the used range), each cell's horizontal alignment and each column's width.
#include <QByteArray>
#include <QHash>
#include <QVector>

namespace excel {

// The horizontal alignments of a cell format, by the spreadsheet's own constants.
enum HorzAlign : int {
    kAlignGeneral = 1,
    kAlignLeft = -4131,
    kAlignCenter = -4108,
    kAlignRight = -4152,
    kAlignFill = 5,
    kAlignJustify = -4130,
    kAlignCenterAcross = 7,
    kAlignDistributed = -4117,
};

struct SheetLayout {
    bool encrypted = false;
    bool hasCells = false;
    // 0-based, inclusive; meaningful when hasCells.
    int firstRow = 0, firstCol = 0, lastRow = 0, lastCol = 0;
    // Width of a 0-based column in 1/256 of a character (padding included), for the columns
    // the sheet gives one; a hidden column has 0.
    QHash<int, int> colWidths;

    int AlignOf(int row, int col) const; // 0-based cell

    // Filled by the reader: the alignment of every cell format, and the format of each cell.
    QVector<int> formatAligns;
    QHash<qint64, quint16> cellFormats;
};

enum class LayoutError { None, NotBiff8, Damaged };

// Reads the workbook stream: the globals, then the first sheet's substream.
LayoutError ReadSheetLayout(const QByteArray& workbook, SheetLayout& layout);

} // namespace excel
