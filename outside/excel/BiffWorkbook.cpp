#include "outside/excel/BiffWorkbook.h"

#include "outside/excel/BiffRecords.h"
#include "outside/excel/LittleEndian.h"

#include <algorithm>
#include <cstring>

namespace excel {
namespace {

constexpr uint16_t kBiff8 = 0x0600;
constexpr int kLastColumn = 255; // column IV

int AlignOfCode(int code) {
    static const int kAligns[8] = {kAlignGeneral,      kAlignLeft,       kAlignCenter,
                                   kAlignRight,        kAlignFill,       kAlignJustify,
                                   kAlignCenterAcross, kAlignDistributed};
    return kAligns[code & 7];
}

double F64(QByteArrayView b, qsizetype at) {
    const uint64_t bits = static_cast<uint64_t>(U32(b, at)) | static_cast<uint64_t>(U32(b, at + 4))
                                                                  << 32;
    double v;
    std::memcpy(&v, &bits, sizeof v);
    return v;
}

// An RK value: a 30-bit integer or the high 30 bits of a double, perhaps divided by 100.
double RkValue(uint32_t rk) {
    double v;
    if (rk & 0x02) {
        v = static_cast<double>(static_cast<int32_t>(rk) >> 2);
    } else {
        const uint64_t bits = static_cast<uint64_t>(rk & 0xFFFFFFFC) << 32;
        std::memcpy(&v, &bits, sizeof v);
    }
    return rk & 0x01 ? v / 100 : v;
}

// Whether a first BOF names BIFF8: its version 0x0600, or (some writers leave the field
// empty or put another value in it) a stream of the BIFF8 name whose BOF names no older one.
bool IsBiff8Bof(QByteArrayView bof, bool namedWorkbook) {
    if (bof.size() < 2)
        return false;
    const uint16_t version = U16(bof, 0);
    if (version == kBiff8)
        return true;
    const bool older =
        version == 0x0500 || version == 0x0400 || version == 0x0300 || version == 0x0200;
    return namedWorkbook && !older;
}

class Reader {
public:
    Reader(const QByteArray& stream, Workbook& book) : m_stream(stream), m_book(book) {}

    ReadError Read(bool namedWorkbook) {
        RecordWalker globals(m_stream, 0);
        if (!globals.Next() || globals.type != kBof || !IsBiff8Bof(globals.data, namedWorkbook))
            return ReadError::NotBiff8;
        struct SheetEntry {
            uint32_t offset;
            uint8_t kind;
        };
        QVector<SheetEntry> sheets;
        bool ended = false;
        while (globals.Next()) {
            const QByteArrayView d = globals.data;
            switch (globals.type) {
            case kFilePass:
                m_book.encrypted = true;
                return ReadError::None; // what follows is not readable
            case kDateMode:
                if (d.size() >= 2)
                    m_book.date1904 = U16(d, 0) == 1;
                break;
            case kFormat: {
                RecordReader r(globals.WithContinues());
                uint16_t index = 0;
                QString code;
                if (r.U16(index) && r.String(code))
                    m_book.formatCodes.insert(index, code);
                break;
            }
            case kXf:
                m_book.xfFormats.push_back(d.size() >= 4 ? U16(d, 2) : 0);
                m_book.xfAligns.push_back(d.size() >= 7 ? AlignOfCode(static_cast<uint8_t>(d[6]))
                                                        : kAlignGeneral);
                break;
            case kSst:
                ReadSharedTexts(globals.WithContinues());
                break;
            case kBoundSheet:
                if (d.size() >= 6)
                    sheets.push_back({U32(d, 0), static_cast<uint8_t>(d[5])});
                break;
            default:
                break;
            }
            if (globals.type == kEof) {
                ended = true;
                break;
            }
        }
        if (globals.damaged() || !ended)
            return ReadError::Damaged;
        m_sharedTexts = m_book.texts.size();

        qsizetype pick = -1;
        for (qsizetype i = 0; i < sheets.size() && pick < 0; ++i)
            if (sheets[i].kind == 0)
                pick = i;
        if (pick < 0)
            return ReadError::Damaged;
        const qsizetype at = SheetStart(sheets[pick].offset, pick, globals.End());
        if (at < 0)
            return ReadError::Damaged;
        if (!ReadSheet(at))
            return ReadError::Damaged;
        SettleCells();
        return ReadError::None;
    }

private:
    void ReadSharedTexts(const Segments& segments) {
        RecordReader r(segments);
        uint32_t total = 0, unique = 0;
        if (!r.U32(total) || !r.U32(unique))
            return;
        // The count is the writer's word; the texts themselves end where the data ends.
        m_book.texts.reserve(std::min<qsizetype>(unique, m_stream.size() / 3));
        QString text;
        for (uint32_t i = 0; i < unique && r.String(text); ++i)
            m_book.texts.push_back(text);
    }

