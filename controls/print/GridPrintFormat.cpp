// Cell formats of the grid print object: back colour, alignments and fonts kept on cells,
// rows and table columns so that every addressed cell shows the requested value while the
// blocks stay as few as possible.
#include "controls/print/GridPrintObject.h"

namespace VQPrint {

using FormatData = CGridACPtObj::FormatData;

// Keeps colour, alignments and fonts on cells, rows and columns and resolves them in that order,
// with the default last. An Attribute describes one such value by its flag, accessors and default,
// so one set of routines serves colour and both alignments; fonts have parallel routines that take
// an edit function. Setting a row or column also adjusts the cells in it, because a narrower level
// would otherwise hide the new value. The getters depend on the same order, so a change to it has
// to be made on both sides.
struct CGridACPtObj::Attribute {
    BYTE flag;
    unsigned (*get)(const FormatData&);
    void (*put)(FormatData&, unsigned);
    unsigned defaultValue;
};

namespace {

// A missing block means that nothing is set at this level.
bool Has(const std::unique_ptr<FormatData>& block, BYTE flag) {
    return block && (block->flags & flag);
}

// The flag makes the value count; without it readers pass over the field. The block is created at
// the first value stored.
void Put(std::unique_ptr<FormatData>& block, BYTE flag, void (*put)(FormatData&, unsigned),
         unsigned v) {
    if (!block)
        block = std::make_unique<FormatData>();
    put(*block, v);
    block->flags |= flag;
}

// Takes away just the flag and leaves the old value in its field, so a field must not be read
// before Has. A block left empty is released.
void Clear(std::unique_ptr<FormatData>& block, BYTE flag) {
    if (!block)
        return;
    block->flags &= static_cast<BYTE>(~flag);
    if (block->Empty())
        block.reset();
}

unsigned GetBack(const FormatData& f) {
    return f.back;
}
void PutBack(FormatData& f, unsigned v) {
    f.back = v;
}
unsigned GetHorz(const FormatData& f) {
    return f.alignments & 0x03;
}
// The two alignments share one byte: horizontal in bits 0 and 1, vertical in bits 2 and 3.
// Horizontal 2 with vertical 1 is 2 + 4 = 6, and each setter keeps the other's bits.
void PutHorz(FormatData& f, unsigned v) {
    f.alignments = static_cast<BYTE>((f.alignments & ~0x03) | (v & 0x03));
}
unsigned GetVert(const FormatData& f) {
    return (f.alignments >> 2) & 0x03;
}
void PutVert(FormatData& f, unsigned v) {
    f.alignments = static_cast<BYTE>((f.alignments & ~0x0C) | ((v & 0x03) << 2));
}

} // namespace

void CGridACPtObj::SetCellAttr(TableData& t, int row, int col, const Attribute& a, unsigned v) {
    if (!ValidCell(t, row, col))
        return;
    RowData& r = *t.rows[row];
    const ColData& c = t.cols[col];
    // What the cell would show without a value of its own. If the row gives 2, setting the cell to
    // 2 removes its own value, while setting it to 1 stores one.
    const unsigned inherited = Has(r.format, a.flag)   ? a.get(*r.format)
                               : Has(c.format, a.flag) ? a.get(*c.format)
                                                       : a.defaultValue;
    auto& cell = r.cells[col].format;
    if (v == inherited)
        Clear(cell, a.flag);
    else
        Put(cell, a.flag, a.put, v);
}

void CGridACPtObj::SetRowAttr(TableData& t, int row, const Attribute& a, unsigned v) {
    if (row < 0 || row >= t.RowCount())
        return;
    RowData& r = *t.rows[row];
    // A value stored on the row wins over the columns, so it is enough to clear the cells' own
    // values.
    if (v != a.defaultValue) {
        Put(r.format, a.flag, a.put, v);
        for (CellData& cell : r.cells)
            Clear(cell.format, a.flag);
        return;
    }
    // The default is not stored on the row, and a column's value would then show through. With
    // default 1 and a 3 on column 2, the cell in column 2 gets its own 1 and cells under plain
    // columns are cleared.
    Clear(r.format, a.flag);
    for (int col = 0; col < m_nCols; ++col) {
        if (Has(t.cols[col].format, a.flag))
            Put(r.cells[col].format, a.flag, a.put, v);
        else
            Clear(r.cells[col].format, a.flag);
    }
}

void CGridACPtObj::SetColAttr(TableData& t, int col, const Attribute& a, unsigned v) {
    if (col < 0 || col >= m_nCols)
        return;
    if (v == a.defaultValue)
        Clear(t.cols[col].format, a.flag);
    else
        Put(t.cols[col].format, a.flag, a.put, v);
    for (auto& r : t.rows) {
        auto& cell = r->cells[col].format;
        // A row's own value hides the column's, so where it differs the cell has to carry the new
        // value itself. An equal row value already shows the right thing.
        if (Has(r->format, a.flag) && a.get(*r->format) != v)
            Put(cell, a.flag, a.put, v);
        else
            Clear(cell, a.flag);
    }
}

void CGridACPtObj::SetCellBackColor(int nRow, int nCol, COLORREF cr, short nTable) {
    // Built anew in each call, so that the present default is the one compared with.
    const Attribute a{FormatData::kBack, GetBack, PutBack, m_crDefaultBack};
    for (TableData* t : Tables(nTable))
        SetCellAttr(*t, nRow, nCol, a, cr);
}
void CGridACPtObj::SetRowBackColor(int nRow, COLORREF cr, short nTable) {
    const Attribute a{FormatData::kBack, GetBack, PutBack, m_crDefaultBack};
    for (TableData* t : Tables(nTable))
        SetRowAttr(*t, nRow, a, cr);
}
void CGridACPtObj::SetColBackColor(int nCol, COLORREF cr, short nTable) {
    const Attribute a{FormatData::kBack, GetBack, PutBack, m_crDefaultBack};
    for (TableData* t : Tables(nTable))
        SetColAttr(*t, nCol, a, cr);
}
void CGridACPtObj::SetCellHorzAlignment(int nRow, int nCol, BYTE nAlign, short nTable) {
    const Attribute a{FormatData::kHorz, GetHorz, PutHorz, m_nDefaultHorzAlign};
    // Cut to two bits before the comparison with inherited values, which are stored in that form:
    // 5 becomes 1.
    for (TableData* t : Tables(nTable))
        SetCellAttr(*t, nRow, nCol, a, nAlign & 3u);
}
void CGridACPtObj::SetRowHorzAlignment(int nRow, short nAlign, short nTable) {
    const Attribute a{FormatData::kHorz, GetHorz, PutHorz, m_nDefaultHorzAlign};
    // Converted to unsigned before masking, so a negative value still ends up in range: -1 gives
    // 3.
    for (TableData* t : Tables(nTable))
        SetRowAttr(*t, nRow, a, static_cast<unsigned>(nAlign) & 3u);
}
void CGridACPtObj::SetColHorzAlignment(int nCol, BYTE nAlign, short nTable) {
    const Attribute a{FormatData::kHorz, GetHorz, PutHorz, m_nDefaultHorzAlign};
    for (TableData* t : Tables(nTable))
        SetColAttr(*t, nCol, a, nAlign & 3u);
}
void CGridACPtObj::SetRowVertAlignment(int nRow, BYTE nAlign, short nTable) {
    const Attribute a{FormatData::kVert, GetVert, PutVert, m_nDefaultVertAlign};
    for (TableData* t : Tables(nTable))
        SetRowAttr(*t, nRow, a, nAlign & 3u);
}
void CGridACPtObj::SetColVertAlignment(int nCol, BYTE nAlign, short nTable) {
    const Attribute a{FormatData::kVert, GetVert, PutVert, m_nDefaultVertAlign};
    for (TableData* t : Tables(nTable))
        SetColAttr(*t, nCol, a, nAlign & 3u);
}

namespace {

// The reading side of the setters above. A missing table or a position outside it gives the
// default instead of failing.
unsigned Effective(const CGridACPtObj::TableData* t, int row, int col, BYTE flag,
                   unsigned (*get)(const FormatData&), unsigned def) {
    if (!t || row < 0 || row >= t->RowCount() || col < 0 || col >= static_cast<int>(t->cols.size()))
        return def;
    const auto& r = *t->rows[row];
    if (Has(r.cells[col].format, flag))
        return get(*r.cells[col].format);
    if (Has(r.format, flag))
        return get(*r.format);
    if (Has(t->cols[col].format, flag))
        return get(*t->cols[col].format);
    return def;
}

} // namespace

COLORREF CGridACPtObj::GetCellBackColor(short nTable, int nRow, int nCol) const {
    return Effective(GetTable(nTable), nRow, nCol, FormatData::kBack, GetBack, m_crDefaultBack);
}

int CGridACPtObj::GetCellHorzAlignment(short nTable, int nRow, int nCol) const {
    return static_cast<int>(
        Effective(GetTable(nTable), nRow, nCol, FormatData::kHorz, GetHorz, m_nDefaultHorzAlign));
}

int CGridACPtObj::GetCellVertAlignment(short nTable, int nRow, int nCol) const {
    return static_cast<int>(
        Effective(GetTable(nTable), nRow, nCol, FormatData::kVert, GetVert, m_nDefaultVertAlign));
}

// The font is taken whole from the first level that has one; fields of different levels are not
// mixed. The result refers to the stored font, so it must not be held across a call that changes
// or removes fonts.
const CPrintFont& CGridACPtObj::GetCellFont(short nTable, int nRow, int nCol) const {
    const TableData* t = GetTable(nTable);
    if (!t || !ValidCell(*t, nRow, nCol))
        return m_defaultFont;
    const RowData& r = *t->rows[nRow];
    if (r.cells[nCol].format && r.cells[nCol].format->font)
        return *r.cells[nCol].format->font;
    if (r.format && r.format->font)
        return *r.format->font;
    if (t->cols[nCol].format && t->cols[nCol].format->font)
        return *t->cols[nCol].format->font;
    return m_defaultFont;
}

// Fonts: a level's own font always starts as a copy of the default font with the one field
// changed.

void CGridACPtObj::EditOwnFont(std::unique_ptr<FormatData>& block, const FontEdit& edit) {
    // A font already present is edited further and keeps its earlier changes.
    if (!block)
        block = std::make_unique<FormatData>();
    if (!block->font)
        block->font = std::make_unique<CPrintFont>(m_defaultFont);
    edit(*block->font);
}

// The block stays when it still holds other formats.
void CGridACPtObj::RemoveOwnFont(std::unique_ptr<FormatData>& block) {
    if (!block)
        return;
    block->font.reset();
    if (block->Empty())
        block.reset();
}

namespace {

const CPrintFont* OwnFont(const std::unique_ptr<FormatData>& block) {
    return block ? block->font.get() : nullptr;
}

// Tries the edit on a copy, so that an edit without effect does not create a font.
bool EditChanges(const CPrintFont& font, const std::function<void(CPrintFont&)>& edit) {
    CPrintFont copy = font;
    edit(copy);
    return !(copy == font);
}

} // namespace

void CGridACPtObj::SetCellFont(TableData& t, int row, int col, const FontEdit& edit) {
    if (!ValidCell(t, row, col))
        return;
    RowData& r = *t.rows[row];
    // Found as GetCellFont would find it without the cell's own font: row, column, default.
    const CPrintFont* inherited = OwnFont(r.format);
    if (!inherited)
        inherited = OwnFont(t.cols[col].format);
    if (!inherited)
        inherited = &m_defaultFont;
    auto& cell = r.cells[col].format;
    if (OwnFont(cell)) {
        edit(*cell->font);
        // After the edit the cell may look just like its surroundings, and its own font is then
        // dropped.
        if (*cell->font == *inherited)
            RemoveOwnFont(cell);
    } else if (EditChanges(*inherited, edit)) {
        // The new font builds on the default and not on the inherited one. Under a row of weight
        // 700, with default weight 400, a cell given only a new size has weight 400.
        EditOwnFont(cell, edit);
    }
}

void CGridACPtObj::SetRowFont(TableData& t, int row, const FontEdit& edit) {
    if (row < 0 || row >= t.RowCount())
        return;
    RowData& r = *t.rows[row];
    if (OwnFont(r.format)) {
        edit(*r.format->font);
        // A row font equal to the default is dropped, which can bring a column's font to light;
        // the loop below deals with that.
        if (*r.format->font == m_defaultFont)
            RemoveOwnFont(r.format);
    } else if (EditChanges(m_defaultFont, edit)) {
        EditOwnFont(r.format, edit);
    }
    // Asked after the edit, as the row's font may just have come or gone.
    const bool rowHasFont = OwnFont(r.format) != nullptr;
    for (int col = 0; col < m_nCols; ++col) {
        // Without a row font the column's would show, so the cell gets the edit itself. In the
        // other cases its own font goes, along with earlier changes to it, and it follows the row
        // or the default.
        if (!rowHasFont && OwnFont(t.cols[col].format))
            EditOwnFont(r.cells[col].format, edit);
        else
            RemoveOwnFont(r.cells[col].format);
    }
}

void CGridACPtObj::SetColFont(TableData& t, int col, const FontEdit& edit) {
    if (col < 0 || col >= m_nCols)
        return;
    ColData& c = t.cols[col];
    if (OwnFont(c.format)) {
        edit(*c.format->font);
        if (*c.format->font == m_defaultFont)
            RemoveOwnFont(c.format);
    } else if (EditChanges(m_defaultFont, edit)) {
        EditOwnFont(c.format, edit);
    }
    // A reference and not a copy. It stays good through the loop because only fonts of cells are
    // changed there.
    const CPrintFont& effective = OwnFont(c.format) ? *c.format->font : m_defaultFont;
    for (auto& r : t.rows) {
        const CPrintFont* rowFont = OwnFont(r->format);
        // A differing row font would hide the column's, so the cell needs one of its own.
        // Otherwise the cell's font is removed, and the row's equal font or the column's is seen.
        if (rowFont && !(*rowFont == effective))
            EditOwnFont(r->cells[col].format, edit);
        else
            RemoveOwnFont(r->cells[col].format);
    }
}

namespace {

// Captured by value because the function outlives this call. It is run on several fonts, trial
// copies included, so an edit must set a field outright and not add to it.
std::function<void(CPrintFont&)> SizeEdit(int size) {
    return [size](CPrintFont& f) { f.lfHeight = size; };
}
std::function<void(CPrintFont&)> FaceEdit(const QString& face) {
    return [face](CPrintFont& f) { f.SetFaceName(face); };
}
std::function<void(CPrintFont&)> WeightEdit(long weight) {
    return [weight](CPrintFont& f) { f.lfWeight = weight; };
}

} // namespace

void CGridACPtObj::SetCellFontNumValue(int nRow, int nCol, int nSize, short nTable) {
    // One call can address several tables. Each is compared with its own rows and columns, so the
    // same value may be stored in one and left out in another.
    for (TableData* t : Tables(nTable))
        SetCellFont(*t, nRow, nCol, SizeEdit(nSize));
}
void CGridACPtObj::SetRowFontNumValue(int nRow, int nSize, short nTable) {
    for (TableData* t : Tables(nTable))
        SetRowFont(*t, nRow, SizeEdit(nSize));
}
void CGridACPtObj::SetColFontNumValue(int nCol, int nSize, short nTable) {
    for (TableData* t : Tables(nTable))
        SetColFont(*t, nCol, SizeEdit(nSize));
}
void CGridACPtObj::SetCellFontFaceName(int nRow, int nCol, const QString& face, short nTable) {
    for (TableData* t : Tables(nTable))
        SetCellFont(*t, nRow, nCol, FaceEdit(face));
}
void CGridACPtObj::SetRowFontFaceName(int nRow, const QString& face, short nTable) {
    for (TableData* t : Tables(nTable))
        SetRowFont(*t, nRow, FaceEdit(face));
}
void CGridACPtObj::SetColFontFaceName(int nCol, const QString& face, short nTable) {
    for (TableData* t : Tables(nTable))
        SetColFont(*t, nCol, FaceEdit(face));
}
void CGridACPtObj::SetCellFontWeight(int nRow, int nCol, long nWeight, short nTable) {
    for (TableData* t : Tables(nTable))
        SetCellFont(*t, nRow, nCol, WeightEdit(nWeight));
}
void CGridACPtObj::SetRowFontWeight(int nRow, long nWeight, short nTable) {
    for (TableData* t : Tables(nTable))
        SetRowFont(*t, nRow, WeightEdit(nWeight));
}
void CGridACPtObj::SetColFontWeight(int nCol, long nWeight, short nTable) {
    for (TableData* t : Tables(nTable))
        SetColFont(*t, nCol, WeightEdit(nWeight));
}

} // namespace VQPrint
