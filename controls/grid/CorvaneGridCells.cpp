// Cell content and attributes: texts, data words, colours, alignments, signs and the flags
// of cells, rows and columns, with the cascades that resolve them.
#include "controls/grid/CorvaneGrid.h"
#include "controls/grid/GridAlloc.h"

using namespace grid;

namespace {

// Drops the bits in mask and keeps the rest, so Clear(0xB5, 0x30) gives 0x85. The operators work
// in int after promotion, hence the cast back to a byte.
constexpr Byte Clear(Byte value, Byte mask) {
    return static_cast<Byte>(value & ~mask);
}

} // namespace

// Attribute blocks are created on first need, so a cell without special settings carries a null
// pointer. The indexes are not checked here, so callers run ValidCell first. The returned
// reference dies as soon as TidyCellAttr frees the block.
CellAttr& CCorvaneGrid::EnsureCellAttr(int row, int col) {
    auto& attr = Cell(row, col).attr;
    if (!attr)
        attr = Allocating([] { return std::make_unique<CellAttr>(); });
    return *attr;
}

// Works like EnsureCellAttr, for the block of a whole row; the row index must already have passed
// ValidRow.
RowAttr& CCorvaneGrid::EnsureRowAttr(int row) {
    auto& attr = m_rows[row]->attr;
    if (!attr)
        attr = Allocating([] { return std::make_unique<RowAttr>(); });
    return *attr;
}

// The column counterpart of EnsureRowAttr, with ValidCol as the precondition.
ColAttr& CCorvaneGrid::EnsureColAttr(int col) {
    auto& attr = m_cols[col]->attr;
    if (!attr)
        attr = Allocating([] { return std::make_unique<ColAttr>(); });
    return *attr;
}

// Gives the block back once Empty() reports that nothing is left in it. Setters call this as their
// last step after clearing a value, because a pointer or reference taken to the block before may
// dangle afterwards.
void CCorvaneGrid::TidyCellAttr(int row, int col) {
    auto& attr = Cell(row, col).attr;
    if (attr && attr->Empty())
        attr.reset();
}

void CCorvaneGrid::TidyRowAttr(int row) {
    auto& attr = m_rows[row]->attr;
    if (attr && attr->Empty())
        attr.reset();
}

void CCorvaneGrid::TidyColAttr(int col) {
    auto& attr = m_cols[col]->attr;
    if (attr && attr->Empty())
        attr.reset();
}

// Texts and data words.

bool CCorvaneGrid::UnderEditor(int row, int col) const {
    // The test for a negative row matters when m_nFocusRow is itself negative, since row -1 would
    // otherwise match it.
    if (row != m_nFocusRow || row < 0)
        return false;
    return m_nSelectMode == 0 ? col == m_nFocusCol : col >= m_nFixCols;
}

void CCorvaneGrid::SetCellValue(int row, int col, const QString& text) {
    if (!ValidCell(row, col))
        return;
    // The record is written before the editor, so both hold the same text when the cell lies under
    // an editor. Without the push, the next GetCellValue could read the stale editor text back
    // over the new value.
    Cell(row, col).text = text;
    if (UnderEditor(row, col))
        m_pEditVess->SetItemText(col, text);
}

// Not const: for a cell under the editor it first fetches the editor's current text and stores it
// in the cell, so the caller sees what has been typed. An invalid cell yields a null string.
QString CCorvaneGrid::GetCellValue(int row, int col) {
    if (!ValidCell(row, col))
        return QString();
    // In row mode the editor of a cell with a focus value shows that value instead of the text.
    // Reading it back would overwrite the real text, so such cells skip the fetch and return the
    // stored text.
    if (m_bAllowEdit && UnderEditor(row, col) &&
        (m_nSelectMode == 0 || !IsCellBeingFocusValue(row, col))) {
        QString text;
        if (m_pEditVess->GetItemText(col, text))
            SetCellValue(row, col, text);
    }
    return Cell(row, col).text;
}

void CCorvaneGrid::SetRowData(int row, quintptr v) {
    if (ValidRow(row))
        m_rows[row]->data = v;
}

quintptr CCorvaneGrid::GetRowData(int row) const {
    return ValidRow(row) ? m_rows[row]->data : 0;
}

