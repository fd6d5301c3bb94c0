// The older control's clicks, tools, drags, cursors and painting.
#include "sketchpad/legacy/CSketchpadCtrl.h"
#include "sketchpad/legacy/SKCursors.h"
#include "sketchpad/legacy/SKObjects.h"

#include "sketchpad/current/tests/MouseEvents.h"
#include <QApplication>
#include <QFontMetrics>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <functional>

#include <QTest>
#include <gtest/gtest.h>

namespace {

// Makes the protected Tracker public, so that the tests can read the whole selection and not just
// its first object.
struct Ctrl : CSketchpadCtrl {
    using CSketchpadCtrl::Tracker;
};

// Drives a shown control with mouse events, so the tests pass through the event handlers and not
// straight into the OnLButton methods. The window is 400 by 300 and every point clicked lies
// inside it. Each test gets a new control, with editing off and edit mode 0.
class LegacyCtrlTest : public ::testing::Test {
protected:
    void SetUp() override {
        ctrl.resize(400, 300);
        ctrl.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&ctrl));
    }
    void Hover(QPoint p) { mouse::Hover(&ctrl, p); }
    void Press(QPoint p, Qt::KeyboardModifiers mods = {}) { mouse::Press(&ctrl, p, mods); }
    void Release(QPoint p) { mouse::Release(&ctrl, p); }
    void DragTo(QPoint p) { mouse::DragTo(&ctrl, p); }
    // Hovers first, as a real pointer would: the move sets the hit type and m_ptCurrent, which the
    // press itself leaves alone.
    void Click(QPoint p, Qt::KeyboardModifiers mods = {}) {
        Hover(p);
        Press(p, mods);
        Release(p);
    }
    // There is no hover before the press, so a hit type left by an earlier Click or Hover still
    // applies when the drag starts.
    void Drag(QPoint a, QPoint b) {
        Press(a);
        DragTo(b);
        Release(b);
    }
    QList<POSITION> Selected() const { return ctrl.Tracker().Positions(); }
    static SkpRect Frame(POSITION pos) {
        SkpRect rc;
        pos->obj->GetRectFrame(rc);
        return rc;
    }

    Ctrl ctrl;
};

TEST_F(LegacyCtrlTest, CtrlSelectionKeepsTheFirstSelectedAsTheFocus) {
    const POSITION a = ctrl.NewGrid(SkpRect(0, 0, 40, 40), 0);
    const POSITION b = ctrl.NewGrid(SkpRect(100, 0, 140, 40), 0);
    ctrl.SetEdit(true);
    Click(QPoint(10, 10), Qt::ControlModifier);
    Click(QPoint(110, 10), Qt::ControlModifier);
    // The third click hits an object that is already selected; with Ctrl nothing is cleared before
    // it is added again.
    Click(QPoint(10, 10), Qt::ControlModifier);
    EXPECT_EQ(Selected(), (QList<POSITION>{a, b})) << "a re-added one keeps its place";
    EXPECT_EQ(ctrl.GetFocusObj(), a);
    Click(QPoint(110, 10));
    EXPECT_EQ(Selected(), QList<POSITION>{b});
    // Empty ground clears the selection, so no focus object is left.
    Click(QPoint(300, 200));
    EXPECT_EQ(ctrl.GetFocusObj(), nullptr);
}

TEST_F(LegacyCtrlTest, ToolModesCreateAlsoOverAnObject) {
    const POSITION grid = ctrl.NewGrid(SkpRect(0, 0, 100, 100), 0);
    Click(QPoint(20, 20));
    EXPECT_EQ(ctrl.GetFocusObj(), grid) << "mode 0 selects";
    ctrl.SetEditMode(3);
    // The hit type is still that of the grid from the click in mode 0. As editing is off, the drag
    // below does not move the grid but reaches the line that updates m_ptCurrent, and so the
    // rectangle gets its far corner.
    Hover(QPoint(20, 20));
    Press(QPoint(20, 20));
    EXPECT_EQ(ctrl.GetDragState(), CSketchpadCtrl::DragRectangle);
    DragTo(QPoint(60, 70));
    Release(QPoint(60, 70));
    ASSERT_EQ(ctrl.GetObjCount(), 2);
    const POSITION made = ctrl.FindNextObj(grid);
    EXPECT_EQ(ctrl.GetObjType(made), SKP_OBJ_POLYGON);
    EXPECT_EQ(Frame(made), SkpRect(20, 20, 60, 70));
    EXPECT_EQ(Selected(), QList<POSITION>{made});
    EXPECT_EQ(ctrl.GetDragState(), CSketchpadCtrl::DragNone);
    ctrl.SetEditMode(4);
    // Dragged up and to the left, so the corners reach NewGrid in reverse order and are normalized
    // there.
    Drag(QPoint(200, 200), QPoint(150, 150));
    EXPECT_EQ(ctrl.GetObjType(ctrl.GetFocusObj()), SKP_OBJ_GRID) << "the mode stays";
}

