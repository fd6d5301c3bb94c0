/*
 * Walks the records of a BIFF8 workbook stream and collects cell positions, alignments and column
 * widths in a SheetLayout. Reader goes through it twice with a Walker: the globals give the table
 * of alignments and the offset of the first worksheet, then that worksheet's records give cells
 * and columns. The order matters, because AddCell looks a cell's format number up in the table
 * that the globals filled. AlignOf later treats a cell that was not stored as general.
 */
#include "outside/excel/BiffLayout.h"

#include "outside/excel/LittleEndian.h"

#include <algorithm>
#include <cstdint>

namespace excel {
namespace {

enum Record : uint16_t {
    kBof = 0x0809,
    kEof = 0x000A,
    kFilePass = 0x002F,
    kBoundSheet = 0x0085,
    kXf = 0x00E0,
    kColInfo = 0x007D,
    kFormula = 0x0006,
    kBlank = 0x0201,
    kNumber = 0x0203,
    kLabel = 0x0204,
    kBoolErr = 0x0205,
    kRk = 0x027E,
    kLabelSst = 0x00FD,
    kRString = 0x00D6,
    kMulRk = 0x00BD,
    kMulBlank = 0x00BE,
};

constexpr uint16_t kBiff8 = 0x0600;

// The row sits above the low 16 bits, which hold the column: row 2, column 3 gives 2 * 65536 + 3 =
// 131075. A column of 65536 or more would run into the row's bits.
qint64 CellKey(int row, int col) {
    return static_cast<qint64>(row) << 16 | col;
}

// Only the low three bits are the alignment, so 0x12 gives index 2, kAlignCenter. The mask also
// keeps the index inside the table.
int AlignOfCode(int code) {
    static const int kAligns[8] = {kAlignGeneral,      kAlignLeft,       kAlignCenter,
                                   kAlignRight,        kAlignFill,       kAlignJustify,
                                   kAlignCenterAcross, kAlignDistributed};
    return kAligns[code & 7];
}

struct Walker {
    Walker(const QByteArray& s, qsizetype start) : stream(s), at(start) {}
    const QByteArray& stream;
    // Offset of the next record's header, not of the record just read.
    qsizetype at;
    // Keeps its last value when no further header is found, so a caller can tell an end at kEof
    // from a stream that just stops.
    uint16_t type = 0;
    QByteArrayView data; // into the stream: a sheet has a record for every cell

    // The next record; false at the end of the stream or on a record that runs past it.
    bool Next(bool& damaged) {
        if (at + 4 > stream.size())
            return false;
        type = U16(stream, at);
        const uint16_t length = U16(stream, at + 2);
        if (at + 4 + length > stream.size()) {
            damaged = true;
            return false;
        }
        data = QByteArrayView(stream).sliced(at + 4, length);
        at += 4 + length;
        return true;
    }
};

class Reader {
public:
    Reader(const QByteArray& stream, SheetLayout& layout) : m_stream(stream), m_layout(layout) {}

