// The grid with its real editor container: texts between cells and editors, key routing
// out of the editors, and the editor kinds by column type.
#include "controls/grid/GridDateSpin.h"
#include "controls/grid/GridDropList.h"
#include "controls/grid/GridEditContainer.h"
#include "controls/grid/GridFilterEdit.h"
#include "controls/grid/tests/GridFixture.h"
#include "controls/grid/tests/QStringPrint.h"

#include <QComboBox>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>

namespace {

// Sends real key, mouse and wheel events to a shown grid and compares cells, editors and reported
// events afterwards. The listener counts user edits and keeps positions as points of column, then
// row. Build makes the window, grid and texts for a selection mode: 1 edits a whole row at once, 0
// a single cell. StartEditing then opens the editors and forgets the moves this caused, so a test
// sees just the changes it makes itself. Column types are set after Build, since the columns have
// to exist first.
struct Events : ICorvaneGrid {
    void OnGridUpdateEdit(int) override { ++updates; }
    void OnGridChangeSel(int, int r, int c) override { changes.append(QPoint(c, r)); }
    void OnGridButtonClick(int, int r, int c) override { buttons.append(QPoint(c, r)); }
    int updates = 0;
    QList<QPoint> changes, buttons;
};

class GridVess : public GridFixture {
protected:
    // The texts come last because the cells exist only after the column and row counts are set.
    // The window owns the grid as its child, so the plain grid pointer is good for as long as the
    // window lives.
    void Build(short mode, int rows = 6, int cols = 4) {
        window = std::make_unique<QWidget>();
        window->resize(640, 440);
        grid = new CCorvaneGrid(window.get());
        grid->setGeometry(10, 10, 604, 4 + 8 * RowHeight());
        grid->CreateData();
        grid->SetInterface(&events);
        grid->SetSelectMode(mode);
        grid->SetCols(cols);
        grid->SetFixCols(1);
        grid->SetFixRows(1);
        grid->SetRows(rows);
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < cols; ++c)
                grid->SetCellValue(r, c, QString("r%1c%2").arg(r).arg(c));
        window->show();
    }
    // The cast is unchecked: it relies on the grid having the real container and not a substitute.
    CGridEditVess* Vess() const { return static_cast<CGridEditVess*>(grid->GetEditVess()); }
    // Null for a column type without an editor. LineOf passes that null on, and also gives null
    // for an editor of another kind.
    QWidget* EditorOf(int col) const {
        IGridVessEditor* e = Vess()->Item(col)->Editor();
        return e ? e->Widget() : nullptr;
    }
    QLineEdit* LineOf(int col) const { return qobject_cast<QLineEdit*>(EditorOf(col)); }
    void StartEditing(int row, int col) {
        grid->SetFocusRow(row);
        grid->SetAllowEdit(true);
        grid->SetFocusCell(row, col);
        // The two focus calls above may report moves of their own, which would otherwise stand at
        // the head of the list.
        events.changes.clear();
    }

    Events events;
};

TEST_F(GridVess, RowModeWritesTheRowBackAndLoadsTheNextWithItsFocusValue) {
    Build(1);
    // A second text for the cell, shown in its editor while that cell has the focus and written
    // back apart from the normal text.
    grid->SetCellFocusValue(3, 2, "focus text");
    StartEditing(2, 1);
    EXPECT_EQ(LineOf(1)->text(), "r2c1");
    EXPECT_EQ(LineOf(3)->text(), "r2c3");
    LineOf(1)->setText("typed");
    QTest::keyClick(LineOf(1), Qt::Key_Down);
    EXPECT_EQ(grid->GetFocusRow(), 3);
    EXPECT_EQ(grid->GetCellValue(2, 1), "typed");
    EXPECT_EQ(LineOf(1)->text(), "r3c1");
    EXPECT_EQ(LineOf(2)->text(), "r3c2"); // not the focus column: its own text
    // Clicking into the focus-value cell's editor shows the focus value there.
    QTest::mouseClick(LineOf(2), Qt::LeftButton);
    EXPECT_EQ(grid->GetFocusCol(), 2);
    EXPECT_EQ(LineOf(2)->text(), "focus text");
    LineOf(2)->setText("new focus text");
    // Leaving the row stores the editor's text as the focus value, because that is what the editor
    // was showing.
    QTest::keyClick(LineOf(2), Qt::Key_Up);
    EXPECT_EQ(grid->GetCellFocusValue(3, 2), "new focus text");
    EXPECT_EQ(grid->GetCellValue(3, 2), "r3c2"); // the shown text stays
}

