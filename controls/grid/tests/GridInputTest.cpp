/*
 * Sends mouse and key events to a grid and checks where focus, selection, scroll position, column
 * widths and link state end up. A recorder set as the grid's interface logs callbacks as strings,
 * so a test can compare their exact order and can veto a focus move. Click positions are computed
 * from the cell rectangles the grid reports. Tests that look at callbacks clear the log after
 * their preparation steps. Making the grid again replaces it with one that has no interface set.
 */
#include "controls/grid/tests/GridFixture.h"
#include "platform/VirtualKeys.h"

#include <QFontMetrics>
#include <QScrollBar>
#include <QTest>

using namespace platform;

namespace {

// Records the callbacks in order; can refuse focus moves and keys.
class Recorder : public ICorvaneGrid {
public:
    // One string per callback in order of arrival, with the row before the column.
    QStringList calls;
    bool allowChange = true;
    // The cell passed here is the one the focus left, not the new one: the first click of a test
    // reports -1,-1, and a drag starting at 3,2 reports 3,2.
    void OnGridChangeSel(int, int r, int c) override {
        calls << QString("change %1,%2").arg(r).arg(c);
    }
    // Here the cell is the target of the move; returning false keeps the focus where it is.
    bool OnGridCanChangeSel(int, int r, int c) override {
        calls << QString("can %1,%2").arg(r).arg(c);
        return allowChange;
    }
    void OnGridCheckChange(int, int r, int c, bool on) override {
        calls << QString("check %1,%2 %3").arg(r).arg(c).arg(on);
    }
    void OnGridTextLinkClick(CCorvaneGrid*, int r, int c) override {
        calls << QString("link %1,%2").arg(r).arg(c);
    }
};

class GridInput : public GridFixture {
protected:
    void SetUp() override {
        Make(604, 404, 12, 6, 1, 1); // 5 scrollable columns of 100
        // Has to follow Make, which creates a new grid. Tests that call Make again therefore run
        // without the recorder.
        grid->SetInterface(&rec);
        Show();
    }
    QPoint Centre(int row, int col) const {
        const CRect rc = grid->GetCellRect(row, col);
        return QPoint((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2);
    }
    void Click(int row, int col, Qt::KeyboardModifiers mods = {},
               Qt::MouseButton button = Qt::LeftButton) {
        QTest::mouseClick(grid, button, mods, Centre(row, col));
    }
    // Points hold the column in x and the row in y, so row 4, column 3 compares equal to QPoint(3,
    // 4).
    QList<QPoint> Selection() const {
        QList<QPoint> cells;
        grid->GetCellSelect(cells);
        return cells;
    }
    Recorder rec;
};

// The plain click on 5,2 sets the anchor, and the shift-click on 8,4 spans rows 5 to 8 and columns
// 2 to 4, which is 12 cells. The down key then moves the focus to row 9. Had the anchor followed,
// the last shift-click would span rows 6 to 9 and columns 2 to 4 instead of two cells.
TEST_F(GridInput, ShiftClickSelectsTheRectangleFromTheLastClickedCell) {
    grid->SetSelectMode(0);
    Click(5, 2);
    Click(8, 4, Qt::ShiftModifier);
    EXPECT_EQ(Selection().size(), 12);
    EXPECT_EQ(grid->GetFocusRow(), 8);
    EXPECT_EQ(grid->GetFocusCol(), 4);
    // Keys move the focus but not the anchor.
    grid->OnChangePlaceKeyDown(VK_DOWN);
    Click(6, 2, Qt::ShiftModifier);
    EXPECT_EQ(Selection().size(), 2); // rows 5-6 of column 2
}

TEST_F(GridInput, ShiftClickWithoutAnchorSelectsOnlyTheFocusCell) {
    grid->SetSelectMode(0);
    Click(4, 3, Qt::ShiftModifier);
    EXPECT_EQ(Selection(), (QList<QPoint>{QPoint(3, 4)}));
}

TEST_F(GridInput, CtrlClicksToggleAndRightButtonModesDecide) {
    struct Case {
        const char* name;
        int rmode;
        Qt::MouseButton button;
        // Counts list entries, not distinct cells. Every case starts from the one cell selected by
        // a plain click; right button mode 2 appends that same cell again, hence 2.
        int expectedCount;
    } cases[] = {
        {"ctrl left toggles off", 2, Qt::LeftButton, 0},
        {"ctrl right in mode 1 toggles off", 1, Qt::RightButton, 0},
        {"ctrl right in mode 2 adds again", 2, Qt::RightButton, 2},
        {"ctrl right in mode 3 only focuses", 3, Qt::RightButton, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        grid->SetSelectMode(0);
        grid->SetRButtonSelectMode(c.rmode);
        Click(3, 3);
        Click(3, 3, Qt::ControlModifier, c.button);
        EXPECT_EQ(Selection().size(), c.expectedCount);
    }
}

// Runs in the default select mode, which works on whole rows. Without single selection the
// shift-click would span rows 3 to 6; here just the row clicked last remains.
TEST_F(GridInput, SingleSelectTurnsShiftAndCtrlIntoPlainClicks) {
    grid->SetSingleSelect(true);
    Click(3, 2);
    Click(6, 2, Qt::ShiftModifier);
    Click(8, 2, Qt::ControlModifier);
    QList<int> rows;
    grid->GetRowSelect(rows);
    EXPECT_EQ(rows, (QList<int>{8}));
}

// A click on a fixed row keeps its column but takes the top scrollable row, and a click on a fixed
// column keeps its row but takes the leftmost scrollable column.
TEST_F(GridInput, ClicksOnFixedCellsSelectTheFirstShownScrollableOne) {
    grid->SetSelectMode(0);
    Click(0, 3);
    EXPECT_EQ(grid->GetFocusRow(), grid->GetTopRow());
    Click(4, 0);
    EXPECT_EQ(grid->GetFocusCol(), grid->GetLeftCol());
}

TEST_F(GridInput, RefusedChangeKeepsFocusSelectionAndScroll) {
    Click(3, 2);
    rec.calls.clear();
    rec.allowChange = false;
    Click(5, 2);
    EXPECT_EQ(rec.calls, (QStringList{"can 5,2"}));
    EXPECT_EQ(grid->GetFocusRow(), 3);
    QList<int> rows;
    grid->GetRowSelect(rows);
    EXPECT_EQ(rows, (QList<int>{3}));
    // The veto concerns the focus cell; keyboard focus still belongs to the grid widget.
    EXPECT_EQ(window->focusWidget(), grid);
}

TEST_F(GridInput, ChangeIsReportedAfterTheMoveAndOnlyWhenTheCellChanged) {
    grid->SetCellUseCheck(3, 2, true);
    Click(3, 2);
    // The order matters: permission is asked first, then the move is reported, and the check box
    // toggles last. The log writes the bool as 1 or 0.
    EXPECT_EQ(rec.calls, (QStringList{"can 3,2", "change -1,-1", "check 3,2 1"}));
    rec.calls.clear();
    Click(3, 2); // the focus cell again: nothing asked, nothing reported, still toggled
    EXPECT_EQ(rec.calls, (QStringList{"check 3,2 0"}));
}

TEST_F(GridInput, DraggingMovesTheFocusWithoutAsking) {
    grid->SetSelectMode(0);
    QTest::mousePress(grid, Qt::LeftButton, {}, Centre(3, 2));
    rec.calls.clear();
    // Built by hand so that the event carries the left button as held down, which is what makes
    // the move a drag.
    QMouseEvent move(QEvent::MouseMove, Centre(5, 3), grid->mapToGlobal(Centre(5, 3)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(grid, &move);
    QTest::mouseRelease(grid, Qt::LeftButton, {}, Centre(5, 3));
    EXPECT_EQ(rec.calls, (QStringList{"change 3,2"}));
    // The drag carries the selection along to the cell under the pointer instead of spanning a
    // rectangle from 3,2.
    EXPECT_EQ(Selection(), (QList<QPoint>{QPoint(3, 5)}));
}

struct KeyCase {
    const char* name;
    // 0 moves by cells, 1 by whole rows.
    short mode;
    int row, col;
    unsigned key;
    bool shift;
    int toRow, toCol;
};

// With 12 rows, 6 columns and one fixed of each, the focus can be in rows 1 to 11 and columns 1 to
// 5. Tab at 3,5 runs out of columns and goes to 4,1; Shift+Tab at 3,1 goes back to 2,5. At 1,1 and
// 11,5 there is no row left to wrap to, so the focus stays.
TEST_F(GridInput, NavigationKeysMoveTheFocusAndWrapWithTabAndEnter) {
    const KeyCase cases[] = {
        {"right in cell mode", 0, 3, 2, VK_RIGHT, false, 3, 3},
        {"left at the first scrollable column stays", 0, 3, 1, VK_LEFT, false, 3, 1},
        {"row mode turns right into down", 1, 3, 2, VK_RIGHT, false, 4, 2},
        {"row mode turns left into up", 1, 3, 2, VK_LEFT, false, 2, 2},
        {"tab wraps to the next row", 0, 3, 5, VK_TAB, false, 4, 1},
        {"enter at the last column wraps too", 0, 3, 5, VK_RETURN, false, 4, 1},
        {"shift tab wraps back", 0, 3, 1, VK_TAB, true, 2, 5},
        {"shift tab at the first cell stays", 0, 1, 1, VK_TAB, true, 1, 1},
        {"tab at the last cell stays", 0, 11, 5, VK_TAB, false, 11, 5},
        {"down at the last row stays", 0, 11, 2, VK_DOWN, false, 11, 2},
        {"up at the first scrollable row stays", 0, 1, 2, VK_UP, false, 1, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        grid->SetSelectMode(c.mode);
        // Takes a row and no column, so the starting column is put in by the next call.
        grid->SetFocusRow(c.row);
        grid->OnVessChangeFocus(c.row, c.col); // only records the column outside row editing
        grid->OnChangePlaceKeyDown(c.key, 0, c.shift);
        EXPECT_EQ(grid->GetFocusRow(), c.toRow);
        EXPECT_EQ(grid->GetFocusCol(), c.toCol);
    }
}

TEST_F(GridInput, KeysDoNothingWithoutFixedColumnsOrWhenRefused) {
    struct Refuser : Recorder {
        bool OnGridPreKeyDown(CCorvaneGrid*, UINT) override { return false; }
    } refuser;
    grid->SetFocusRow(3);
    grid->SetInterface(&refuser);
    grid->OnChangePlaceKeyDown(VK_DOWN);
    EXPECT_EQ(grid->GetFocusRow(), 3);

    // This new grid has no interface that could refuse the key, so the missing fixed column alone
    // must stop it.
    Make(604, 404, 12, 6, 1, 0);
    grid->SetFocusRow(3);
    grid->OnChangePlaceKeyDown(VK_DOWN);
    EXPECT_EQ(grid->GetFocusRow(), 3);
}

TEST_F(GridInput, ArrowKeyThroughTheGridSelectsTheNewRowAlone) {
    Click(3, 2);
    // Sent as a real key event to the widget, where the other tests call OnChangePlaceKeyDown
    // directly; this way the selection follows the focus.
    QTest::keyClick(grid, Qt::Key_Down);
    EXPECT_EQ(grid->GetFocusRow(), 4);
    QList<int> rows;
    grid->GetRowSelect(rows);
    EXPECT_EQ(rows, (QList<int>{4}));
}

TEST_F(GridInput, MovingDownPastTheLastShownRowScrolls) {
    Make(604, 4 + 6 * RowHeight(), 30, 6, 1, 1);
    Show();
    Click(3, 2);
    // Asked for rather than computed from the six rows of height: the vertical bar narrows the 600
    // pixels the columns need, so a horizontal bar comes too and takes height from the rows.
    const int bottom = grid->GetVisibleWholeBottomRow();
    grid->SetFocusRow(bottom);
    grid->OnChangePlaceKeyDown(VK_DOWN);
    EXPECT_EQ(grid->GetTopRow(), 2);
    // The bar counts from the first scrollable row, so value 0 means top row 1 and value 1 means
    // top row 2.
    EXPECT_EQ(grid->VScrollBar()->value(), 1);
}

// Column borders.

class GridBorder : public GridFixture {
protected:
    // Hovers one pixel inside the right border of the header cell, then presses, moves and
    // releases. The hover has to come first, as it makes the grid pick the column to resize.
    void Drag(int col, int dx) {
        const CRect rc = grid->GetCellRect(0, col);
        const QPoint from(rc.right - 1, rc.top + 3);
        QMouseEvent hover(QEvent::MouseMove, from, grid->mapToGlobal(from), Qt::NoButton,
                          Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(grid, &hover);
        // Leaves just this helper on failure; the calling test still goes on to compare the width.
        ASSERT_EQ(grid->GetResizeCol(), col);
        QTest::mousePress(grid, Qt::LeftButton, {}, from);
        const QPoint to(from.x() + dx, from.y());
        QMouseEvent move(QEvent::MouseMove, to, grid->mapToGlobal(to), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(grid, &move);
        QTest::mouseRelease(grid, Qt::LeftButton, {}, to);
    }
};

// Columns start 100 wide. Dragging by -300 would give -200, which is held at 5 for column 0 and at
// 4 for the other one; 30 to the right gives 130. The grid is made anew per case, so no width
// carries over.
TEST_F(GridBorder, DraggedBordersKeepAMinimumWidth) {
    struct Case {
        const char* name;
        int fixCols, col, dx, width;
    } cases[] = {
        {"column 0 far left", 0, 0, -300, 5},
        {"another column far left", 1, 2, -300, 4},
        {"wider by 30", 1, 2, 30, 130},
        {"press and release without moving", 1, 2, 0, 100},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Make(604, 204, 4, 4, 1, c.fixCols);
        grid->SetAllowAdjustColWidth(true);
        Show();
        Drag(c.col, c.dx);
        EXPECT_EQ(grid->GetColWidth(c.col), c.width);
    }
}

// Text links.

TEST_F(GridInput, LinkStatesFollowHoverPressAndRelease) {
    grid->SetCellValue(4, 2, "link");
    // Left alignment puts the short word at the cell's left edge, so 4 pixels in is on the text
    // and 5 pixels from the right edge is off it.
    grid->SetCellHorAlignment(4, 2, 1);
    grid->SetCellTextLink(4, 2, true);
    const CRect rc = grid->GetCellRect(4, 2);
    const QPoint onText(rc.left + 4, (rc.top + rc.bottom) / 2);
    const QPoint off(rc.right - 5, (rc.top + rc.bottom) / 2);
    auto move = [&](QPoint p, Qt::MouseButtons buttons) {
        QMouseEvent e(QEvent::MouseMove, p, grid->mapToGlobal(p), Qt::NoButton, buttons,
                      Qt::NoModifier);
        QApplication::sendEvent(grid, &e);
    };
    move(onText, Qt::NoButton);
    // The states seen here are 0 for no link, 1 for hovering, 2 for pressed on the text and 3 for
    // pressed but moved off it.
    EXPECT_EQ(grid->GetLinkState(), 1);
    QTest::mousePress(grid, Qt::LeftButton, {}, onText);
    EXPECT_EQ(grid->GetLinkState(), 2);
    EXPECT_EQ(grid->GetFocusRow(), -1); // a link press selects nothing
    move(off, Qt::LeftButton);
    EXPECT_EQ(grid->GetLinkState(), 3);
    move(onText, Qt::LeftButton);
    EXPECT_EQ(grid->GetLinkState(), 2);
    rec.calls.clear();
    QTest::mouseRelease(grid, Qt::LeftButton, {}, onText);
    // Leaving the text and coming back before the release still counts as a click, and the focus
    // callbacks stay out of it.
    EXPECT_EQ(rec.calls, (QStringList{"link 4,2"}));

    // Released away from the text: nothing.
    move(onText, Qt::NoButton);
    QTest::mousePress(grid, Qt::LeftButton, {}, onText);
    move(off, Qt::LeftButton);
    rec.calls.clear();
    QTest::mouseRelease(grid, Qt::LeftButton, {}, off);
    EXPECT_TRUE(rec.calls.isEmpty());
    EXPECT_EQ(grid->GetLinkState(), 0);
}

} // namespace