TEST_F(LegacyCtrlTest, MarkedHoverMovesTheSelectionInAnyModeWithoutThreshold) {
    ctrl.SetEdit(true);
    const POSITION grid = ctrl.NewGrid(SkpRect(0, 0, 100, 100), 0);
    // Leaves three things behind for the drag: the grid selected, the hit type on an object, and
    // m_ptCurrent at (20, 20).
    Click(QPoint(20, 20));
    ctrl.SetEditMode(3);
    Press(QPoint(300, 200));
    // The move shifts the grid by (3, 1) and sets m_ptDown to (303, 201), but returns before
    // m_ptCurrent is updated. The release therefore spans (303, 201) to (20, 20).
    DragTo(QPoint(303, 201));
    EXPECT_EQ(Frame(grid), SkpRect(3, 1, 103, 101));
    Release(QPoint(303, 201));
    ASSERT_EQ(ctrl.GetObjCount(), 2);
    EXPECT_EQ(Frame(ctrl.GetFocusObj()), SkpRect(20, 20, 303, 201))
        << "from the last drag point to the last hover: the outline did not follow";
}

TEST_F(LegacyCtrlTest, OtherModesNeitherSelectNorCreateAndHideThePointer) {
    const POSITION grid = ctrl.NewGrid(SkpRect(0, 0, 100, 100), 0);
    // Mode 7 is unknown to DragStateOf, so the state stays DragNone through the press and the
    // release returns at once.
    ctrl.SetEditMode(7);
    Hover(QPoint(200, 200));
    EXPECT_EQ(ctrl.cursor().shape(), Qt::BlankCursor);
    Click(QPoint(20, 20));
    Drag(QPoint(200, 200), QPoint(250, 250));
    EXPECT_EQ(ctrl.GetObjCount(), 1);
    EXPECT_EQ(ctrl.GetFocusObj(), nullptr);
    (void)grid;
}

TEST_F(LegacyCtrlTest, LineToolJoinsAndClosesIntoAPolygon) {
    ctrl.SetEditMode(2);
    Drag(QPoint(100, 100), QPoint(200, 100));
    // Starts one pixel off the first line's end in x and y and is still joined to it, which makes
    // three vertices instead of four.
    Drag(QPoint(201, 101), QPoint(200, 200));
    ASSERT_EQ(ctrl.GetObjCount(), 1);
    EXPECT_EQ(static_cast<SKLineObj*>(ctrl.GetFirstObj()->obj)->GetVertexCount(), 3);
    // Runs from the open end to one pixel beside the first vertex, which closes the outline and
    // leaves a polygon in place of the line.
    Drag(QPoint(200, 200), QPoint(101, 100));
    ASSERT_EQ(ctrl.GetObjCount(), 1);
    const POSITION pos = ctrl.GetFirstObj();
    EXPECT_EQ(ctrl.GetObjType(pos), SKP_OBJ_POLYGON);
    EXPECT_EQ(Selected(), QList<POSITION>{pos});
}

TEST_F(LegacyCtrlTest, TextBoxLeftEmptyIsRemovedAndTypedTextKept) {
    ctrl.SetEditMode(1);
    // A drag of 5 by 5 pixels is widened to a box 50 wide, and one text line plus 8 high.
    Drag(QPoint(50, 50), QPoint(55, 55));
    ASSERT_EQ(ctrl.GetObjCount(), 1);
    const int line = QFontMetrics(ctrl.font()).height();
    EXPECT_EQ(Frame(ctrl.GetFirstObj()), SkpRect(50, 50, 100, 50 + line + 8));
    ASSERT_TRUE(ctrl.GetEditWindow());
    // Back to mode 0 first, since a click in mode 1 would create another text box. The press then
    // ends the edit, and the empty object goes.
    ctrl.SetEditMode(0);
    Click(QPoint(300, 250));
    EXPECT_EQ(ctrl.GetObjCount(), 0);
    ctrl.SetEditMode(1);
    Drag(QPoint(50, 50), QPoint(150, 80));
    // A character outside ASCII shows that the text reaches the object unchanged.
    ctrl.GetEditWindow()->insert(QStringLiteral("门"));
    ctrl.SetEditMode(0);
    Click(QPoint(300, 250));
    ASSERT_EQ(ctrl.GetObjCount(), 1);
    QString text;
    static_cast<SKTextObj*>(ctrl.GetFirstObj()->obj)->GetText(text);
    EXPECT_EQ(text, QStringLiteral("门"));
}