TEST_F(GridVess, CellModeShowsOneEditorAndTabMovesTheText) {
    Build(0);
    StartEditing(2, 1);
    const QRect shown = Vess()->Window()->geometry();
    // The editor starts at the cell's top left corner and is one pixel smaller each way: a column
    // 80 wide gets an editor 79 wide.
    EXPECT_EQ(CRect::FromQRect(shown),
              CRect::FromQRect(QRect(grid->GetCellRect(2, 1).ToQRect().topLeft(),
                                     QSize(grid->GetColWidth(1) - 1, grid->GetRowHeight(2) - 1))));
    LineOf(1)->setText("cell typed");
    QTest::keyClick(LineOf(1), Qt::Key_Tab);
    EXPECT_EQ(grid->GetFocusCol(), 2);
    EXPECT_EQ(grid->GetCellValue(2, 1), "cell typed");
    EXPECT_EQ(LineOf(2)->text(), "r2c2");
    EXPECT_EQ(LineOf(2)->selectedText(), "r2c2");
    // The point is column 1, row 2: the cell that Tab left, not the one it reached.
    EXPECT_EQ(events.changes, QList<QPoint>({QPoint(1, 2)}));
}

TEST_F(GridVess, OnlyTheUsersEditsRaiseUpdateEdit) {
    Build(1);
    StartEditing(2, 1);
    // A value set by the program reaches the open editor but must not count as an edit by the
    // user.
    grid->SetCellValue(2, 2, "program");
    EXPECT_EQ(LineOf(2)->text(), "program");
    EXPECT_EQ(events.updates, 0);
    QTest::keyClicks(LineOf(1), "ab");
    // One report for each typed character, so "ab" makes two.
    EXPECT_EQ(events.updates, 2);
    EXPECT_EQ(grid->GetCellValue(2, 1), "r2c1ab"); // read through the editor
}

TEST_F(GridVess, KeysLeaveAnEditorWhereItCannotUseThem) {
    Build(1);
    StartEditing(2, 1);
    QLineEdit* e = LineOf(1);
    // With the caret at 1 in "r2c1", Right has text to pass and stays inside. From the end, at 4,
    // the same key goes on to the next column.
    e->setCursorPosition(1);
    QTest::keyClick(e, Qt::Key_Right); // inside the text: the caret moves
    EXPECT_EQ(grid->GetFocusCol(), 1);
    EXPECT_EQ(e->cursorPosition(), 2);
    e->setCursorPosition(e->text().size());
    QTest::keyClick(e, Qt::Key_Right);
    EXPECT_EQ(grid->GetFocusCol(), 2);
    QTest::keyClick(LineOf(2), Qt::Key_Return);
    EXPECT_EQ(grid->GetFocusCol(), 3);
    QTest::keyClick(LineOf(3), Qt::Key_Return); // last column: the next row's first
    EXPECT_EQ(grid->GetFocusRow(), 3);
    EXPECT_EQ(grid->GetFocusCol(), 1);
    // Backwards from the first column after the fixed one: the row above, at its last column.
    QTest::keyClick(LineOf(1), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(grid->GetFocusRow(), 2);
    EXPECT_EQ(grid->GetFocusCol(), 3);
}

TEST_F(GridVess, ColumnsWithoutAnEditorKeepTheirCells) {
    Build(1);
    grid->SetColCtrlType(2, 4);
    EXPECT_EQ(EditorOf(2), nullptr);
    StartEditing(2, 1);
    // Row 2 is written back here. Column 2 has no editor to read from, so its cell must keep its
    // text instead of being emptied.
    QTest::keyClick(LineOf(1), Qt::Key_Down);
    EXPECT_EQ(grid->GetCellValue(2, 2), "r2c2");
    grid->SetCellValue(3, 2, "set");
    EXPECT_EQ(grid->GetCellValue(3, 2), "set");
}

TEST_F(GridVess, RebuildingEditorsWhileEditingKeepsTheFocusRow) {
    Build(1);
    StartEditing(2, 1);
    LineOf(3)->setText("typed before");
    // Editors are replaced from here on, so they are looked up again through LineOf instead of
    // being kept in a pointer.
    grid->SetColCtrlType(1, 7);
    EXPECT_EQ(LineOf(1)->text(), "r2c1");
    grid->SetFixCols(1);
    grid->SetCols(5);
    EXPECT_EQ(LineOf(1)->text(), "r2c1");
    QTest::keyClick(LineOf(1), Qt::Key_Down);
    EXPECT_EQ(grid->GetCellValue(2, 1), "r2c1");
    // Typed before the rebuilding and never stored by hand: the text has to come through all the
    // changes and reach row 2 on leaving it.
    EXPECT_EQ(grid->GetCellValue(2, 3), "typed before");
    EXPECT_EQ(grid->GetCellValue(2, 2), "r2c2");
}

TEST_F(GridVess, DropListOffersTheSplitItemsAndReportsOnlyNewChoices) {
    Build(1);
    grid->SetColCtrlType(2, 3);
    // The empty piece in the middle is an item, the one after the last separator is not: three
    // items in all.
    grid->SetColDropListValue(2, "A||B|");
    auto* list = qobject_cast<CGridDropList*>(EditorOf(2));
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->Combo()->count(), 3);
    EXPECT_EQ(list->Combo()->itemText(0), "A");
    EXPECT_EQ(list->Combo()->itemText(1), "");
    EXPECT_EQ(list->Combo()->itemText(2), "B");
    grid->SetCellValue(2, 2, "B");
    StartEditing(2, 2);
    EXPECT_EQ(list->Combo()->currentText(), "B");
    // Qt emits activated for a choice by the user and not for setCurrentIndex, so the tests emit
    // it by hand.
    list->Combo()->activated(2); // the same item again
    EXPECT_EQ(events.updates, 0);
    list->Combo()->setCurrentIndex(0);
    list->Combo()->activated(0);
    EXPECT_EQ(events.updates, 1);
    QTest::keyClick(list->Combo(), Qt::Key_Right);
    EXPECT_EQ(grid->GetFocusCol(), 3);
    EXPECT_EQ(grid->GetCellValue(2, 2), "A");
    EXPECT_TRUE(CGridDropList::SplitItems("").isEmpty());
}

