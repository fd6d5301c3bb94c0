/*
 * Checks how the grid keeps its cells and the in-place editors of the focus row in step. A fake
 * container stands in for the real editors: it stores a text per column and the last placement, so
 * a test types by writing into its map and sees what the grid loaded by reading it. The tests then
 * move the focus, scroll, remove rows or switch editing off, and check which row the typed text
 * ended up in.
 */
#include "controls/grid/tests/GridFixture.h"
#include "platform/VirtualKeys.h"

#include <QMap>
#include <QScrollBar>
#include <QTest>

using namespace platform;

namespace {

// A container that only keeps texts and the last placement.
class FakeVess : public IGridEditVess {
public:
    // The window is a child of the grid and is destroyed with it, so the fake does not delete it.
    void Create(CCorvaneGrid* g) override { window = new QWidget(g); }
    QWidget* Window() override { return window; }
    void ApplyFont(const QFont&) override {}
    // Rebuilding forgets the texts, so whatever a test finds afterwards was loaded again by the
    // grid.
    void RebuildItems() override { texts.clear(); }
    void RecreateItem(int) override {}
    void LayoutItems() override {}
    void Move(const CRect& row, const CRect& visible) override {
        rowRect = row;
        visibleRect = visible;
    }
    void SetItemReadOnly(int, bool) override {}
    bool GetItemText(int col, QString& text) const override {
        text = texts.value(col);
        return true;
    }
    void SetItemText(int col, const QString& text) override { texts[col] = text; }
    void FocusItem() override {}
    // An empty visible rectangle is how the grid hides the editors, and the fake takes its shown
    // state from that.
    bool IsShown() const override { return !visibleRect.IsRectEmpty(); }
    void Repaint() override {}

    QWidget* window = nullptr;
    QMap<int, QString> texts;
    CRect rowRect, visibleRect;
};

class GridEdit : public GridFixture {
protected:
    // Can be called again within a test: replacing the window destroys the old grid along with it.
    // Six rows are visible, the fixed one included, and each cell text names its row and column,
    // so a text in the wrong row shows at once.
    void Build(short mode, int rows = 10) {
        window = std::make_unique<QWidget>();
        window->resize(640, 440);
        grid = new CCorvaneGrid(window.get());
        auto fake = std::make_unique<FakeVess>();
        // The pointer is taken before ownership moves to the grid and is valid as long as the grid
        // keeps this container.
        vess = fake.get();
        grid->SetEditVess(std::move(fake));
        grid->setGeometry(10, 10, 604, 4 + 6 * RowHeight());
        grid->CreateData();
        grid->SetSelectMode(mode);
        grid->SetCols(4);
        grid->SetFixCols(1);
        grid->SetFixRows(1);
        grid->SetRows(rows);
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < 4; ++c)
                grid->SetCellValue(r, c, QString("r%1c%2").arg(r).arg(c));
    }
    FakeVess* vess = nullptr;
};

TEST_F(GridEdit, SwitchingOnLoadsAndPlacesTheEditorsOverTheFocusRow) {
    Build(1);
    grid->SetFocusRow(2);
    grid->SetAllowEdit(true);
    EXPECT_EQ(vess->texts.value(1), "r2c1");
    EXPECT_EQ(vess->texts.value(3), "r2c3");
    const CRect cell = grid->GetCellRect(2, 1);
    // The editors span the scrollable columns 1 to 3 of the focus row. One pixel less at the right
    // and bottom leaves the grid lines uncovered.
    EXPECT_EQ(vess->rowRect,
              CRect(cell.left, cell.top, grid->GetCellRect(2, 3).right - 1, cell.bottom - 1));
}

TEST_F(GridEdit, CellValuesAndEditorsStayInStep) {
    Build(1);
    grid->SetFocusRow(2);
    grid->SetAllowEdit(true);
    grid->SetCellValue(2, 2, "set by the program");
    EXPECT_EQ(vess->texts.value(2), "set by the program");
    vess->texts[3] = "typed";
    // Nothing was written back yet: for the focus row the grid reads the editor's text when asked
    // for a cell's value.
    EXPECT_EQ(grid->GetCellValue(2, 3), "typed");
    grid->SetCellFocusValue(2, 1, "focus value");
    vess->texts[1] = "typed over a focus value";
    EXPECT_EQ(grid->GetCellValue(2, 1), "r2c1"); // a focus-value cell keeps its shown text
}

