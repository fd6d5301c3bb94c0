// Painting: the frame, the data area's picture and the corner between the bars. Everything
// is drawn pixel-exact with fills (no antialiasing), so a line covers exactly the pixels the
// layout names.
#include "controls/grid/CorvaneGrid.h"
#include "controls/grid/GridText.h"

#include <QFontMetrics>
#include <QPaintEvent>
#include <QPainter>
#include <QSet>

using namespace grid;

namespace {

// Background of selected cells when m_nSelectShowStyle is not 0; style 0 uses the grid's own
// m_crHighlight.
constexpr COLORREF kSelectStyle1 = RGB(198, 214, 239);
constexpr COLORREF kCheckFrame = RGB(82, 80, 82);

void Pixel(QPainter& p, int x, int y, const QColor& c) {
    p.fillRect(x, y, 1, 1, c);
}

// A frame as Windows draws a 3-D rectangle: top and left in one colour, bottom and right in
// the other.
void Draw3dRect(QPainter& p, const CRect& r, COLORREF topLeft, COLORREF bottomRight) {
    // The right and bottom edges of the rectangle are exclusive, so the last pixels are at right -
    // 1 and bottom - 1. The top and left lines stop one pixel short, leaving the top-right and
    // bottom-left corners to the second colour: in a 10 by 6 frame they are 9 and 5 long, the
    // others 10 and 6.
    const int w = r.Width(), h = r.Height();
    if (w <= 0 || h <= 0)
        return;
    p.fillRect(r.left, r.top, w - 1, 1, ToQColor(topLeft));
    p.fillRect(r.left, r.top, 1, h - 1, ToQColor(topLeft));
    p.fillRect(r.right - 1, r.top, 1, h, ToQColor(bottomRight));
    p.fillRect(r.left, r.bottom - 1, w, 1, ToQColor(bottomRight));
}

// Packs row and column into one number, the row in the upper half: (1, 2) becomes 0x100000002. The
// step through quint32 keeps a negative column from spreading sign bits into the row half.
quint64 CellKey(int row, int col) {
    return (static_cast<quint64>(static_cast<quint32>(row)) << 32) | static_cast<quint32>(col);
}

} // namespace

// The steps of one picture; a friend of the grid so the steps read its records directly.
class GridPainter {
public:
    // Gathers the selected cells in the shown rows into a set, so that drawing a cell needs one
    // lookup instead of a walk through m_selection. In these points x is the column and y the row.
    // A negative top row means no scrolled rows are shown, and lastRow has to be known before the
    // loop tests against it.
    GridPainter(CCorvaneGrid& g, QPainter& p) : g(g), p(p), fm(g.m_font) {
        const int first = g.m_nTopRow < 0 ? g.m_nRows : g.m_nTopRow;
        lastRow = g.GetVisiblePartBottomRow();
        for (const QPoint& s : g.m_selection)
            if (s.y() < g.m_nFixRows || (s.y() >= first && s.y() <= lastRow))
                selected.insert(CellKey(s.y(), s.x()));
    }

    int Draw();

private:
    int DrawRow(int y, int row, int lastCol, bool fromFirstColumn, bool backgroundOnly);
    int DrawBkCell(int x, int y, int row, int col);
    int DrawCell(int x, int y, int row, int col);
    void DrawCellLine(int x, int y, int w, int h, int row, int col);
    void DrawCellText(int row, int col, int x, int y, int w, int h, bool highlighted);
    void DrawCellRightArrow(int row, int col, int x, int y, int w, int h);
    void DrawCheckBox(int row, int col, int x, int y, int w, int h);
    void DrawStatBar(int rowsBottom);
    bool IsSelected(int row, int col) const {
        return g.m_bShowSelect && selected.contains(CellKey(row, col));
    }
    template <class F> int ForShownRows(F each);

    CCorvaneGrid& g;
    QPainter& p;
    QFontMetrics fm;
    int lastRow = -1;
    QSet<quint64> selected;
};

