// Construction and the table's structure: rows, columns, fixed parts, sizes.
#include "controls/grid/CorvaneGrid.h"
#include "controls/grid/GridAlloc.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPalette>
#include <QScrollBar>
#include <QStyleFactory>
#include <algorithm>

using namespace grid;

namespace {

// One style for the grid and its bars, so palettes are honoured the same on every desktop.
QStyle* GridStyle() {
    // The style is made on the first call and shared from then on. QWidget::setStyle does not take
    // ownership, so the object has to outlive the widgets that use it. The factory can return
    // null, which is why callers test the result.
    static QStyle* style = QStyleFactory::create(QStringLiteral("Fusion"));
    return style;
}

} // namespace

// The scroll bars are not made here but in CreateData. Until then m_pVScroll is null, and methods
// such as UpdateScrollBars, resizeEvent and the scroll handlers return early on that.
CCorvaneGrid::CCorvaneGrid(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::ClickFocus);
    // Qt sends move events without a pressed button only when tracking is on. The column border
    // test and the hover state of text links depend on them.
    setMouseTracking(true);
    // Qt no longer clears the background before painting, so the paint code has to cover the whole
    // widget itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    if (QStyle* style = GridStyle())
        setStyle(style);
    ReadSystemColours();
    m_pEditVess = MakeGridEditVess();
}

// SetCols and SetRows still call into m_pEditVess, so it is released only after both have run.
CCorvaneGrid::~CCorvaneGrid() {
    SetCols(0);
    SetRows(0);
    m_pEditVess.reset();
    m_selection.clear();
}

// Copies colours out of the application palette once. A later palette change reaches the grid only
// when this runs again.
void CCorvaneGrid::ReadSystemColours() {
    const QPalette pal = QApplication::palette();
    auto c = [&](QPalette::ColorRole role) { return FromQColor(pal.color(role)); };
    m_crText = m_crFixText = c(QPalette::Text);             // COLOR_WINDOWTEXT
    m_crBack = c(QPalette::Base);                           // COLOR_WINDOW
    m_crFixBack = m_crInactiveBorder = c(QPalette::Window); // COLOR_INACTIVEBORDER
    m_crLine = m_crBtnShadow = c(QPalette::Dark);           // COLOR_BTNSHADOW
    m_crFixLine = c(QPalette::WindowText);                  // COLOR_WINDOWFRAME
    m_crHighlight = c(QPalette::Highlight);
    m_crHighlightText = c(QPalette::HighlightedText);
    m_crBtnHighlight = c(QPalette::Light);
    m_crDkShadow = c(QPalette::Shadow);
    m_crLight = c(QPalette::Midlight);
}

// A null argument is ignored and the present object stays, because the other methods use
// m_pEditVess without testing it.
void CCorvaneGrid::SetEditVess(std::unique_ptr<IGridEditVess> vess) {
    if (vess)
        m_pEditVess = std::move(vess);
}

// May run more than once: font, default row height and area are computed anew each time, while the
// bars and the editor window are made only if they do not exist yet.
void CCorvaneGrid::CreateData() {
    m_font = QApplication::font();
    // Two pixels are added to the font height, so a font 16 pixels high gives rows of 18.
    m_nDefRowHeight = static_cast<short>(QFontMetrics(font()).height() + 2);

    m_rcArea = CRect(0, 0, width(), height());
    if (!m_pVScroll) {
        m_pVScroll = new QScrollBar(Qt::Vertical, this);
        m_pHScroll = new QScrollBar(Qt::Horizontal, this);
        m_pVScroll->setObjectName(QStringLiteral("1000"));
        m_pHScroll->setObjectName(QStringLiteral("1001"));
        for (QScrollBar* bar : {m_pVScroll, m_pHScroll}) {
            if (QStyle* style = GridStyle())
                bar->setStyle(style);
            // Without this a click on a bar would take the keyboard focus away from the grid or
            // its editor.
            bar->setFocusPolicy(Qt::NoFocus);
            bar->setGeometry(0, 0, 0, 0);
            bar->hide();
        }
        // The page steps match the page sizes OnVScroll and OnHScroll pass to ScrollTarget: 5
        // rows, and 10 units of 10 pixels each.
        m_pVScroll->setPageStep(5);
        m_pHScroll->setPageStep(10);
        ConnectScrollBar(m_pVScroll, &CCorvaneGrid::OnVScroll);
        ConnectScrollBar(m_pHScroll, &CCorvaneGrid::OnHScroll);
    }
    m_rcArea.DeflateRect(m_nMarginLeft, m_nMarginTop, m_nMarginRight,
                         m_nMarginBottom + m_nStatBarHeight);
    // m_rcFull is the area as it would be with no bars. UpdateScrollBars cuts m_rcArea down from
    // it, so it has to be set before that call.
    m_rcFull = m_rcArea;
    UpdateScrollBars();

    if (!m_pEditVess->Window()) {
        m_pEditVess->Create(this);
        m_pEditVess->ApplyFont(parentWidget() ? parentWidget()->font() : font());
        m_pEditVess->RebuildItems();
    }
}

