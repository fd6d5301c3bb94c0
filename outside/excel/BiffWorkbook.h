#pragma once
// A BIFF8 workbook stream read into what the reader shows of its first worksheet: the cells
// with their values (a formula's cached result standing for it) and formats, the formats
// themselves, the shared texts, column widths and the used range, which comes from the cells
// found, never from the sheet's own DIMENSION record.
#include <QByteArray>
#include <QHash>
#include <QString>
#include <QVector>
#include <cstdint>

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

struct Cell {
    enum Kind : uint8_t { Blank, Number, Text, Bool, Error };
    uint32_t key = 0; // row << 8 | column, both 0-based
    uint16_t xf = 0;  // the cell's format record
    Kind kind = Blank;
    uint8_t code = 0; // a boolean's value, an error's code
    union {
        double number;
        uint32_t text; // into Workbook::texts
    };
    Cell() : number(0) {}

    static uint32_t Key(int row, int col) { return static_cast<uint32_t>(row) << 8 | col; }
};

struct Workbook {
    bool encrypted = false;
    bool date1904 = false;
    QVector<QString> texts;          // the shared texts, then the texts cells hold themselves
    QVector<Cell> cells;             // by key, one each
    QVector<uint16_t> xfFormats;     // the number format of each format record
    QVector<int> xfAligns;           // its horizontal alignment
    QHash<int, QString> formatCodes; // the workbook's own number formats
    // Width of a 0-based column in 1/256 of a character (padding included), for the columns
    // the sheet gives one; a hidden column has 0.
    QHash<int, int> colWidths;
    bool hasCells = false;
    int firstRow = 0, firstCol = 0, lastRow = 0, lastCol = 0; // 0-based, inclusive

    const Cell* Find(int row, int col) const; // 0-based
    int AlignOf(const Cell& cell) const;

private:
    mutable qsizetype m_hint = 0; // cells are asked for in order: the next one is found first
};

enum class ReadError { None, NotBiff8, Damaged };

// Reads the workbook stream: the globals, then the first worksheet's substream. A stream
// named "Workbook" is taken as BIFF8 whatever its first BOF's version says, unless that names
// an older version.
ReadError ReadWorkbook(const QByteArray& stream, bool namedWorkbook, Workbook& book);

} // namespace excel