// Zero stands for "no data", so storing zero never creates a block; it resets an existing one and
// lets it be freed if nothing else is set.
void CCorvaneGrid::SetCellData(int row, int col, quintptr v) {
    if (!ValidCell(row, col))
        return;
    if (v != 0) {
        EnsureCellAttr(row, col).data = v;
    } else if (CellAttr* c = CellAttrOf(row, col)) {
        c->data = 0;
        TidyCellAttr(row, col);
    }
}

// Returns 0 alike for an invalid cell, a cell without a block and a stored zero, so callers cannot
// tell these apart.
quintptr CCorvaneGrid::GetCellData(int row, int col) const {
    const CellAttr* a = ValidCell(row, col) ? CellAttrOf(row, col) : nullptr;
    return a ? a->data : 0;
}

void CCorvaneGrid::SetColData(int col, quintptr v) {
    if (ValidCol(col))
        m_cols[col]->data = v;
}

quintptr CCorvaneGrid::GetColData(int col) const {
    return ValidCol(col) ? m_cols[col]->data : 0;
}

// Column keys.

void CCorvaneGrid::SetColKey(int col, const QString& key) {
    if (ValidCol(col))
        m_colKeys.insert(key, col);
}

// An unknown key gives -1, which is not a usable column index, so callers have to test the result.
int CCorvaneGrid::LookupCol(const QString& key) const {
    return m_colKeys.value(key, -1);
}

// The table runs from key to column, so the way back is a linear scan that stops at the first key
// found for the column. A column without a key gives a null string.
QString CCorvaneGrid::GetColKey(int col) const {
    for (auto it = m_colKeys.cbegin(); it != m_colKeys.cend(); ++it)
        if (it.value() == col)
            return it.key();
    return QString();
}

// Colours.

void CCorvaneGrid::SetRowFixBackColor(int row, COLORREF c) {
    if (!ValidRow(row))
        return;
    RowAttr& a = EnsureRowAttr(row);
    a.flags |= RowAttr::FixBack;
    a.fixBack = c;
}

// Sets the background of the row's cells from column m_nFixCols on. It has its own flag and field,
// so it does not disturb the colour for the fixed columns.
void CCorvaneGrid::SetRowNoFixBackColor(int row, COLORREF c) {
    if (!ValidRow(row))
        return;
    RowAttr& a = EnsureRowAttr(row);
    a.flags |= RowAttr::NoFixBack;
    a.noFixBack = c;
}

void CCorvaneGrid::SetRowFixTextColor(int row, COLORREF c) {
    if (!ValidRow(row))
        return;
    RowAttr& a = EnsureRowAttr(row);
    a.flags |= RowAttr::FixText;
    a.fixText = c;
}

void CCorvaneGrid::SetRowNoFixTextColor(int row, COLORREF c) {
    if (!ValidRow(row))
        return;
    RowAttr& a = EnsureRowAttr(row);
    a.flags |= RowAttr::NoFixText;
    a.noFixText = c;
}

// For a column, "Fix" refers to the fixed rows: this colour reaches the column's cells above row
// m_nFixRows, and only where neither the cell nor its row supplies one.
void CCorvaneGrid::SetColFixBackColor(int col, COLORREF c) {
    if (!ValidCol(col))
        return;
    ColAttr& a = EnsureColAttr(col);
    a.flags |= ColAttr::FixBack;
    a.fixBack = c;
}

// Applies to the column's cells from row m_nFixRows down, again behind any colour of the cell or
// the row.
void CCorvaneGrid::SetColNoFixBackColor(int col, COLORREF c) {
    if (!ValidCol(col))
        return;
    ColAttr& a = EnsureColAttr(col);
    a.flags |= ColAttr::NoFixBack;
    a.noFixBack = c;
}

void CCorvaneGrid::SetColFixTextColor(int col, COLORREF c) {
    if (!ValidCol(col))
        return;
    ColAttr& a = EnsureColAttr(col);
    a.flags |= ColAttr::FixText;
    a.fixText = c;
}

void CCorvaneGrid::SetColNoFixTextColor(int col, COLORREF c) {
    if (!ValidCol(col))
        return;
    ColAttr& a = EnsureColAttr(col);
    a.flags |= ColAttr::NoFixText;
    a.noFixText = c;
}