// The bars report what the user did; their value alone never drives the grid.
void CCorvaneGrid::ConnectScrollBar(QScrollBar* bar, void (CCorvaneGrid::*handler)(int, int)) {
    // Qt emits actionTriggered for user steps before the bar's value changes, so the handler still
    // reads the old value and adds the step itself. A setValue from the grid does not emit it, so
    // the handlers cannot call themselves in a loop.
    connect(bar, &QScrollBar::actionTriggered, this, [this, handler](int action) {
        switch (action) {
        case QAbstractSlider::SliderSingleStepSub:
            (this->*handler)(SB_LINEUP, 0);
            break;
        case QAbstractSlider::SliderSingleStepAdd:
            (this->*handler)(SB_LINEDOWN, 0);
            break;
        case QAbstractSlider::SliderPageStepSub:
            (this->*handler)(SB_PAGEUP, 0);
            break;
        case QAbstractSlider::SliderPageStepAdd:
            (this->*handler)(SB_PAGEDOWN, 0);
            break;
        // Thumb movement also arrives here as an action and is dropped, since the two connections
        // below report it with its position.
        default:
            break;
        }
    });
    connect(bar, &QScrollBar::sliderMoved, this,
            [this, handler](int pos) { (this->*handler)(SB_THUMBTRACK, pos); });
    connect(bar, &QScrollBar::sliderReleased, this,
            [this, bar, handler] { (this->*handler)(SB_THUMBPOSITION, bar->sliderPosition()); });
}

// A new row gets one cell per column, which keeps all rows as wide as m_nCols. Rows are held by
// pointer, so inserting, erasing or swapping them moves no cell data.
std::unique_ptr<RowData> CCorvaneGrid::NewRow() const {
    auto row = std::make_unique<RowData>();
    row->cells.resize(static_cast<size_t>(m_nCols));
    return row;
}

// A negative count is taken as 0 and an unchanged count does nothing. Shrinking has to repair
// focus, selection, editors and top row; growing only appends empty rows.
void CCorvaneGrid::SetRows(int n) {
    n = std::max(n, 0);
    const int old = m_nRows;
    if (n == old)
        return;
    const int oldFocusRow = m_nFocusRow;
    const bool editing = m_bAllowEdit && m_pEditVess->Window();
    if (n < old) {
        // What the user typed into a surviving focus row stays with that row.
        if (editing && m_nFocusRow >= 0 && m_nFocusRow < n && m_nFocusCol >= 0)
            WriteBackEditors(m_nFocusRow, m_nFocusCol, false);
        m_rows.resize(static_cast<size_t>(n));
        m_nRows = n;
        // A focus row that was cut off moves to the last remaining row, or to -1 if only fixed
        // rows remain. With 2 fixed rows and focus on row 7, shrinking to 5 gives 4, shrinking to
        // 2 gives -1.
        if (m_nFocusRow >= n)
            m_nFocusRow = m_nFixRows < n ? n - 1 : -1;
        // Selection points hold the column in x and the row in y.
        m_selection.removeIf([n](const QPoint& p) { return p.y() >= n; });
        if (editing) {
            if (FocusInShownPart()) {
                MoveEdit(m_nFocusRow, m_nFocusCol);
                for (int c = m_nFixCols; c < m_nCols; ++c) {
                    m_pEditVess->SetItemText(c, Cell(m_nFocusRow, c).text);
                    SetCellSelect(m_nFocusRow, c);
                }
            } else {
                MoveEdit(-1, -1);
                // The editors still hold the texts of a removed row: a later write-back
                // must not put them into the row that now has the focus.
                if (m_nFocusRow != oldFocusRow)
                    ReloadEditorsFromFocusRow();
            }
        }
    } else {
        Allocating([&] {
            m_rows.reserve(static_cast<size_t>(n));
            while (static_cast<int>(m_rows.size()) < n)
                m_rows.push_back(NewRow());
        });
        // The count is raised only after the rows exist, so no index below m_nRows points past the
        // end of m_rows.
        m_nRows = n;
    }
    if (m_nTopRow == -1)
        m_nTopRow = m_nFixRows;
    if (!m_pVScroll)
        return;
    if (n < old && n != 0) {
        if (n > m_nFixRows) {
            // The area goes back to its full size first so that the need for bars is judged
            // afresh. PullTopRowBack comes last because it depends on the final height.
            ResetAreaToFull();
            UpdateScrollBars();
            PullTopRowBack();
            return;
        }
        // Only fixed rows are left, and -1 marks that there is no top row to scroll.
        m_nTopRow = -1;
    }
    UpdateScrollBars();
}