// Calls each(y, row) for the fixed rows and then for the scrolled rows in view. The callback
// returns the row's height, which moves y on: heights 20, 20 and 30 give y values 0, 20 and 40 and
// a result of 70. Starting no earlier than m_nFixRows keeps a fixed row from being drawn twice.
template <class F> int GridPainter::ForShownRows(F each) {
    int y = 0;
    for (int r = 0; r < std::min(g.m_nFixRows, g.m_nRows); ++r)
        y += each(y, r);
    if (g.m_nTopRow >= 0)
        for (int r = std::max(g.m_nTopRow, g.m_nFixRows); r <= lastRow; ++r)
            y += each(y, r);
    return y;
}

// Draws the scrolled columns first and the fixed ones over them, because a partly scrolled column
// reaches under the fixed part. Backgrounds get a pass of their own before the contents, or the
// fill of a joined cell would wipe out text that its main cell spreads across the block. Returns
// the height of the drawn rows, 0 if no column is shown.
int GridPainter::Draw() {
    const CRect& a = g.m_rcArea;
    p.fillRect(0, 0, a.Width(), a.Height(), Qt::white);
    p.setFont(g.m_font);
    const int lastCol = g.GetVisiblePartRightCol();
    int height = 0;
    if (lastCol >= g.m_nFixCols) {
        ForShownRows([&](int y, int r) { return DrawRow(y, r, lastCol, false, true); });
        height = ForShownRows([&](int y, int r) { return DrawRow(y, r, lastCol, false, false); });
    }
    const int lastFix = std::min(g.m_nFixCols - 1, lastCol);
    if (lastFix >= 0) {
        ForShownRows([&](int y, int r) { return DrawRow(y, r, lastFix, true, true); });
        height = ForShownRows([&](int y, int r) { return DrawRow(y, r, lastFix, true, false); });
    }
    if (g.m_pStatBar && g.m_nStatBarHeight > 0)
        DrawStatBar(height);
    return height;
}

int GridPainter::DrawRow(int y, int row, int lastCol, bool fromFirstColumn, bool backgroundOnly) {
    // With a fixed width of 50 and a horizontal offset of 12, the first scrolled column starts at
    // 38; its first 12 pixels are covered later by the fixed columns.
    int x = fromFirstColumn ? 0 : g.FixedWidth() - g.m_nHorzOffset;
    const int first = fromFirstColumn ? 0 : std::max(g.m_nLeftCol, g.m_nFixCols);
    for (int c = first; c <= lastCol && c < g.m_nCols; ++c)
        x += backgroundOnly ? DrawBkCell(x, y, row, c) : DrawCell(x, y, row, c);
    return g.GetRowHeight(row);
}

// Returns the width used so that DrawRow can advance x; a column of width 0 takes no space and
// draws nothing.
int GridPainter::DrawBkCell(int x, int y, int row, int col) {
    const int w = g.GetColShowWidth(col);
    if (w == 0)
        return 0;
    const int h = g.GetRowHeight(row);
    const bool sel = IsSelected(row, col);
    // Cells under the editor keep the white ground laid down by Draw; in row mode that is the
    // whole focus row beyond the fixed columns.
    if (g.m_bAllowEdit && g.UnderEditor(row, col))
        return w;
    const CellAttr* attr = g.CellAttrOf(row, col);
    // A selected cell of a merged block gets dotted lines at top and bottom instead of a highlight
    // fill. The lower one sits at h - 2, just above the grid line at h - 1. DrawCell matches this
    // by not using the highlight text colour for such blocks.
    if (attr && (attr->flags & CellAttr::Member) && sel) {
        for (int i = 0; i < w; i += 2) {
            Pixel(p, x + i, y, Qt::black);
            Pixel(p, x + i, y + h - 2, Qt::black);
        }
        return w;
    }
    const COLORREF colour = sel ? (g.m_nSelectShowStyle == 0 ? g.m_crHighlight : kSelectStyle1)
                                : g.GetCellBackColor(row, col);
    p.fillRect(x, y, w, h, ToQColor(colour));
    return w;
}