TEST_F(GridEdit, ClickingAnotherRowWritesBackAndReloads) {
    Build(0);
    window->show();
    grid->SetFocusRow(2);
    grid->SetAllowEdit(true);
    vess->texts[1] = "typed";
    const CRect rc = grid->GetCellRect(3, 2);
    QTest::mouseClick(grid, Qt::LeftButton, {}, QPoint(rc.left + 5, rc.top + 5));
    // Moving the focus has to store row 2 before row 3 is loaded, or the typed text would be
    // overwritten in the editors.
    EXPECT_EQ(grid->GetCellValue(2, 1), "typed");
    EXPECT_EQ(vess->texts.value(2), "r3c2");
}

TEST_F(GridEdit, RowModeKeysMoveFocusValuesBetweenEditorAndCell) {
    Build(1);
    grid->SetFocusRow(2);
    grid->SetCellFocusValue(2, 2, "edit form");
    grid->SetAllowEdit(true);
    grid->OnVessChangeFocus(2, 2);
    EXPECT_EQ(vess->texts.value(2), "edit form");
    vess->texts[2] = "edited";
    grid->OnChangePlaceKeyDown(VK_DOWN);
    // What was typed over a focus value goes back to the focus value; the shown text r2c2 stays as
    // it was.
    EXPECT_EQ(grid->GetCellFocusValue(2, 2), "edited");
    EXPECT_EQ(grid->GetCellValue(2, 2), "r2c2");
}

TEST_F(GridEdit, SwitchingOffKeepsWhatWasTypedEvenWhenScrolledAway) {
    struct Case {
        const char* name;
        bool scrollAway;
    } cases[] = {{"focus in view", false}, {"focus scrolled out of view", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new grid for each case keeps the text typed in the first from satisfying the second.
        Build(1, 40);
        grid->SetFocusRow(2);
        grid->SetAllowEdit(true);
        vess->texts[1] = "typed";
        if (c.scrollAway)
            grid->OnVScroll(CCorvaneGrid::SB_THUMBTRACK, 20);
        grid->SetAllowEdit(false);
        EXPECT_EQ(grid->GetCellValue(2, 1), "typed");
        EXPECT_TRUE(vess->visibleRect.IsRectEmpty());
    }
}

TEST_F(GridEdit, ShrinkingRowsWithTheFocusOutOfViewNeverMovesRemovedTexts) {
    Build(1, 40);
    grid->SetFocusRow(39);
    grid->SetAllowEdit(true);
    EXPECT_EQ(vess->texts.value(1), "r39c1");
    grid->OnVScroll(CCorvaneGrid::SB_THUMBTRACK, 0); // focus row far below the view
    grid->SetRows(30);
    EXPECT_EQ(grid->GetFocusRow(), 29);
    grid->SetFocusRow(5); // writes the editors back into row 29
    // The editors were loaded from row 39, which is gone, while the focus has dropped to 29.
    // Leaving row 29 must write its own text back, not r39c1.
    EXPECT_EQ(grid->GetCellValue(29, 1), "r29c1");
}

TEST_F(GridEdit, RemovingARowAboveTheFocusKeepsTypedTextWithItsRow) {
    Build(1, 40);
    grid->SetFocusRow(30);
    grid->SetAllowEdit(true);
    vess->texts[1] = "typed";
    grid->RemoveRow(3); // the focus row number now shows the next row
    // Rows below the removed one move up by one: the edited row 30 becomes 29 and takes its typed
    // text along, while the old row 31 becomes 30 and must keep r31c1 when the focus leaves it.
    EXPECT_EQ(grid->GetCellValue(29, 1), "typed");
    grid->SetFocusRow(5);
    EXPECT_EQ(grid->GetCellValue(30, 1), "r31c1");
}

TEST_F(GridEdit, EditedRowGetsNoBackgroundFromTheGrid) {
    Build(1);
    grid->SetFocusRow(2);
    grid->SetCellBackColor(2, 2, RGB(255, 0, 0));
    grid->SetAllowEdit(true);
    const CRect rc = grid->GetCellRect(2, 2);
    // While the row is edited, the cell's red is not painted and the pixel is white; the colour
    // itself is kept and shows again once editing is off.
    EXPECT_EQ(PixelAt(Picture(), rc.left + 3, rc.top + 3), RGB(255, 255, 255));
    grid->SetAllowEdit(false);
    EXPECT_EQ(PixelAt(Picture(), rc.left + 3, rc.top + 3), RGB(255, 0, 0));
}

} // namespace