// Typed texts are stored before the cells are resized, and the editors are rebuilt after the new
// column count is in place. Both happen only if the focus cell survives the change.
void CCorvaneGrid::SetCols(int n) {
    n = std::max(n, 0);
    if (n == m_nCols)
        return;
    const bool editing = m_bAllowEdit && m_pEditVess->Window();
    const bool focusSurvives = ValidRow(m_nFocusRow) && m_nFocusCol >= 0 && m_nFocusCol < n;
    if (focusSurvives)
        WriteBackBeforeRebuild();
    Allocating([&] {
        for (auto& row : m_rows)
            row->cells.resize(static_cast<size_t>(n));
        m_cols.resize(static_cast<size_t>(n));
        // Resizing leaves null entries for added columns, which later code would dereference.
        // Existing columns keep their data.
        for (auto& col : m_cols)
            if (!col)
                col = std::make_unique<ColData>();
    });
    m_nCols = n;
    if (m_pStatBar)
        Allocating([&] { m_pStatBar->resize(static_cast<size_t>(n)); });
    m_colKeys.removeIf([n](const auto& it) { return it.value() >= n; });
    // A focus cell or selected cells in dropped columns would name cells that are gone.
    if (m_nFocusCol >= n) {
        if (editing)
            MoveEdit(-1, -1);
        m_nFocusRow = m_nFocusCol = -1;
    }
    if (m_nAnchorCol >= n)
        m_nAnchorRow = m_nAnchorCol = -1;
    m_selection.removeIf([n](const QPoint& p) { return p.x() >= n; });
    // If the leftmost scrolled column is gone, the view returns to the first scrollable column,
    // and the pixel offset, which counted inside the old one, is cleared.
    if (m_nLeftCol >= n && m_nLeftCol > m_nFixCols) {
        m_nLeftCol = m_nFixCols;
        m_nHorzOffset = 0;
    }
    UpdateScrollBars();
    m_pEditVess->RebuildItems();
    if (editing && focusSurvives)
        ReloadAfterRebuild();
}

// Keeps the top row out of the fixed rows. With 5 rows and top row 1, fixing 3 rows moves the top
// to 3; fixing 5 leaves nothing to scroll and gives -1.
void CCorvaneGrid::SetFixRows(int n) {
    n = std::max(n, 0);
    m_nFixRows = n;
    if (m_nTopRow < n)
        m_nTopRow = n < m_nRows ? n : -1;
}

void CCorvaneGrid::SetFixCols(int n) {
    n = std::max(n, 0);
    // The editors are made anew for the new scrollable columns: typed texts go to their
    // cells first, and the new editors show the focus row.
    WriteBackBeforeRebuild();
    m_nFixCols = n;
    if (m_nLeftCol < n)
        m_nLeftCol = n;
    m_nHorzOffset = 0;
    m_pEditVess->RebuildItems();
    ReloadAfterRebuild();
}