    // Where the worksheet's substream begins: where its sheet record says when a BOF stands
    // there, else the substream of the same place in the order of the sheet records (some
    // writers put wrong positions into them).
    qsizetype SheetStart(uint32_t offset, qsizetype index, qsizetype globalsEnd) const {
        if (offset + 4 <= static_cast<uint64_t>(m_stream.size()) && U16(m_stream, offset) == kBof &&
            offset >= globalsEnd)
            return offset;
        RecordWalker w(m_stream, globalsEnd);
        qsizetype seen = 0;
        int depth = 0;
        while (w.Next()) {
            if (w.type == kBof) {
                if (depth == 0 && seen++ == index)
                    return w.start;
                ++depth;
            } else if (w.type == kEof && depth > 0) {
                --depth;
            }
        }
        return -1;
    }

    bool ReadSheet(qsizetype at) {
        // A cell takes 6 bytes at the least (in a row of numbers), most take 14 or more.
        m_book.cells.reserve((m_stream.size() - at) / 14);
        RecordWalker sheet(m_stream, at);
        if (!sheet.Next() || sheet.type != kBof)
            return false;
        int depth = 0; // a chart drawn on the sheet has a substream of its own inside
        while (sheet.Next()) {
            if (sheet.type == kBof) {
                ++depth;
                continue;
            }
            if (sheet.type == kEof) {
                if (depth == 0)
                    return true;
                --depth;
                continue;
            }
            if (depth == 0)
                ReadSheetRecord(sheet);
        }
        // A sheet that ends with the stream, its end record missing, is read as far as it goes.
        return !sheet.damaged();
    }

    void ReadSheetRecord(RecordWalker& w) {
        const QByteArrayView d = w.data;
        switch (w.type) {
        case kColInfo:
            if (d.size() >= 10) {
                const int first = U16(d, 0), last = std::min<int>(U16(d, 2), kLastColumn);
                const bool hidden = U16(d, 8) & 1;
                for (int c = first; c <= last; ++c)
                    m_book.colWidths[c] = hidden ? 0 : U16(d, 4);
            }
            break;
        case kNumber:
            if (d.size() >= 14)
                AddNumber(d, F64(d, 6));
            break;
        case kRk:
            if (d.size() >= 10)
                AddNumber(d, RkValue(U32(d, 6)));
            break;
        case kMulRk:
            if (d.size() >= 6) {
                const int row = U16(d, 0), first = U16(d, 2);
                const qsizetype count = (d.size() - 6) / 6;
                for (qsizetype i = 0; i < count; ++i) {
                    Cell& c = Add(row, first + static_cast<int>(i), U16(d, 4 + i * 6));
                    c.kind = Cell::Number;
                    c.number = RkValue(U32(d, 6 + i * 6));
                }
            }
            break;
        case kLabelSst:
            if (d.size() >= 10) {
                const uint32_t index = U32(d, 6);
                Cell& c = Add(U16(d, 0), U16(d, 2), U16(d, 4));
                if (index < m_sharedTexts) {
                    c.kind = Cell::Text;
                    c.text = index;
                }
            }
            break;
        case kLabel:
        case kRString:
            if (d.size() >= 8) {
                RecordReader r(w.WithContinues());
                Cell& c = Add(U16(d, 0), U16(d, 2), U16(d, 4));
                QString text;
                if (r.Skip(6) && r.String(text))
                    AddText(c, text);
            }
            break;
        case kBoolErr:
            if (d.size() >= 8) {
                Cell& c = Add(U16(d, 0), U16(d, 2), U16(d, 4));
                c.kind = d[7] ? Cell::Error : Cell::Bool;
                c.code = static_cast<uint8_t>(d[6]);
            }
            break;
        case kFormula:
            if (d.size() >= 14)
                ReadFormula(d);
            break;
        case kString:
            if (m_pendingFormula >= 0) {
                RecordReader r(w.WithContinues());
                QString text;
                if (r.String(text))
                    AddText(m_book.cells[m_pendingFormula], text);
                m_pendingFormula = -1;
            }
            break;
        case kBlank:
            if (d.size() >= 6)
                Add(U16(d, 0), U16(d, 2), U16(d, 4));
            break;
        case kMulBlank:
            if (d.size() >= 6) {
                const int row = U16(d, 0), first = U16(d, 2);
                const qsizetype count = (d.size() - 6) / 2;
                for (qsizetype i = 0; i < count; ++i)
                    Add(row, first + static_cast<int>(i), U16(d, 4 + i * 2));
            }
            break;
        default:
            break;
        }
    }