int GridPainter::DrawCell(int x, int y, int row, int col) {
    const int w = g.GetColShowWidth(col);
    if (w == 0)
        return 0;
    const int h = g.GetRowHeight(row);
    // Lines come before the early returns below, so the cell under the editor and joined cells get
    // theirs too.
    if (g.m_bShowCellLine)
        DrawCellLine(x, y, w, h, row, col);
    if (g.m_bAllowEdit && row == g.m_nFocusRow && col == g.m_nFocusCol && g.m_pEditVess->IsShown())
        return w;
    int rx = x, ry = y, rw = w, rh = h;
    bool highlighted = IsSelected(row, col);
    const CellAttr* attr = g.CellAttrOf(row, col);
    // The main cell draws the contents for the whole block, the others stop here. GetComRect
    // counts from the widget's corner, while the painter's origin is the data area's corner, so
    // the area's offset is taken off.
    if (attr && (attr->flags & CellAttr::Member)) {
        if (!(attr->bits3 & CellAttr::Main))
            return w;
        const CRect block = g.GetComRect(row, col);
        rx = block.left - g.m_rcArea.left;
        ry = block.top - g.m_rcArea.top;
        rw = block.Width();
        rh = block.Height();
        highlighted = false;
    }
    // Keeps contents one pixel away from the edges of the cell or block.
    rx += 1, ry += 1, rw -= 2, rh -= 2;
    // A sign replaces the other contents: 1 draws the arrow, 0 leaves room for a check box or else
    // the text, and other values draw nothing.
    const int sign = g.GetCellSign(row, col);
    if (sign == 1)
        DrawCellRightArrow(row, col, rx, ry, rw, rh);
    else if (sign == 0 && g.IsCellUseCheck(row, col))
        DrawCheckBox(row, col, rx, ry, rw, rh);
    else if (sign == 0)
        DrawCellText(row, col, rx, ry, rw, rh, highlighted);
    return w;
}

// A cell draws just its bottom and right edge; the top and left ones come from its neighbours. An
// edge towards a cell of the same block is left out. The bottom line normally stops at w - 1,
// since the vertical line fills the corner; when the right side is joined there is no vertical
// line, so it runs the full width to avoid a gap.
void GridPainter::DrawCellLine(int x, int y, int w, int h, int row, int col) {
    const QColor pen = ToQColor(g.GetLineColor(row, col));
    const Byte status = g.GetCellComStatus(row, col);
    const bool joinedRight = status & DirRight;
    if (!(status & DirDown))
        p.fillRect(x, y + h - 1, joinedRight ? w : w - 1, 1, pen);
    if (!joinedRight)
        p.fillRect(x + w - 1, y, 1, h, pen);
}

// The arrow is 4 wide and 7 high, built from columns of 7, 5, 3 and 1 pixels. Alignment 1 puts it
// left or top, 2 right or bottom, anything else centres it: in a 20 by 17 space it starts at (8,
// 5).
void GridPainter::DrawCellRightArrow(int row, int col, int x, int y, int w, int h) {
    const int ha = g.GetCellHorAlignment(row, col);
    const int va = g.GetCellVerAlignment(row, col);
    const int x0 = ha == 1 ? x : ha == 2 ? x + w - 4 : x + (w - 4) / 2;
    const int y0 = va == 1 ? y : va == 2 ? y + h - 7 : y + (h - 7) / 2;
    for (int i = 0; i < 4; ++i)
        p.fillRect(x0 + i, y0 + i, 1, 7 - 2 * i, Qt::black);
}