void CCorvaneGrid::SetCellBackColor(int row, int col, COLORREF c) {
    if (!ValidCell(row, col))
        return;
    CellAttr& a = EnsureCellAttr(row, col);
    a.flags |= CellAttr::BackSet;
    a.back = c;
}

void CCorvaneGrid::SetCellTextColor(int row, int col, COLORREF c) {
    if (!ValidCell(row, col))
        return;
    CellAttr& a = EnsureCellAttr(row, col);
    a.flags |= CellAttr::TextSet;
    a.text = c;
}

// Resolves in the order cell, row, column, grid default, and the first level whose flag is set
// wins. With one fixed row and one fixed column, cell (0, 3) asks its row for the NoFix colour,
// because column 3 is not fixed, but asks its column for the Fix colour, because row 0 is fixed.
COLORREF CCorvaneGrid::GetCellBackColor(int row, int col) const {
    if (!ValidCell(row, col))
        return m_crBack;
    if (const CellAttr* a = CellAttrOf(row, col); a && (a->flags & CellAttr::BackSet))
        return a->back;
    if (const RowAttr* r = m_rows[row]->attr.get()) {
        if (col < m_nFixCols && (r->flags & RowAttr::FixBack))
            return r->fixBack;
        if (col >= m_nFixCols && (r->flags & RowAttr::NoFixBack))
            return r->noFixBack;
    }
    if (const ColAttr* c = m_cols[col]->attr.get()) {
        if (row < m_nFixRows && (c->flags & ColAttr::FixBack))
            return c->fixBack;
        if (row >= m_nFixRows && (c->flags & ColAttr::NoFixBack))
            return c->noFixBack;
    }
    return IsFixedCell(row, col) ? m_crFixBack : m_crBack;
}

// Reports the setting of the row itself and leaves cell and column colours out, so it may differ
// from what GetCellBackColor gives for a cell of that row.
COLORREF CCorvaneGrid::GetRowNoFixBackColor(int row) const {
    const RowAttr* r = ValidRow(row) ? m_rows[row]->attr.get() : nullptr;
    return r && (r->flags & RowAttr::NoFixBack) ? r->noFixBack : m_crBack;
}

COLORREF CCorvaneGrid::GetRowFixBackColor(int row) const {
    const RowAttr* r = ValidRow(row) ? m_rows[row]->attr.get() : nullptr;
    return r && (r->flags & RowAttr::FixBack) ? r->fixBack : m_crInactiveBorder;
}

COLORREF CCorvaneGrid::GetRowNoFixTextColor(int row) const {
    const RowAttr* r = ValidRow(row) ? m_rows[row]->attr.get() : nullptr;
    return r && (r->flags & RowAttr::NoFixText) ? r->noFixText : m_crText;
}

COLORREF CCorvaneGrid::GetRowFixTextColor(int row) const {
    const RowAttr* r = ValidRow(row) ? m_rows[row]->attr.get() : nullptr;
    return r && (r->flags & RowAttr::FixText) ? r->fixText : m_crText;
}

COLORREF CCorvaneGrid::GetLineColor(int row, int col) const {
    return IsFixedCell(row, col) ? m_crFixLine : m_crLine;
}

// Checks the indexes on behalf of ResolveTextColor, which indexes the row and column records
// directly.
COLORREF CCorvaneGrid::GetCellTextColor(int row, int col) const {
    return ValidCell(row, col) ? ResolveTextColor(row, col, true) : m_crText;
}

// Same cascade as the background, with two steps in front: a merged cell defers to the main cell
// of its block, and a text link takes the link colour. The caller must pass a valid cell.
COLORREF CCorvaneGrid::ResolveTextColor(int row, int col, bool viaMain) const {
    const CellAttr* a = CellAttrOf(row, col);
    // A joined cell that is not the main one takes the main cell's colour. The inner call passes
    // viaMain as false, so this hop happens at most once. If no main cell is found, the cell's own
    // settings decide.
    if (viaMain && a && (a->flags & CellAttr::Member) && !(a->bits3 & CellAttr::Main)) {
        int r = row, c = col;
        if (GetComMainCell(r, c))
            return ResolveTextColor(r, c, false);
    }
    // Tested before the explicit cell colour, so a link keeps m_crLink even where SetCellTextColor
    // has been used.
    if (GetCellShowTextLink(row, col))
        return m_crLink;
    if (a && (a->flags & CellAttr::TextSet))
        return a->text;
    if (const RowAttr* r = m_rows[row]->attr.get()) {
        if (col < m_nFixCols && (r->flags & RowAttr::FixText))
            return r->fixText;
        if (col >= m_nFixCols && (r->flags & RowAttr::NoFixText))
            return r->noFixText;
    }
    if (const ColAttr* c = m_cols[col]->attr.get()) {
        if (row < m_nFixRows && (c->flags & ColAttr::FixText))
            return c->fixText;
        if (row >= m_nFixRows && (c->flags & ColAttr::NoFixText))
            return c->noFixText;
    }
    return IsFixedCell(row, col) ? m_crFixText : m_crText;
}

