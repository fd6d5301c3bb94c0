// Clicks, drags, create tools, the in-place edit and the arrow keys of the control.
#include "sketchpad/current/BSkpPolygonObj.h"
#include "sketchpad/current/BSkpTextObj.h"
#include "sketchpad/current/FoldLineObj.h"
#include "sketchpad/current/tests/ControlFixture.h"

#include <QFontMetrics>
#include <QLineEdit>

namespace {

using InputTest = ControlTest;

SkpRect Frame(POSITION pos) {
    SkpRect rc;
    pos->obj->GetRectFrame(rc);
    return rc;
}

QList<POSITION> Selected(const BSketchpadCtrl& ctrl) {
    QList<POSITION> list;
    ctrl.GetSelectObjs(list);
    return list;
}

// Both first drags end exactly 10 pixels from the press, one in x and one in y, and must leave the
// object alone. At 131 the distance is 11, and the left edge jumps from 100 to 111, not to 101:
// the threshold delays the move but is not subtracted from it.
TEST_F(InputTest, DragMovesTheSelectionOnlyPastTenPixels) {
    ctrl.SetEdit(true);
    const POSITION pos = Grid(SkpRect(100, 100, 200, 150));
    Hover(QPoint(120, 120));
    Press(QPoint(120, 120));
    DragTo(QPoint(130, 120));
    DragTo(QPoint(120, 130));
    EXPECT_EQ(Frame(pos), SkpRect(100, 100, 200, 150));
    DragTo(QPoint(131, 120));
    EXPECT_EQ(Frame(pos), SkpRect(111, 100, 211, 150)) << "the whole distance at once";
    // Once the drag has started the threshold no longer counts: this step of (2, 1) is applied at
    // once.
    DragTo(QPoint(133, 121));
    Release(QPoint(133, 121));
    EXPECT_EQ(Frame(pos), SkpRect(113, 101, 213, 151));
    using Move = std::pair<QPoint, QPoint>;
    // Each report starts where the one before ended, so a host can add up the steps. The two drags
    // under the threshold and the release report nothing.
    EXPECT_EQ(host.moved, (std::vector<Move>{{{120, 120}, {131, 120}}, {{131, 120}, {133, 121}}}));
}

// Editing is off until SetEdit(true), so this test runs with the control's initial setting.
TEST_F(InputTest, DragWithoutEditingMovesNothing) {
    const POSITION pos = Grid(SkpRect(100, 100, 200, 150));
    Hover(QPoint(120, 120));
    Press(QPoint(120, 120));
    DragTo(QPoint(160, 140));
    Release(QPoint(160, 140));
    EXPECT_EQ(Frame(pos), SkpRect(100, 100, 200, 150));
    EXPECT_EQ(ctrl.GetFocusObj(), pos) << "the click still selects";
}

TEST_F(InputTest, ClickSelectionRules) {
    const POSITION a = Grid(SkpRect(0, 0, 40, 40));
    const POSITION b = Grid(SkpRect(100, 0, 140, 40));
    const POSITION c = Grid(SkpRect(200, 0, 240, 40));
    ctrl.SetEdit(true);
    Click(QPoint(10, 10));
    Click(QPoint(110, 10), Qt::ControlModifier);
    Click(QPoint(210, 10), Qt::ControlModifier);
    EXPECT_EQ(Selected(ctrl), (QList<POSITION>{a, b, c}));
    // b is already selected, so a plain click keeps a and c. It still moves b to the end of the
    // list, and the last entry is the focus.
    Click(QPoint(110, 10));
    EXPECT_EQ(Selected(ctrl), (QList<POSITION>{a, c, b})) << "a selected object keeps the rest";
    EXPECT_EQ(ctrl.GetFocusObj(), b);
    ctrl.NullSelectObj();
    Click(QPoint(10, 10));
    Click(QPoint(110, 10));
    EXPECT_EQ(Selected(ctrl), (QList<POSITION>{b})) << "without Ctrl an unselected one alone";
    ctrl.SetEdit(false);
    Click(QPoint(210, 10), Qt::ControlModifier);
    EXPECT_EQ(Selected(ctrl), (QList<POSITION>{c})) << "Ctrl needs editing";
    Click(QPoint(400, 300));
    EXPECT_TRUE(Selected(ctrl).isEmpty());
    // The three first clicks give a, b, c and the click on the selected b gives b again.
    // NullSelectObj adds no entry; then come a and b, c with editing off, and null for the click
    // on empty ground.
    EXPECT_EQ(host.focus, (std::vector<POSITION>{a, b, c, b, a, b, c, nullptr}));
}

// The tool's type and the type of the object it makes can differ: the line tool makes a fold line,
// the rectangle tool a polygon.
struct ToolCase {
    const char* name;
    short type;
    short madeType;
};

TEST_F(InputTest, EachCreateToolMakesItsObjectAndStaysArmed) {
    const ToolCase cases[] = {{"line", SKP_OBJ_LINE, SKP_OBJ_FOLDLINE},
                              {"rectangle", SKP_OBJ_RECTANGLE, SKP_OBJ_POLYGON},
                              {"grid", SKP_OBJ_GRID, SKP_OBJ_GRID}};
    for (const ToolCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Empties the control between cases, so that the count of 1 below belongs to this tool
        // alone.
        ctrl.ResetContent();
        ctrl.BeginCreateObjMode(c.type, 1);
        EXPECT_EQ(ctrl.GetCreateState(), BSketchpadCtrl::CreateArmed);
        Press(QPoint(240, 150));
        EXPECT_EQ(ctrl.GetCreateState(), BSketchpadCtrl::CreateDragging);
        DragTo(QPoint(200, 100));
        // Released far from the last move on purpose. The rectangle still ends at (200, 100), so
        // the release point is not used for the shape; the press at (240, 150) becomes the right
        // bottom corner because the drag ran up and left.
        Release(QPoint(10, 10));
        EXPECT_EQ(ctrl.GetCreateState(), BSketchpadCtrl::CreateArmed);
        ASSERT_EQ(ctrl.GetObjCount(), 1);
        const POSITION made = ctrl.GetFirstObj();
        EXPECT_EQ(ctrl.GetObjType(made), c.madeType);
        EXPECT_EQ(Selected(ctrl), QList<POSITION>{made});
        EXPECT_EQ(host.focus.back(), made);
        if (c.madeType != SKP_OBJ_FOLDLINE) {
            EXPECT_EQ(Frame(made), SkpRect(200, 100, 240, 150)) << "normalised, to the last move";
        }
    }
}

TEST_F(InputTest, CreateStateTable) {
    const POSITION obj = Grid(SkpRect(0, 0, 50, 50));
    ctrl.BeginCreateObjMode(SKP_OBJ_RECTANGLE, 3);
    Hover(QPoint(10, 10));
    Press(QPoint(10, 10));
    // With this tool a press on an existing object is a selection and starts no drag, so the state
    // does not go to CreateDragging.
    EXPECT_EQ(ctrl.GetCreateState(), BSketchpadCtrl::CreateArmed) << "over an object: selects";
    EXPECT_EQ(ctrl.GetFocusObj(), obj);
    Release(QPoint(10, 10));
    Hover(QPoint(200, 200));
    Press(QPoint(200, 200));
    DragTo(QPoint(250, 250));
    // Ending the mode drops the drag in progress, so the release that follows finds nothing to
    // finish.
    ctrl.EndCreateObjMode();
    Release(QPoint(250, 250));
    EXPECT_EQ(ctrl.GetCreateState(), BSketchpadCtrl::CreateOff);
    EXPECT_EQ(ctrl.GetObjCount(), 1) << "ended mid-drag: nothing made";
    ctrl.BeginCreateObjMode(0, 0);
    Press(QPoint(200, 200));
    Release(QPoint(250, 250));
    // The release does not take the state back to CreateArmed as it does for a tool that makes an
    // object; the next BeginCreateObjMode starts from this state.
    EXPECT_EQ(ctrl.GetCreateState(), BSketchpadCtrl::CreateDragging) << "type 0 makes nothing";
    ctrl.BeginCreateObjMode(55, 0);
    Press(QPoint(200, 200));
    Release(QPoint(250, 250));
    EXPECT_EQ(ctrl.GetObjCount(), 1);
    EXPECT_TRUE(Selected(ctrl).isEmpty()) << "an unknown type empties the selection";
}

TEST_F(InputTest, HostFactoryObjectOfACreateDragGetsItsRectangleAndTheNextId) {
    // The ID 99 is there to be overwritten: the object is the first in the control and must come
    // out with ID 1.
    auto* grid = new BSkpGridObj(99);
    host.factoryObj = grid;
    ctrl.BeginCreateObjMode(SKP_OBJ_GRID, 4);
    Press(QPoint(30, 40));
    DragTo(QPoint(90, 80));
    Release(QPoint(90, 80));
    ASSERT_EQ(ctrl.GetObjCount(), 1);
    EXPECT_EQ(ctrl.GetObjInter(ctrl.GetFirstObj()), grid);
    EXPECT_EQ(grid->GetID(), 1);
    EXPECT_EQ(Frame(ctrl.GetFirstObj()), SkpRect(30, 40, 90, 80));
    EXPECT_FALSE(grid->IsAutoDelete());
    // The object is not auto-delete, so the control only lets go of it here. It has to be out of
    // the control before the test deletes it.
    ctrl.ResetContent();
    delete grid;
}

// Each test starts with the line tool armed and one selected fold line, whose vertex 0 is (300,
// 300) and vertex 1 is (100, 100). The distances in the tests are measured from these two ends.
class LineToolTest : public ControlTest {
protected:
    void SetUp() override {
        ControlTest::SetUp();
        ctrl.SetEditMode(2);
        ctrl.BeginCreateObjMode(SKP_OBJ_LINE, 2);
        Line(QPoint(300, 300), QPoint(100, 100));
    }
    void Line(QPoint a, QPoint b) {
        Press(a);
        DragTo(b);
        Release(b);
    }
    // The cast is unchecked: use it only while the object is still a fold line, not after it has
    // closed into a polygon.
    FoldLineObj* Fold(POSITION pos) { return static_cast<FoldLineObj*>(pos->obj); }
};

TEST_F(LineToolTest, DragFromNearTheEndAppendsToTheSelectedFoldLine) {
    // The press is 2 and 1 pixels off the end (100, 100), so it joins there. The pressed point
    // itself is not stored: the line has 3 vertices, not 4.
    Line(QPoint(102, 101), QPoint(150, 100));
    ASSERT_EQ(ctrl.GetObjCount(), 1);
    FoldLineObj* fold = Fold(ctrl.GetFirstObj());
    ASSERT_EQ(fold->GetVertexCount(), 3);
    EXPECT_EQ(fold->GetVertex(2), SkpPoint(150, 100));
    EXPECT_EQ(fold->GetEdgeCount(), 2);
    // One pixel off the start (300, 300) in each direction. The new point goes in at index 0 and
    // the old vertices move up by one.
    Line(QPoint(301, 299), QPoint(320, 330));
    EXPECT_EQ(fold->GetVertex(0), SkpPoint(320, 330)) << "near the start: a new head";
}

// Together with the press 2 pixels away in the append test this pins the limit: 2 joins, 3 does
// not. The new line begins at the pressed point, not at the old end.
TEST_F(LineToolTest, ThreePixelsAwayStartsANewFoldLine) {
    Line(QPoint(103, 100), QPoint(150, 100));
    EXPECT_EQ(ctrl.GetObjCount(), 2);
    EXPECT_EQ(Fold(ctrl.GetFocusObj())->GetVertex(0), SkpPoint(103, 100));
}

TEST_F(LineToolTest, PressAndReleaseInPlaceMakeTwoEqualVertices) {
    ctrl.NullSelectObj();
    Line(QPoint(50, 50), QPoint(50, 50));
    FoldLineObj* fold = Fold(ctrl.GetFocusObj());
    ASSERT_EQ(fold->GetVertexCount(), 2);
    // A drag of no length is not refused and the repeated point is not dropped.
    EXPECT_EQ(fold->GetVertex(0), fold->GetVertex(1));
}

TEST_F(LineToolTest, MeetingTheOtherEndClosesIntoAPolygon) {
    Line(QPoint(100, 100), QPoint(100, 300));
    // Starts one pixel off the last vertex (100, 300) and ends one pixel off the first, (300,
    // 300). Meeting the first vertex adds no fourth one: the three vertices get a third edge
    // instead, and the fold line gives way to a polygon.
    Line(QPoint(101, 301), QPoint(299, 301));
    ASSERT_EQ(ctrl.GetObjCount(), 1);
    const POSITION pos = ctrl.GetFirstObj();
    ASSERT_EQ(ctrl.GetObjType(pos), SKP_OBJ_POLYGON);
    auto* polygon = static_cast<BSkpPolygonObj*>(pos->obj);
    EXPECT_EQ(polygon->GetVertexCount(), 3);
    EXPECT_EQ(polygon->GetEdgeCount(), 3);
    EXPECT_TRUE(polygon->IsAutoDelete());
    EXPECT_EQ(Selected(ctrl), QList<POSITION>{pos});
    EXPECT_EQ(host.focus.back(), pos);
}

TEST_F(LineToolTest, InSelectionModeAPressOnTheEndSelectsInstead) {
    // Mode 0 differs from the mode 2 of the set-up: the same end point that would extend the line
    // now only selects the object, and the tool stays armed.
    ctrl.SetEditMode(0);
    ctrl.NullSelectObj();
    Hover(QPoint(100, 100));
    Press(QPoint(100, 100));
    EXPECT_EQ(ctrl.GetCreateState(), BSketchpadCtrl::CreateArmed);
    EXPECT_EQ(ctrl.GetFocusObj(), ctrl.GetFirstObj());
}

TEST_F(InputTest, TextBoxLeftEmptyIsRemovedAgain) {
    ctrl.BeginCreateObjMode(SKP_OBJ_TEXT, 1);
    Press(QPoint(50, 50));
    // A drag of 5 by 5 is smaller than a text box may be, so the minimum decides the size: 50
    // wide, and one line of the control's font plus 8 high.
    DragTo(QPoint(55, 55));
    Release(QPoint(55, 55));
    ASSERT_EQ(ctrl.GetObjCount(), 1);
    const POSITION pos = ctrl.GetFirstObj();
    const int line = QFontMetrics(ctrl.font()).height();
    EXPECT_EQ(Frame(pos), SkpRect(50, 50, 100, 50 + line + 8));
    QLineEdit* edit = ctrl.GetEditWindow();
    ASSERT_TRUE(edit);
    // QRect takes width and height, where SkpRect takes right and bottom. The edit sits 2 inside
    // the box on each side: 50 - 4 = 46 wide and line + 8 - 4 = line + 4 high.
    EXPECT_EQ(edit->geometry(), QRect(52, 52, 46, line + 4));
    // Without this the tool would stay armed and the click on empty ground would start another
    // text box.
    ctrl.EndCreateObjMode();
    Click(QPoint(300, 300));
    EXPECT_EQ(ctrl.GetObjCount(), 0);
    EXPECT_EQ(ctrl.GetEditWindow(), nullptr);
    // Removing the empty box adds no entry of its own beyond the null.
    EXPECT_EQ(host.focus, (std::vector<POSITION>{pos, nullptr}));
}

TEST_F(InputTest, TextTypedInPlaceIsReportedAndTakenWhenTheEditEnds) {
    ctrl.BeginCreateObjMode(SKP_OBJ_TEXT, 1);
    Press(QPoint(50, 50));
    DragTo(QPoint(150, 90));
    Release(QPoint(150, 90));
    const POSITION pos = ctrl.GetFirstObj();
    QTest::keyClicks(ctrl.GetEditWindow(), QStringLiteral("ab"));
    // Each keystroke reports the whole text so far, not the added letter, while the object's own
    // text stays empty until the edit ends.
    EXPECT_EQ(host.texts, (std::vector<QString>{"a", "ab"}));
    QString text;
    static_cast<BSkpTextObj*>(pos->obj)->GetText(text);
    EXPECT_TRUE(text.isEmpty());
    QTest::keyClick(ctrl.GetEditWindow(), Qt::Key_Right);
    EXPECT_EQ(Frame(pos), SkpRect(51, 50, 151, 90)) << "arrows move the object during the edit";
    ctrl.EndCreateObjMode();
    // The click on empty ground ends the edit and stores its text. As the text is not empty, the
    // object stays.
    Click(QPoint(400, 300));
    static_cast<BSkpTextObj*>(pos->obj)->GetText(text);
    EXPECT_EQ(text, QStringLiteral("ab"));
    EXPECT_EQ(ctrl.GetObjCount(), 1);
}

TEST_F(InputTest, ArrowKeysMoveTheSelectionByOneUnit) {
    const POSITION pos = Grid(SkpRect(10, 10, 20, 20));
    // Built by hand and passed straight in, because the return value is what is checked here.
    QKeyEvent unselected(QEvent::KeyPress, Qt::Key_Left, Qt::NoModifier);
    EXPECT_FALSE(ctrl.PreTranslateKeyDown(&unselected)) << "nothing selected: not handled";
    ctrl.SelectObjs({pos});
    // One left and three right give +2 in x, two up and one down give -1 in y, so (10, 10) becomes
    // (12, 9). Unlike a drag, this works with editing off.
    for (Qt::Key key : {Qt::Key_Left, Qt::Key_Up, Qt::Key_Up, Qt::Key_Right, Qt::Key_Right,
                        Qt::Key_Right, Qt::Key_Down})
        QTest::keyClick(&ctrl, key);
    EXPECT_EQ(Frame(pos), SkpRect(12, 9, 22, 19));
    SkpRect frame;
    ctrl.GetSelectObjsRect(frame);
    EXPECT_EQ(frame, SkpRect(12, 9, 22, 19));
    // Arrow keys move the objects without OnSelObjsMoved; only drags report through it.
    EXPECT_EQ(std::count(host.calls.begin(), host.calls.end(), "moved"), 0);
}

// Each cursor is read after a hover to a new point, so no check relies on a change of mode alone
// updating it.
TEST_F(InputTest, CursorOverObjectsAndWhileAToolIsArmed) {
    Grid(SkpRect(0, 0, 50, 50));
    Hover(QPoint(10, 10));
    EXPECT_EQ(Cursor(), Qt::ArrowCursor) << "the grid's own cursor without editing";
    ctrl.SetEdit(true);
    Hover(QPoint(11, 11));
    EXPECT_EQ(Cursor(), Qt::SizeAllCursor) << "the move cursor";
    Hover(QPoint(200, 200));
    EXPECT_EQ(Cursor(), Qt::ArrowCursor);
    ctrl.BeginCreateObjMode(SKP_OBJ_GRID, 4);
    Hover(QPoint(201, 200));
    EXPECT_EQ(Cursor(), Qt::CrossCursor);
    ctrl.BeginCreateObjMode(SKP_OBJ_GRID, 7); // a kind without a cursor
    Hover(QPoint(202, 200));
    EXPECT_EQ(Cursor(), Qt::BlankCursor);
}

} // namespace