TEST_F(GridVess, DropListItemsAreForRowModeOnly) {
    Build(0);
    grid->SetColCtrlType(2, 3);
    grid->SetColDropListValue(2, "A|B");
    EXPECT_EQ(qobject_cast<CGridDropList*>(EditorOf(2))->Combo()->count(), 0);
}

TEST_F(GridVess, ButtonCellReportsItsClickWithTheFocusCell) {
    Build(1);
    grid->SetColCtrlType(3, 6);
    StartEditing(2, 3);
    auto* button = EditorOf(3)->findChild<QToolButton*>();
    ASSERT_NE(button, nullptr);
    button->click();
    // Here the point is the cell that holds the button, column 3 in row 2.
    EXPECT_EQ(events.buttons, QList<QPoint>({QPoint(3, 2)}));
}

TEST_F(GridVess, DateColumnLeavesByLeftAtTheYearAndComesBackAtTheDay) {
    Build(1);
    grid->SetColCtrlType(2, 5);
    // February 2023 has 28 days, so the editor brings the 30 down to 28, and the grid then reads
    // the value from the editor.
    grid->SetCellValue(2, 2, "2023-02-30");
    StartEditing(2, 2);
    auto* spin = qobject_cast<CGridDateSpin*>(EditorOf(2));
    ASSERT_NE(spin, nullptr);
    EXPECT_EQ(grid->GetCellValue(2, 2), "2023-02-28");
    // The year is the leftmost section, so Left has nowhere to go inside the editor and moves to
    // column 1.
    spin->Edit()->FocusSection(grid::GridDateModel::Year);
    QTest::keyClick(spin->Edit(), Qt::Key_Left);
    EXPECT_EQ(grid->GetFocusCol(), 1);
    QTest::keyClick(LineOf(1), Qt::Key_Right, Qt::NoModifier);
    LineOf(1)->setCursorPosition(LineOf(1)->text().size());
    QTest::keyClick(LineOf(1), Qt::Key_Right);
    EXPECT_EQ(grid->GetFocusCol(), 2);
    EXPECT_EQ(spin->Edit()->Model().Current(), grid::GridDateModel::Year); // entered forward
    QTest::keyClick(spin->Edit(), Qt::Key_Up);
    EXPECT_EQ(grid->GetCellValue(2, 2), "2024-02-28");
    EXPECT_EQ(events.updates, 1);
    // A digit starts the year afresh: the 1 stands at the right of the four places, filled up with
    // blanks.
    QTest::keyClicks(spin->Edit(), "1");
    EXPECT_EQ(spin->Edit()->text(), "   1-02-28");
    EXPECT_EQ(events.updates, 2);
}

TEST_F(GridVess, WheelScrollsWholeStepsAndStaysInRange) {
    Build(1, 40);
    const int fix = grid->GetFixRows();
    // Qt counts 120 for one wheel step, so -240 is two steps down and -60 half a step.
    auto wheel = [&](int delta) {
        QWheelEvent e(QPointF(50, 50), grid->mapToGlobal(QPointF(50, 50)), QPoint(),
                      QPoint(0, delta), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(grid, &e);
    };
    wheel(-240);
    EXPECT_EQ(grid->GetTopRow(), fix + 2);
    // Half a step does not scroll yet but is remembered; the next half completes it.
    wheel(-60);
    EXPECT_EQ(grid->GetTopRow(), fix + 2);
    wheel(-60); // a touchpad's small steps add up
    EXPECT_EQ(grid->GetTopRow(), fix + 3);
    wheel(120 * 50);
    EXPECT_EQ(grid->GetTopRow(), fix);
    wheel(-120 * 500);
    EXPECT_EQ(grid->GetTopRow() - fix, grid->VScrollBar()->maximum());
}

} // namespace