// Alignment.

void CCorvaneGrid::SetColAlignment(int col, unsigned char a) {
    if (ValidCol(col))
        m_cols[col]->align = a;
}

// Column alignment is horizontal: GetCellHorAlignment falls back to this value when the cell sets
// none.
unsigned char CCorvaneGrid::GetColAlignment(int col) const {
    return ValidCol(col) ? m_cols[col]->align : 0;
}

// Row alignment is vertical. It is kept in bits 4 and 5 of the shared byte, so 2 is stored as
// 0x20, and just the low two bits of the argument survive: 5 is stored like 1. The flag is needed
// because 0 is a legitimate setting, drawn as centred.
void CCorvaneGrid::SetRowAlignment(int row, unsigned char a) {
    if (!ValidRow(row))
        return;
    RowAttr& r = EnsureRowAttr(row);
    r.flags |= RowAttr::VAlignSet;
    r.bits = static_cast<Byte>(Clear(r.bits, 0x30) | ((a & 3) << 4));
}

unsigned char CCorvaneGrid::GetRowAlignment(int row) const {
    const RowAttr* r = ValidRow(row) ? m_rows[row]->attr.get() : nullptr;
    return r && (r->flags & RowAttr::VAlignSet) ? static_cast<unsigned char>(r->VAlign())
                                                : m_nDefVerAlignment;
}

// The cell's byte also holds the vertical alignment, the sign and two "set" bits, so only bits 4
// and 5 may be replaced. With bits at 0x31 and a = 2, clearing leaves 0x01 and the result is 0x21.
void CCorvaneGrid::SetCellHorAlignment(int row, int col, unsigned char a) {
    if (!ValidCell(row, col))
        return;
    CellAttr& c = EnsureCellAttr(row, col);
    c.flags |= CellAttr::HAlignSet;
    c.bits = static_cast<Byte>(Clear(c.bits, 0x30) | ((a & 3) << 4));
}

// Uses bits 2 and 3 of the same byte: with bits at 0x2D and a = 2, clearing leaves 0x21 and the
// result is 0x29, so the horizontal setting in bits 4 and 5 is untouched.
void CCorvaneGrid::SetCellVerAlignment(int row, int col, unsigned char a) {
    if (!ValidCell(row, col))
        return;
    CellAttr& c = EnsureCellAttr(row, col);
    c.flags |= CellAttr::VAlignSet;
    c.bits = static_cast<Byte>(Clear(c.bits, 0x0C) | ((a & 3) << 2));
}

// Asks the cell, then the column; rows carry no horizontal alignment.
unsigned char CCorvaneGrid::GetCellHorAlignment(int row, int col) const {
    if (!ValidCell(row, col))
        return 0;
    if (const CellAttr* a = CellAttrOf(row, col); a && (a->flags & CellAttr::HAlignSet))
        return static_cast<unsigned char>(a->HAlign());
    return m_cols[col]->align;
}

// Asks the cell, then the row, then the grid default; columns carry no vertical alignment.
unsigned char CCorvaneGrid::GetCellVerAlignment(int row, int col) const {
    if (!ValidCell(row, col))
        return m_nDefVerAlignment;
    if (const CellAttr* a = CellAttrOf(row, col); a && (a->flags & CellAttr::VAlignSet))
        return static_cast<unsigned char>(a->VAlign());
    if (const RowAttr* r = m_rows[row]->attr.get(); r && (r->flags & RowAttr::VAlignSet))
        return static_cast<unsigned char>(r->VAlign());
    return m_nDefVerAlignment;
}