    LayoutError Read() {
        bool damaged = false;
        Walker globals(m_stream, 0);
        if (!globals.Next(damaged) || globals.type != kBof || globals.data.size() < 4 ||
            U16(globals.data, 0) != kBiff8)
            return LayoutError::NotBiff8;
        qint64 sheetAt = -1;
        while (globals.Next(damaged) && globals.type != kEof) {
            if (globals.type == kFilePass)
                m_layout.encrypted = true;
            else if (globals.type == kXf && globals.data.size() >= 7)
                m_layout.formatAligns.push_back(AlignOfCode(static_cast<uint8_t>(globals.data[6])));
            else if (globals.type == kBoundSheet && globals.data.size() >= 6 && sheetAt < 0 &&
                     static_cast<uint8_t>(globals.data[5]) == 0)
                sheetAt = U32(globals.data, 0);
        }
        // Both tests are needed: a kEof record whose length runs past the stream leaves type at
        // kEof but sets damaged.
        if (damaged || globals.type != kEof)
            return LayoutError::Damaged;
        // Encryption is no error here; the caller has to test layout.encrypted before using the
        // rest.
        if (m_layout.encrypted)
            return LayoutError::None;
        if (sheetAt < 0 || sheetAt >= m_stream.size())
            return LayoutError::Damaged;

        Walker sheet(m_stream, static_cast<qsizetype>(sheetAt));
        if (!sheet.Next(damaged) || sheet.type != kBof)
            return LayoutError::Damaged;
        while (sheet.Next(damaged) && sheet.type != kEof)
            ReadSheetRecord(sheet.type, sheet.data);
        return damaged || sheet.type != kEof ? LayoutError::Damaged : LayoutError::None;
    }

private:
    void ReadSheetRecord(uint16_t type, QByteArrayView d) {
        switch (type) {
        case kColInfo:
            if (d.size() >= 10) {
                // Stops at 255, the last 0-based column of a BIFF8 sheet: a range of 2 to 256
                // fills 2 to 255. A range with first above last fills nothing.
                const int first = U16(d, 0), last = std::min<int>(U16(d, 2), 255);
                const bool hidden = U16(d, 8) & 1;
                for (int c = first; c <= last; ++c)
                    m_layout.colWidths[c] = hidden ? 0 : U16(d, 4);
            }
            break;
        case kFormula:
        case kBlank:
        case kNumber:
        case kLabel:
        case kBoolErr:
        case kRk:
        case kLabelSst:
        case kRString:
            // These records begin alike with row, column and format number. Formatted blanks count
            // as cells too, so they widen the used range.
            if (d.size() >= 6)
                AddCell(U16(d, 0), U16(d, 2), U16(d, 4));
            break;
        case kMulRk:
        case kMulBlank: {
            if (d.size() < 6)
                break;
            const int row = U16(d, 0), first = U16(d, 2);
            const int step = type == kMulRk ? 6 : 2;
            // The 6 bytes taken off are row and first column in front and the last column at the
            // end. A kMulRk record of 24 bytes holds (24 - 6) / 6 = 3 cells, with formats at 4, 10
            // and 16.
            const int count = static_cast<int>((d.size() - 6) / step);
            for (int i = 0; i < count; ++i)
                AddCell(row, first + i, U16(d, 4 + i * step));
            break;
        }
        default:
            break;
        }
    }

    void AddCell(int row, int col, uint16_t format) {
        SheetLayout& l = m_layout;
        // The first cell sets both ends; a minimum taken against the initial zeros would stay at
        // 0.
        if (!l.hasCells) {
            l.firstRow = l.lastRow = row;
            l.firstCol = l.lastCol = col;
            l.hasCells = true;
        } else {
            l.firstRow = std::min(l.firstRow, row);
            l.lastRow = std::max(l.lastRow, row);
            l.firstCol = std::min(l.firstCol, col);
            l.lastCol = std::max(l.lastCol, col);
        }
        // General cells are left out, as AlignOf gives that for a missing key. The size test keeps
        // every stored number a valid index for AlignOf.
        if (format < l.formatAligns.size() && l.formatAligns[format] != kAlignGeneral)
            l.cellFormats.insert(CellKey(row, col), format);
    }

    const QByteArray& m_stream;
    SheetLayout& m_layout;
};

} // namespace

int SheetLayout::AlignOf(int row, int col) const {
    const auto it = cellFormats.constFind(CellKey(row, col));
    return it == cellFormats.constEnd() ? kAlignGeneral : formatAligns[*it];
}

// Expects a fresh layout: formats are appended, so entries left from an earlier read would shift
// the format numbers. After an error it may be partly filled.
LayoutError ReadSheetLayout(const QByteArray& workbook, SheetLayout& layout) {
    return Reader(workbook, layout).Read();
}

} // namespace excel
