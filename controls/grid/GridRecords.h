#pragma once
// The records behind the grid: one per column, per row and per cell, and the attribute
// blocks that exist only where something differs from the defaults.
#include "platform/Colour.h"

#include <QString>
#include <QtGlobal>
#include <cstdint>
#include <memory>
#include <vector>

namespace grid {

using Byte = std::uint8_t;

// Column: fixed part = its cells in the fixed rows, scrollable part = the others.
struct ColAttr {
    enum : Byte {
        FixBack = 0x01,
        NoFixBack = 0x02,
        FixText = 0x04,
        NoFixText = 0x08,
        SignSet = 0x20,
        CtrlTypeSet = 0x40,
        Hidden = 0x80
    };
    enum : Byte { ReadOnly = 0x01, TextLink = 0x02 }; // second byte; sign in bits 4-5
    Byte flags = 0;
    Byte bits = 0;
    Byte ctrl = 0; // bits 0-3 control type
    COLORREF fixBack = 0, noFixBack = 0, fixText = 0, noFixText = 0;

    bool Empty() const { return flags == 0 && (bits & 0x03) == 0; }
    int Sign() const { return (bits >> 4) & 0x03; }
};

// Row: fixed part = its cells in the fixed columns.
struct RowAttr {
    enum : Byte {
        FixBack = 0x01,
        NoFixBack = 0x02,
        FixText = 0x04,
        NoFixText = 0x08,
        VAlignSet = 0x10,
        HeightSet = 0x20,
        SignSet = 0x40,
        ReadOnlySet = 0x80
    };
    enum : Byte { TextLinkSet = 0x01, Disabled = 0x02, ReadOnly = 0x04, TextLink = 0x08 };
    Byte flags = 0;
    Byte bits = 0; // vertical alignment in bits 4-5, sign in bits 6-7
    COLORREF fixBack = 0, noFixBack = 0, fixText = 0, noFixText = 0;
    short height = 0;

    bool Empty() const { return flags == 0 && (bits & 0x03) == 0; }
    int VAlign() const { return (bits >> 4) & 0x03; }
    int Sign() const { return (bits >> 6) & 0x03; }
};

struct CellAttr {
    enum : Byte {
        BackSet = 0x01,
        TextSet = 0x02,
        VAlignSet = 0x04,
        HAlignSet = 0x08,
        SignSet = 0x10,
        Member = 0x20,
        FocusValueSet = 0x40,
        CheckShown = 0x80
    };
    enum : Byte { ReadOnlySet = 0x01, TextLinkSet = 0x02 }; // alignments bits 2-5, sign 6-7
    enum : Byte { TextLink = 0x01, ReadOnly = 0x02, Checked = 0x04, Main = 0x08 }; // third byte
    Byte flags = 0;
    Byte bits = 0;
    Byte bits3 = 0; // join bits 4-7: left, right, up, down
    COLORREF back = 0, text = 0;
    QString focusValue;
    quintptr data = 0;

    bool Empty() const {
        return flags == 0 && (bits & 0x03) == 0 && (bits3 & Checked) == 0 && data == 0;
    }
    int VAlign() const { return (bits >> 2) & 0x03; }
    int HAlign() const { return (bits >> 4) & 0x03; }
    int Sign() const { return (bits >> 6) & 0x03; }
    Byte Joins() const { return static_cast<Byte>(bits3 >> 4); }
};

struct ColData {
    quintptr data = 0;
    short width = 100;
    Byte align = 0;
    std::unique_ptr<ColAttr> attr;
};

struct CellData {
    QString text;
    std::unique_ptr<CellAttr> attr;
};

struct RowData {
    quintptr data = 0;
    std::vector<CellData> cells; // exactly one per column
    std::unique_ptr<RowAttr> attr;
};

// Merge directions; the join bit of direction d is d << 4.
enum : Byte { DirLeft = 1, DirRight = 2, DirUp = 4, DirDown = 8 };

} // namespace grid