// Signs: s > 0 sets, 0 clears (and may free the block).

void CCorvaneGrid::SetRowSign(int row, unsigned char s) {
    if (!ValidRow(row))
        return;
    if (s > 0) {
        RowAttr& r = EnsureRowAttr(row);
        r.flags |= RowAttr::SignSet;
        r.bits = static_cast<Byte>(Clear(r.bits, 0xC0) | ((s & 3) << 6));
    } else if (RowAttr* r = m_rows[row]->attr.get()) {
        r->flags = Clear(r->flags, RowAttr::SignSet);
        r->bits = Clear(r->bits, 0xC0);
        TidyRowAttr(row);
    }
}

// The column block keeps its sign in bits 4 and 5, not 6 and 7 as the row and cell blocks do, so
// the masks must not be copied from one setter to another.
void CCorvaneGrid::SetColSign(int col, unsigned char s) {
    if (!ValidCol(col))
        return;
    if (s > 0) {
        ColAttr& c = EnsureColAttr(col);
        c.flags |= ColAttr::SignSet;
        c.bits = static_cast<Byte>(Clear(c.bits, 0x30) | ((s & 3) << 4));
    } else if (ColAttr* c = m_cols[col]->attr.get()) {
        c->flags = Clear(c->flags, ColAttr::SignSet);
        c->bits = Clear(c->bits, 0x30);
        TidyColAttr(col);
    }
}

// Setting 0 removes the cell's own sign but does not hide an inherited one: if the row has sign 1,
// GetCellSign still reports 1 for the cell afterwards.
void CCorvaneGrid::SetCellSign(int row, int col, unsigned char s) {
    if (!ValidCell(row, col))
        return;
    if (s > 0) {
        CellAttr& c = EnsureCellAttr(row, col);
        c.flags |= CellAttr::SignSet;
        c.bits = static_cast<Byte>(Clear(c.bits, 0xC0) | ((s & 3) << 6));
    } else if (CellAttr* c = CellAttrOf(row, col)) {
        c->flags = Clear(c->flags, CellAttr::SignSet);
        c->bits = Clear(c->bits, 0xC0);
        TidyCellAttr(row, col);
    }
}

// The first of cell, row and column with a sign set decides. The result 0 means no sign, which
// lets the painter draw a check box or text instead.
unsigned char CCorvaneGrid::GetCellSign(int row, int col) const {
    if (!ValidCell(row, col))
        return 0;
    if (const CellAttr* a = CellAttrOf(row, col); a && (a->flags & CellAttr::SignSet))
        return static_cast<unsigned char>(a->Sign());
    if (const RowAttr* r = m_rows[row]->attr.get(); r && (r->flags & RowAttr::SignSet))
        return static_cast<unsigned char>(r->Sign());
    if (const ColAttr* c = m_cols[col]->attr.get(); c && (c->flags & ColAttr::SignSet))
        return static_cast<unsigned char>(c->Sign());
    return 0;
}

// Read-only and text links: the cell's explicit value, else the row's, else the column's.

void CCorvaneGrid::SetColReadOnly(int col, bool on) {
    if (!ValidCol(col))
        return;
    if (on) {
        EnsureColAttr(col).bits |= ColAttr::ReadOnly;
    } else if (ColAttr* c = m_cols[col]->attr.get()) {
        c->bits = Clear(c->bits, ColAttr::ReadOnly);
        TidyColAttr(col);
    }
}

// A row can overrule its column in both directions, so "off" has to be recorded too. The block is
// therefore created even for false and is not tidied: with a read-only column and
// SetRowReadOnly(row, false), a cell without its own setting is writable.
void CCorvaneGrid::SetRowReadOnly(int row, bool on) {
    if (!ValidRow(row))
        return;
    RowAttr& r = EnsureRowAttr(row);
    r.flags |= RowAttr::ReadOnlySet;
    r.bits = on ? (r.bits | RowAttr::ReadOnly) : Clear(r.bits, RowAttr::ReadOnly);
}

// The mark that a value is set lives in bits, the value itself in bits3. Both have to be written,
// since GetCellReadOnly looks at bits3 only after finding the mark.
void CCorvaneGrid::SetCellReadOnly(int row, int col, bool on) {
    if (!ValidCell(row, col))
        return;
    CellAttr& c = EnsureCellAttr(row, col);
    c.bits |= CellAttr::ReadOnlySet;
    c.bits3 = on ? (c.bits3 | CellAttr::ReadOnly) : Clear(c.bits3, CellAttr::ReadOnly);
}