// Removing the last row is plain shrinking and goes through SetRows. For other rows the later ones
// move up, so the stored row numbers have to be adjusted here.
void CCorvaneGrid::RemoveRow(int row) {
    if (!ValidRow(row))
        return;
    if (row == m_nRows - 1) {
        SetRows(m_nRows - 1);
        return;
    }
    const bool editing = m_bAllowEdit && m_pEditVess->Window();
    // Typed texts belong to the row they were typed into, wherever it moves.
    if (editing && ValidRow(m_nFocusRow) && m_nFocusRow != row && m_nFocusCol >= 0)
        WriteBackEditors(m_nFocusRow, m_nFocusCol, false);
    const int old = m_nRows;
    m_rows.erase(m_rows.begin() + row);
    m_nRows = old - 1;
    // The focus keeps its row number and is pulled back only when it lies past the end: with 10
    // rows before the removal, focus 9 becomes 8.
    if (m_nFocusRow >= old - 1)
        m_nFocusRow = old - 2;
    // The selection keeps naming the same cells: the removed row's go, later ones move up.
    m_selection.removeIf([row](const QPoint& p) { return p.y() == row; });
    // Runs after the removed row's cells are dropped. In the other order the cells moved up from
    // the next row would carry the removed number and be dropped too.
    for (QPoint& p : m_selection)
        if (p.y() > row)
            p.ry() -= 1;
    if (m_nAnchorRow > row)
        --m_nAnchorRow;

    if (FocusInShownPart()) {
        if (editing) {
            MoveEdit(m_nFocusRow, m_nFocusCol);
            for (int c = m_nFixCols; c < m_nCols; ++c)
                m_pEditVess->SetItemText(c, Cell(m_nFocusRow, c).text);
        }
        if (editing || m_nSelectMode == 1)
            for (int c = m_nFixCols; c < m_nCols; ++c)
                SetCellSelect(m_nFocusRow, c);
    } else if (editing) {
        ReloadEditorsFromFocusRow();
    }

    // Both values are kept to see whether the scrolling or the bars moved the picture, in which
    // case the editors have to follow.
    const int oldTop = m_nTopRow;
    const CRect oldArea = m_rcArea;
    ResetAreaToFull();
    UpdateScrollBars();
    PullTopRowBack();
    const bool focusValid = m_nFocusRow >= 0 && m_nFocusCol >= 0;
    if (m_nTopRow != oldTop) {
        if (editing && focusValid)
            MoveEdit(m_nFocusRow, m_nFocusCol);
        ReDraw();
    } else if (!(m_rcArea == oldArea)) {
        if (editing && focusValid)
            MoveEdit(m_nFocusRow, m_nFocusCol);
    }
}

void CCorvaneGrid::SetRowHeight(int row, short h) {
    if (!ValidRow(row))
        return;
    RowAttr& a = EnsureRowAttr(row);
    // The flag, not the value, marks a row as having its own height, so a stored 0 is returned as
    // 0 and not replaced by the default.
    a.flags |= RowAttr::HeightSet;
    a.height = h;
    UpdateScrollBars();
}

short CCorvaneGrid::GetRowHeight(int row) const {
    if (!ValidRow(row))
        return m_nDefRowHeight;
    const RowAttr* a = m_rows[row]->attr.get();
    return a && (a->flags & RowAttr::HeightSet) ? a->height : m_nDefRowHeight;
}

void CCorvaneGrid::SetDefaultRowHeight(short h) {
    if (h == m_nDefRowHeight)
        return;
    m_nDefRowHeight = h;
    UpdateScrollBars();
}

void CCorvaneGrid::SetColWidth(int col, short w) {
    if (!ValidCol(col))
        return;
    m_cols[col]->width = w;
    UpdateScrollBars();
    m_pEditVess->LayoutItems();
}

int CCorvaneGrid::GetColWidth(int col) const {
    return ValidCol(col) ? m_cols[col]->width : 0;
}

// Unlike GetColWidth, which returns the stored width regardless, this gives 0 for a hidden column,
// so sums of shown widths skip it.
int CCorvaneGrid::GetColShowWidth(int col) const {
    if (!ValidCol(col))
        return 0;
    const ColAttr* a = m_cols[col]->attr.get();
    return a && (a->flags & ColAttr::Hidden) ? 0 : m_cols[col]->width;
}

// The stored width is not touched, so a column shown again has its former size. The early return
// also ensures that the showing branch finds an attribute object, since IsColHide is true only
// when one exists.
void CCorvaneGrid::SetColHide(int col, bool hide) {
    if (!ValidCol(col) || IsColHide(col) == hide)
        return;
    if (hide) {
        EnsureColAttr(col).flags |= ColAttr::Hidden;
    } else {
        m_cols[col]->attr->flags &= static_cast<Byte>(~ColAttr::Hidden);
        TidyColAttr(col);
    }
    UpdateScrollBars();
    m_pEditVess->LayoutItems();
}

bool CCorvaneGrid::IsColHide(int col) const {
    if (!ValidCol(col))
        return false;
    const ColAttr* a = m_cols[col]->attr.get();
    return a && (a->flags & ColAttr::Hidden);
}