    // A formula cell holds the result the spreadsheet computed last: a number, or a mark
    // for a text (in the STRING record that follows), a boolean, an error or an empty text.
    void ReadFormula(QByteArrayView d) {
        Cell& c = Add(U16(d, 0), U16(d, 2), U16(d, 4));
        if (U16(d, 12) != 0xFFFF) {
            c.kind = Cell::Number;
            c.number = F64(d, 6);
            return;
        }
        switch (static_cast<uint8_t>(d[6])) {
        case 0:
            AddText(c, QString());
            if (&c != &m_scratch)
                m_pendingFormula = m_book.cells.size() - 1;
            break;
        case 1:
            c.kind = Cell::Bool;
            c.code = static_cast<uint8_t>(d[8]);
            break;
        case 2:
            c.kind = Cell::Error;
            c.code = static_cast<uint8_t>(d[8]);
            break;
        default: // 3: an empty text
            AddText(c, QString());
            break;
        }
    }

    void AddNumber(QByteArrayView d, double v) {
        Cell& c = Add(U16(d, 0), U16(d, 2), U16(d, 4));
        c.kind = Cell::Number;
        c.number = v;
    }

    void AddText(Cell& c, const QString& text) {
        m_book.texts.push_back(text);
        c.kind = Cell::Text;
        c.text = static_cast<uint32_t>(m_book.texts.size() - 1);
    }

    // A cell beyond the sheet's last column goes to a scratch cell that is never kept.
    Cell& Add(int row, int col, uint16_t xf) {
        m_pendingFormula = -1; // a formula's text comes before the next cell
        if (col > kLastColumn) {
            m_scratch = Cell();
            return m_scratch;
        }
        Cell c;
        c.key = Cell::Key(row, col);
        c.xf = xf;
        m_book.cells.push_back(c);
        return m_book.cells.back();
    }

    // Cells in key order, the last record of a cell standing; the used range from them.
    void SettleCells() {
        QVector<Cell>& cells = m_book.cells;
        const auto byKey = [](const Cell& a, const Cell& b) { return a.key < b.key; };
        if (!std::is_sorted(cells.begin(), cells.end(), byKey))
            std::stable_sort(cells.begin(), cells.end(), byKey);
        qsizetype out = 0;
        for (qsizetype i = 0; i < cells.size(); ++i) {
            if (out > 0 && cells[out - 1].key == cells[i].key)
                cells[out - 1] = cells[i];
            else
                cells[out++] = cells[i];
        }
        cells.resize(out);
        if (cells.isEmpty())
            return;
        Workbook& b = m_book;
        b.hasCells = true;
        b.firstRow = static_cast<int>(cells.front().key >> 8);
        b.lastRow = static_cast<int>(cells.back().key >> 8);
        b.firstCol = kLastColumn;
        b.lastCol = 0;
        for (const Cell& c : cells) {
            const int col = static_cast<int>(c.key & 0xFF);
            b.firstCol = std::min(b.firstCol, col);
            b.lastCol = std::max(b.lastCol, col);
        }
    }

    const QByteArray& m_stream;
    Workbook& m_book;
    qsizetype m_sharedTexts = 0;
    qsizetype m_pendingFormula = -1;
    Cell m_scratch;
};

} // namespace

const Cell* Workbook::Find(int row, int col) const {
    if (row < 0 || col < 0 || col > kLastColumn || row > 0xFFFF)
        return nullptr;
    const uint32_t key = Cell::Key(row, col);
    for (qsizetype i = m_hint; i < cells.size() && i <= m_hint + 1; ++i)
        if (cells[i].key == key) {
            m_hint = i;
            return &cells[i];
        }
    const auto it = std::lower_bound(cells.begin(), cells.end(), key,
                                     [](const Cell& c, uint32_t k) { return c.key < k; });
    if (it == cells.end() || it->key != key)
        return nullptr;
    m_hint = it - cells.begin();
    return &*it;
}

int Workbook::AlignOf(const Cell& cell) const {
    return cell.xf < xfAligns.size() ? xfAligns[cell.xf] : kAlignGeneral;
}

ReadError ReadWorkbook(const QByteArray& stream, bool namedWorkbook, Workbook& book) {
    return Reader(stream, book).Read(namedWorkbook);
}

} // namespace excel