bool CCorvaneGrid::GetCellReadOnly(int row, int col) const {
    if (!ValidCell(row, col))
        return false;
    if (const CellAttr* a = CellAttrOf(row, col); a && (a->bits & CellAttr::ReadOnlySet))
        return a->bits3 & CellAttr::ReadOnly;
    if (const RowAttr* r = m_rows[row]->attr.get(); r && (r->flags & RowAttr::ReadOnlySet))
        return r->bits & RowAttr::ReadOnly;
    const ColAttr* c = m_cols[col]->attr.get();
    return c && (c->bits & ColAttr::ReadOnly);
}

void CCorvaneGrid::SetColTextLink(int col, bool on) {
    if (!ValidCol(col))
        return;
    if (on) {
        EnsureColAttr(col).bits |= ColAttr::TextLink;
    } else if (ColAttr* c = m_cols[col]->attr.get()) {
        c->bits = Clear(c->bits, ColAttr::TextLink);
        TidyColAttr(col);
    }
}

// As with read-only, an explicit "off" is stored to override the column, but here the mark and the
// value share the row's bits byte.
void CCorvaneGrid::SetRowTextLink(int row, bool on) {
    if (!ValidRow(row))
        return;
    RowAttr& r = EnsureRowAttr(row);
    r.bits |= RowAttr::TextLinkSet;
    r.bits = on ? (r.bits | RowAttr::TextLink) : Clear(r.bits, RowAttr::TextLink);
}

void CCorvaneGrid::SetCellTextLink(int row, int col, bool on) {
    if (!ValidCell(row, col))
        return;
    CellAttr& c = EnsureCellAttr(row, col);
    c.bits |= CellAttr::TextLinkSet;
    c.bits3 = on ? (c.bits3 | CellAttr::TextLink) : Clear(c.bits3, CellAttr::TextLink);
}

// A cell joined to a merged block answers with its main cell's link state, so the whole block acts
// as one link. The recursion ends because the main cell does not itself count as a pertaining
// cell.
bool CCorvaneGrid::GetCellShowTextLink(int row, int col) const {
    if (!ValidCell(row, col))
        return false;
    if (IsComPertainCell(row, col)) {
        int r = row, c = col;
        if (GetComMainCell(r, c))
            return GetCellShowTextLink(r, c);
    }
    if (const CellAttr* a = CellAttrOf(row, col); a && (a->bits & CellAttr::TextLinkSet))
        return a->bits3 & CellAttr::TextLink;
    if (const RowAttr* r = m_rows[row]->attr.get(); r && (r->bits & RowAttr::TextLinkSet))
        return r->bits & RowAttr::TextLink;
    const ColAttr* c = m_cols[col]->attr.get();
    return c && (c->bits & ColAttr::TextLink);
}

void CCorvaneGrid::SetRowDisable(int row, bool on) {
    if (!ValidRow(row))
        return;
    if (on) {
        EnsureRowAttr(row).bits |= RowAttr::Disabled;
    } else if (RowAttr* r = m_rows[row]->attr.get()) {
        r->bits = Clear(r->bits, RowAttr::Disabled);
        TidyRowAttr(row);
    }
}

// Disabling exists per row only, so the column plays no part and is not even checked for validity.
bool CCorvaneGrid::GetCellDisable(int row, int col) const {
    (void)col;
    const RowAttr* r = ValidRow(row) ? m_rows[row]->attr.get() : nullptr;
    return r && (r->bits & RowAttr::Disabled);
}

// Check cells.

void CCorvaneGrid::SetCellUseCheck(int row, int col, bool on) {
    if (!ValidCell(row, col))
        return;
    if (on) {
        CellAttr& c = EnsureCellAttr(row, col);
        if (!(c.flags & CellAttr::CheckShown)) {
            c.flags |= CellAttr::CheckShown;
            c.bits3 = Clear(c.bits3, CellAttr::Checked);
        }
    } else if (CellAttr* c = CellAttrOf(row, col)) {
        c->flags = Clear(c->flags, CellAttr::CheckShown);
        c->bits3 = Clear(c->bits3, CellAttr::Checked);
        TidyCellAttr(row, col);
    }
}