void GridPainter::DrawCheckBox(int row, int col, int x, int y, int w, int h) {
    const int ha = g.GetCellHorAlignment(row, col);
    const int va = g.GetCellVerAlignment(row, col);
    const int bx = ha == 1 ? x : ha == 2 ? x + w - 11 : x + (w - 11) / 2;
    const int by = va == 1 ? y : va == 2 ? y + h - 11 : y + (h - 11) / 2;
    p.fillRect(bx, by, 11, 11, ToQColor(kCheckFrame));
    p.fillRect(bx + 1, by + 1, 9, 9, Qt::white);
    if (!g.GetCellShowCheck(row, col))
        return;
    // The tick is three pixels thick: it falls from column 2 to column 4 and climbs to column 8,
    // staying inside the white 9 by 9 field.
    for (int i = 0; i < 3; ++i) {
        Pixel(p, bx + 2, by + 4 + i, Qt::black);
        Pixel(p, bx + 3, by + 5 + i, Qt::black);
        for (int k = 0; k < 5; ++k)
            Pixel(p, bx + 4 + k, by + 6 + i - k, Qt::black);
    }
}

// Draws the status bar right below the data area, in the area's coordinates. rowsBottom is where
// the rows end; if that leaves a gap above the bar, the column lines are continued through it in
// grey.
void GridPainter::DrawStatBar(int rowsBottom) {
    const int top = g.m_rcArea.Height(), h = g.m_nStatBarHeight, bottom = top + h;
    const int width = g.m_rcArea.Width();
    const QColor line = ToQColor(g.m_crLine);
    const QColor grey = ToQColor(RGB(212, 212, 212));
    p.fillRect(0, top, width, h, Qt::white);
    const bool gap = rowsBottom < top - 1;
    // If the rows end exactly at the bar or one pixel above it, the bar gets no top line of its
    // own. With top at 300, a rowsBottom of 299 or 300 leaves it out, while 298 or 301 draws it.
    if (gap || rowsBottom > top)
        p.fillRect(0, top, width, 1, line);
    int x = 0;
    for (int c = 0; c < std::min(g.m_nFixCols, g.m_nCols); ++c) {
        const int w = g.GetColShowWidth(c);
        if (w == 0)
            continue;
        x += w;
        p.fillRect(x - 1, top + 2, 1, h - 2, line);
        if (gap)
            p.fillRect(x - 1, rowsBottom, 1, top - rowsBottom, grey);
    }
    int end = x;
    x = g.FixedWidth() - g.m_nHorzOffset;
    const int last = g.GetVisiblePartRightCol();
    p.save();
    // Replaces the clip set by Paint so that a partly scrolled column cannot draw over the fixed
    // part; the restore below brings the old clip back.
    p.setClipRect(g.FixedWidth(), top, std::max(0, width - g.FixedWidth()), h + 1);
    for (int c = std::max(g.m_nLeftCol, g.m_nFixCols); c <= last && c < g.m_nCols; ++c) {
        const int w = g.GetColShowWidth(c);
        if (w == 0)
            continue;
        const QString& text = (*g.m_pStatBar)[static_cast<size_t>(c)].text;
        if (!text.isEmpty()) {
            const CRect rc(x, top + 2, x + w - 1, bottom);
            const int a = g.GetStatBarColAlignment(c);
            const int flags = (a == 1   ? Qt::AlignLeft
                               : a == 2 ? Qt::AlignRight
                                        : Qt::AlignHCenter) |
                              Qt::AlignVCenter | Qt::TextSingleLine;
            p.setPen(ToQColor(g.m_crText));
            p.drawText(QRect(rc.left + g.m_nTextToSide, rc.top,
                             std::max(0, rc.Width() - 2 * g.m_nTextToSide), rc.Height()),
                       flags, text);
        }
        x += w;
        p.fillRect(x - 1, top + 2, 1, h - 2, line);
        if (gap)
            p.fillRect(x - 1, rowsBottom, 1, top - rowsBottom, grey);
    }
    p.restore();
    // The horizontal lines end with the last column, or at the area's edge if that column runs
    // past it. The outer max keeps the fixed columns' end when scrolled columns reach less far.
    end = std::max(end, std::min(x, width));
    p.fillRect(0, top + 2, end, 1, line);
    p.fillRect(0, bottom - 1, end, 1, line);
}