TEST_F(LegacyCtrlTest, CursorResourcesAndTheirHotSpots) {
    const std::pair<int, QPoint> cases[] = {{IDC_SK_OBJECT, {0, 0}},    {IDC_SK_ROTATE, {15, 14}},
                                            {IDC_SK_TEXT, {7, 7}},      {IDC_SK_LINE, {7, 7}},
                                            {IDC_SK_RECTANGLE, {7, 7}}, {IDC_SK_GRID, {7, 7}}};
    for (const auto& [id, hot] : cases) {
        const QCursor cursor = SkLoadCursor(id);
        EXPECT_EQ(cursor.shape(), Qt::BitmapCursor) << id;
        EXPECT_EQ(cursor.hotSpot(), hot) << id;
        EXPECT_EQ(cursor.pixmap().size(), QSize(32, 32)) << id;
    }
    ctrl.NewGrid(SkpRect(0, 0, 100, 100), 0);
    Hover(QPoint(20, 20));
    EXPECT_EQ(ctrl.cursor().hotSpot(), QPoint(0, 0)) << "30000 also without editing";
    // The hit type from the hover at (20, 20) stays, and SetCursor looks at it before the tool, so
    // the object cursor still shows over empty ground. Only the next hover in mode 0 clears it.
    ctrl.SetEditMode(2);
    Hover(QPoint(200, 200));
    EXPECT_EQ(ctrl.cursor().hotSpot(), QPoint(0, 0)) << "no hover test outside mode 0";
    ctrl.SetEditMode(0);
    Hover(QPoint(200, 200));
    EXPECT_EQ(ctrl.cursor().shape(), Qt::ArrowCursor);
    ctrl.SetEditMode(2);
    Hover(QPoint(210, 200));
    EXPECT_EQ(ctrl.cursor().hotSpot(), QPoint(7, 7));
}

TEST_F(LegacyCtrlTest, PaintsPolygonFillCentreAndGridDividers) {
    // The centre lies at (30, 30.5), and its y is rounded to 31.
    ctrl.AddRectangle(SkpRect(10, 10, 50, 51), 0);
    // The checked lines fit five columns of 20 and two rows of 20. The point (130, 110) lies
    // between them, where a cell fill would show.
    ctrl.NewGrid(SkpRect(100, 100, 200, 140), 0);
    const QImage shot = ctrl.grab().toImage();
    EXPECT_EQ(shot.pixelColor(20, 20), QColor(232, 238, 247));
    EXPECT_EQ(shot.pixelColor(30, 31), QColor(255, 0, 0)) << "30.5 rounds up in this build";
    EXPECT_EQ(shot.pixelColor(120, 110), QColor(Qt::black)) << "first of four column lines";
    EXPECT_EQ(shot.pixelColor(130, 120), QColor(Qt::black)) << "the row line";
    EXPECT_EQ(shot.pixelColor(130, 110), QColor(Qt::white)) << "no cell fill";
}

// Objects drawn into an image shifted 40 pixels right, so that negative x shows: x = -12.4
// is pixel -12 in this build (28 in the image), where the newer rounding gives -11.
QImage DrawnShifted(const std::function<void(QPainter&)>& draw) {
    QImage image(120, 80, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    // The objects round their own coordinates before the painter adds the 40, so the shift does
    // not change the rounding under test.
    painter.translate(40, 0);
    draw(painter);
    return image;
}

TEST_F(LegacyCtrlTest, HandlesAndLinesAtNegativeCoordinatesRoundTheOlderWay) {
    // For -12.4 the tenths digit comes out as -4, which is not 5 or more, so the value is just
    // truncated to -12.
    const POSITION pos = ctrl.AddRectangle(SkpRect(-12.4, 20, 30, 60), 0);
    const QImage handles = DrawnShifted([&](QPainter& p) {
        pos->obj->Draw(&p, QPoint());
        pos->obj->DrawAdjustBlock(&p, SkpPoint());
    });
    // At y 50 the edge is clear of the handles at 40 and 60, so the pixel belongs to the outline
    // itself.
    EXPECT_EQ(handles.pixelColor(28, 50), QColor(Qt::black)) << "the outline's left edge";
    // The handles reach 3 pixels from their point: 28 - 3 gives x 25, and 20 - 3 gives y 17. The
    // edge handle sits halfway between 20 and 60.
    const std::pair<QPoint, const char*> handlePixels[] = {
        {QPoint(25, 20), "left tip of the vertex handle at (-12, 20)"},
        {QPoint(28, 17), "top tip of the vertex handle"},
        {QPoint(25, 40), "left side of the edge handle at (-12, 40)"},
    };
    for (const auto& [at, what] : handlePixels)
        EXPECT_NE(handles.pixelColor(at), QColor(Qt::white)) << what;

    // Drawn without a control: the rounding is set by the object's own constructor.
    SKLineObj line(1);
    line.AddTailPoint(SkpPoint(-12.4, 30));
    line.AddTailPoint(SkpPoint(20, 30));
    const QImage drawn = DrawnShifted([&](QPainter& p) { line.Draw(&p, QPoint()); });
    EXPECT_EQ(drawn.pixelColor(28, 30), QColor(Qt::black)) << "the line starts at x -12";
}

TEST_F(LegacyCtrlTest, ResetContentDeletesEverythingAndStartsIdsAgain) {
    ctrl.NewGrid(SkpRect(0, 0, 10, 10), 0);
    ctrl.AddRectangle(SkpRect(0, 0, 10, 10), 0);
    ctrl.ResetContent();
    EXPECT_EQ(ctrl.GetObjCount(), 0);
    // Two IDs were taken before the reset, so a counter that ran on would give 3 here.
    EXPECT_EQ(ctrl.GetObjID(ctrl.NewGrid(SkpRect(0, 0, 10, 10), 0)), 1);
}

} // namespace