bool CCorvaneGrid::IsCellUseCheck(int row, int col) const {
    if (!ValidCell(row, col))
        return false;
    const CellAttr* a = CellAttrOf(row, col);
    return a && (a->flags & CellAttr::CheckShown);
}

// Changes the tick alone and does not make a box appear; the painter looks at CheckShown for that.
void CCorvaneGrid::SetCellCheck(int row, int col, bool on) {
    if (!ValidCell(row, col))
        return;
    if (on) {
        EnsureCellAttr(row, col).bits3 |= CellAttr::Checked;
    } else if (CellAttr* c = CellAttrOf(row, col)) {
        c->bits3 = Clear(c->bits3, CellAttr::Checked);
        TidyCellAttr(row, col);
    }
}

bool CCorvaneGrid::GetCellCheck(int row, int col) const {
    if (!ValidCell(row, col))
        return false;
    const CellAttr* a = CellAttrOf(row, col);
    return a && (a->bits3 & CellAttr::Checked);
}

// What the painter shows: a cell in a merged block takes the tick of the main cell, whereas
// GetCellCheck reports the cell's own bit.
bool CCorvaneGrid::GetCellShowCheck(int row, int col) const {
    int r = row, c = col;
    if (IsComPertainCell(row, col))
        GetComMainCell(r, c);
    return GetCellCheck(r, c);
}

// Focus values: what a cell shows in its editor in row mode instead of its text.

void CCorvaneGrid::SetCellFocusValue(int row, int col, const QString& text) {
    if (!ValidCell(row, col))
        return;
    CellAttr& c = EnsureCellAttr(row, col);
    c.flags |= CellAttr::FocusValueSet;
    c.focusValue = text;
}

// Text and flag are both cleared before tidying, so a cell with no other setting can lose its
// block.
void CCorvaneGrid::CancelCellFocusValue(int row, int col) {
    if (!ValidCell(row, col))
        return;
    if (CellAttr* c = CellAttrOf(row, col)) {
        c->flags = Clear(c->flags, CellAttr::FocusValueSet);
        c->focusValue.clear();
        TidyCellAttr(row, col);
    }
}

bool CCorvaneGrid::IsCellBeingFocusValue(int row, int col) const {
    if (!ValidCell(row, col))
        return false;
    const CellAttr* a = CellAttrOf(row, col);
    return a && (a->flags & CellAttr::FocusValueSet);
}

QString CCorvaneGrid::GetCellFocusValue(int row, int col) const {
    // CellAttrOf can be dereferenced without a test here, because IsCellBeingFocusValue returns
    // true only when a block exists.
    return IsCellBeingFocusValue(row, col) ? CellAttrOf(row, col)->focusValue : QString();
}

// The return value separates "no focus value" from an empty one, and out stays unchanged when it
// is false.
bool CCorvaneGrid::GetCellFocusValue(int row, int col, QString& out) const {
    if (!IsCellBeingFocusValue(row, col))
        return false;
    out = CellAttrOf(row, col)->focusValue;
    return true;
}

// Control types of the in-place editors: 1 (text) is the default and is kept as "none set".

void CCorvaneGrid::SetColCtrlType(int col, unsigned char type) {
    if (!ValidCol(col) || GetColCtrlType(col) == type)
        return;
    WriteBackBeforeRebuild();
    if (type != 1) {
        ColAttr& c = EnsureColAttr(col);
        c.flags |= ColAttr::CtrlTypeSet;
        // Four bits are kept, so types up to 15 come back unchanged from GetColCtrlType.
        c.ctrl = static_cast<Byte>(type & 0x0F);
    } else if (ColAttr* c = m_cols[col]->attr.get()) {
        c->flags = Clear(c->flags, ColAttr::CtrlTypeSet);
        c->ctrl = 0;
        TidyColAttr(col);
    }
    m_pEditVess->RecreateItem(col);
    ReloadAfterRebuild();
}

unsigned char CCorvaneGrid::GetColCtrlType(int col) const {
    if (!ValidCol(col))
        return 1;
    const ColAttr* c = m_cols[col]->attr.get();
    return c && (c->flags & ColAttr::CtrlTypeSet) ? c->ctrl : 1;
}