void GridPainter::DrawCellText(int row, int col, int x, int y, int w, int h, bool highlighted) {
    const QString& text = g.Cell(row, col).text;
    if (text.isEmpty())
        return;
    const QColor colour =
        ToQColor(highlighted ? g.m_crHighlightText : g.GetCellTextColor(row, col));
    const bool link = g.GetCellShowTextLink(row, col);
    // State 2 of the current link moves its text one pixel right and down.
    if (row == g.m_nLinkRow && col == g.m_nLinkCol && g.m_nLinkState == 2)
        x += 1, y += 1;
    const QStringList lines = CutRichText(text);
    const int n = static_cast<int>(lines.size());
    const int cy = fm.height();
    const int va = g.GetCellVerAlignment(row, col);
    // Lines are cy + 3 apart, with no gap after the last, so n lines take n * (cy + 3) - 3 pixels.
    // For two lines with cy = 13 in a height of 40, the block is 29 high and starts 5 below y when
    // centred and 11 below when aligned to the bottom.
    int ly = va == 1 ? y : va == 2 ? y + h - n * (cy + 3) + 3 : y + (h - n * (cy + 3) + 3) / 2;
    const int ha = g.GetCellHorAlignment(row, col);
    p.setPen(colour);
    for (const QString& line : lines) {
        const LaidLine laid = LayoutLine(line, fm, x, w, g.m_nTextToSide, ha);
        // drawText expects the baseline, hence the added ascent. The underline of a link goes into
        // the gap below the line and is measured on laid.text, the string actually drawn.
        p.drawText(laid.x, ly + fm.ascent(), laid.text);
        if (link)
            p.fillRect(laid.x, ly + cy, fm.horizontalAdvance(laid.text) + 1, 1, colour);
        ly += cy + 3;
    }
}

// Expects the painter's origin to be at the corner of the data area, as Paint arranges it.
int CCorvaneGrid::Draw(QPainter& p) {
    return GridPainter(*this, p).Draw();
}

// Paints the frame, the data area with the status bar, the corner between the scroll bars and a
// dragged border, in that order. The frame is two nested one-pixel rectangles. The painter is
// shifted and clipped for the data area only, and the later steps work in widget coordinates
// again.
void CCorvaneGrid::Paint(QPainter& p) {
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    if (m_bShowFrame) {
        CRect outer(0, 0, width(), height());
        Draw3dRect(p, outer, m_crBtnShadow, m_crBtnHighlight);
        outer.DeflateRect(1, 1, 1, 1);
        Draw3dRect(p, outer, m_crDkShadow, m_crLight);
    }
    p.save();
    p.translate(m_rcArea.left, m_rcArea.top);
    p.setClipRect(0, 0, m_rcArea.Width(), m_rcArea.Height() + m_nStatBarHeight);
    Draw(p);
    p.restore();
    // The corner is shifted down by the status bar's height, because that bar lies between the
    // data area and the corner.
    const CRect corner(m_rcArea.right, m_rcArea.bottom + m_nStatBarHeight, m_rcFull.right,
                       m_rcFull.bottom + m_nStatBarHeight);
    if (!corner.IsRectEmpty())
        p.fillRect(corner.ToQRect(), ToQColor(m_crInactiveBorder));
    if (m_bDragging) {
        // The border being dragged: a dotted line inverting what lies under it.
        p.save();
        // XOR with white flips the colour bits, so the dots stay visible on light and dark ground
        // alike.
        p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        for (int y = m_rcArea.top - 2; y < m_rcArea.bottom; y += 2)
            p.fillRect(m_nDragLineX, y, 1, 1, Qt::white);
        p.restore();
    }
}

void CCorvaneGrid::paintEvent(QPaintEvent* event) {
    (void)event;
    QPainter p(this);
    Paint(p);
}

// Does nothing while there is no vertical scroll bar object. repaint() paints at once rather than
// queueing as update() would, so the editors are refreshed after the grid's new picture is in
// place.
void CCorvaneGrid::ReDraw() {
    if (!m_pVScroll)
        return;
    repaint();
    m_pEditVess->Repaint();
}
