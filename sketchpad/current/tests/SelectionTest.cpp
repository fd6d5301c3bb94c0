// The selection's handles, their cursors and the handle drags, driven through the control.
#include "sketchpad/current/BSkpPolygonObj.h"
#include "sketchpad/current/tests/ControlFixture.h"

#include <cmath>
#include <numbers>

namespace {

constexpr double kPi = std::numbers::pi;
// The frame therefore runs from (88, 88) to (212, 162), which is where the handle positions in
// these tests come from.
const SkpRect kBox(100, 100, 200, 150);
// The handle frame of a single selection of kBox: 12 outside it.
const SkpPoint kCentre(150, 125);

// Takes a handle position of the unturned frame to where it appears on the screen. Box and frame
// share their centre, so one centre serves both.
QPoint Turned(SkpPoint p, double angle) {
    return QPoint(BSkpBaseObj::CircumPoint(p, kCentre, angle));
}

class SelectionTest : public ControlTest {
protected:
    POSITION SelectBox(double angle = 0) {
        ctrl.SetEdit(true);
        const POSITION pos = Grid(kBox, angle);
        // SelectObjs adds to the selection and does not replace it, so a test that needs a fresh
        // single selection must reset the content first.
        ctrl.SelectObjs({pos});
        return pos;
    }
};

TEST_F(SelectionTest, ReAddingAnObjectMakesItTheFocusAndRecomputesTheFrame) {
    const POSITION a = Grid(SkpRect(0, 0, 10, 10));
    const POSITION b = Grid(SkpRect(50, 50, 60, 70));
    ctrl.SelectObjs({a, b});
    EXPECT_EQ(ctrl.GetFocusObj(), b);
    ctrl.SelectObjs({a});
    EXPECT_EQ(ctrl.GetFocusObj(), a);
    // The null entry is there to show that GetSelectObjs appends to the list it is given.
    // Selecting a again has moved it behind b.
    QList<POSITION> sel{nullptr};
    ctrl.GetSelectObjs(sel);
    EXPECT_EQ(sel, (QList<POSITION>{nullptr, b, a}));
    SkpRect frame;
    ctrl.GetSelectObjsRect(frame);
    EXPECT_THAT(frame, RectNear(SkpRect(0, 0, 60, 70)));
    // Selecting two objects at once reports only the last of them as the focus, so there is one
    // call for each SelectObjs.
    EXPECT_EQ(host.focus, (std::vector<POSITION>{b, a}));
}

TEST_F(SelectionTest, TwoTurnedObjectsGiveTheUnionOfTheirBoundingBoxesAtAngleZero) {
    // A quarter turn about (10, 5) swaps the half sizes 10 and 5: x runs from 5 to 15 and y from
    // -5 to 15. The union with the second box gives the values below.
    const POSITION a = Grid(SkpRect(0, 0, 20, 10), kPi / 2);
    const POSITION b = Grid(SkpRect(100, 0, 110, 10));
    ctrl.SelectObjs({a, b});
    SkpRect frame;
    ctrl.GetSelectObjsRect(frame);
    EXPECT_NEAR(frame.left, 5, 1e-9);
    EXPECT_NEAR(frame.top, -5, 1e-9);
    EXPECT_NEAR(frame.right, 110, 1e-9);
    EXPECT_NEAR(frame.bottom, 15, 1e-9);
}

struct CursorCase {
    const char* name;
    double angle;
    SkpPoint handle;
    Qt::CursorShape cursor;
};

TEST_F(SelectionTest, HandleCursorFollowsTheFrameAngle) {
    // A cursor shape depends on where the handle points after the turn. The top left handle turned
    // by pi/4 points straight up and needs the vertical cursor; turned by -pi/4 it points left.
    const CursorCase cases[] = {
        {"top left at 0", 0, {88, 88}, Qt::SizeFDiagCursor},
        {"top left at pi/4", kPi / 4, {88, 88}, Qt::SizeVerCursor},
        {"top left at -pi/4", -kPi / 4, {88, 88}, Qt::SizeHorCursor},
        {"top left just below pi/8", kPi / 8 - 0.001, {88, 88}, Qt::SizeFDiagCursor},
        {"top right at 0", 0, {212, 88}, Qt::SizeBDiagCursor},
        {"bottom at 0", 0, {150, 162}, Qt::SizeVerCursor},
        {"right at 0", 0, {212, 125}, Qt::SizeHorCursor},
        {"top at pi/2", kPi / 2, {150, 88}, Qt::SizeHorCursor},
    };
    for (const CursorCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Without the reset the previous box would stay selected and this would become a multiple
        // selection.
        ctrl.ResetContent();
        SelectBox(c.angle);
        Hover(Turned(c.handle, c.angle));
        EXPECT_EQ(Cursor(), c.cursor);
    }
}

TEST_F(SelectionTest, HandleSquaresAreHalfOpen) {
    SelectBox();
    // The corner handle at (88, 88) covers 85 to 90 on both axes: 85 still hits, 91 no longer
    // does.
    Hover(QPoint(86, 88));
    EXPECT_EQ(Cursor(), Qt::SizeFDiagCursor) << "2 pixels left of the corner";
    Hover(QPoint(91, 88));
    EXPECT_EQ(Cursor(), Qt::ArrowCursor) << "3 pixels right of the corner";
    Hover(QPoint(88, 85));
    EXPECT_EQ(Cursor(), Qt::SizeFDiagCursor);
    Hover(QPoint(88, 91));
    EXPECT_EQ(Cursor(), Qt::ArrowCursor);
}

TEST_F(SelectionTest, WithoutEditingHandlesSetNoCursorAndNothingMoves) {
    const POSITION pos = SelectBox();
    ctrl.SetEdit(false);
    // This is the right middle handle, which would both change the cursor and stretch the box
    // while editing is on.
    Hover(QPoint(212, 125));
    EXPECT_EQ(Cursor(), Qt::ArrowCursor);
    Press(QPoint(212, 125));
    DragTo(QPoint(300, 125));
    Release(QPoint(300, 125));
    SkpRect rc;
    pos->obj->GetRectFrame(rc);
    EXPECT_EQ(rc, kBox);
}

TEST_F(SelectionTest, RotationHandleTurnsByTheDifferenceToThePreviousAngle) {
    const POSITION pos = SelectBox();
    // 4 pixels left of the handle's centre (150, 63) still hits it.
    Hover(QPoint(146, 63));
    Press(QPoint(146, 63));
    // From the centre (150, 125) the pointer is at (-4, -63), so the object takes the pointer's
    // own angle, about -0.063. Measured from the press point at (-4, -62) the turn would be only
    // about 0.001.
    DragTo(QPoint(146, 62));
    EXPECT_NEAR(pos->obj->GetAngle(), std::atan(-4.0 / 63), 1e-9) << "no jump at the start";
    // Straight right of the centre is a quarter turn from the top, and the point below it in the
    // next drag is half a turn.
    DragTo(QPoint(300, 125));
    EXPECT_NEAR(pos->obj->GetAngle(), kPi / 2, 1e-9);
    DragTo(QPoint(150, 300));
    EXPECT_NEAR(pos->obj->GetAngle(), kPi, 1e-9);
    Release(QPoint(150, 300));
    SkpRect rc;
    pos->obj->GetRectFrame(rc);
    EXPECT_THAT(rc, RectNear(kBox)) << "turned about its own centre";
    // One call for each of the three moves; press and release add none.
    EXPECT_EQ(std::count(host.calls.begin(), host.calls.end(), "rotated"), 3);
}

TEST_F(SelectionTest, StretchPastTheOppositeEdgeMirrorsTheObject) {
    const POSITION pos = SelectBox();
    Hover(QPoint(212, 125));
    Press(QPoint(212, 125));
    // The dragged edge goes to the pointer itself, without taking off the 12 pixels between box
    // and handle. Right becomes 50 while left stays 100, and the sides are kept in that order to
    // record the mirroring.
    DragTo(QPoint(50, 125));
    Release(QPoint(50, 125));
    SkpRect frame, rc;
    ctrl.GetSelectObjsRect(frame);
    pos->obj->GetRectFrame(rc);
    EXPECT_THAT(frame, RectNear(SkpRect(100, 100, 50, 150)));
    EXPECT_THAT(rc, RectNear(SkpRect(100, 100, 50, 150)));
    EXPECT_EQ(host.calls.back(), "stretched");
}

TEST_F(SelectionTest, StretchOfATurnedFrameKeepsTheOppositeSideOnTheScreen) {
    const POSITION pos = SelectBox(kPi / 2);
    // Widening the frame moves its centre, and the turn is about that centre. The fixed side
    // therefore has to be compared on the screen, not by its stored coordinates.
    auto leftMiddleOnScreen = [&] {
        SkpRect f;
        ctrl.GetSelectObjsRect(f);
        return BSkpBaseObj::CircumPoint(SkpPoint(f.left, (f.top + f.bottom) / 2), f.CenterPoint(),
                                        pos->obj->GetAngle());
    };
    const SkpPoint before = leftMiddleOnScreen();
    const QPoint handle = Turned({212, 125}, kPi / 2);
    Hover(handle);
    Press(handle);
    DragTo(QPoint(150, 250));
    const SkpPoint after = leftMiddleOnScreen();
    EXPECT_NEAR(after.x, before.x, 1e-9);
    EXPECT_NEAR(after.y, before.y, 1e-9);
    SkpRect frame;
    ctrl.GetSelectObjsRect(frame);
    // The fixed side appears at y = 125 - 50 = 75 and the pointer is at y = 250, so the new width
    // is 175.
    EXPECT_NEAR(frame.Width(), 175, 1e-9);
}

TEST_F(SelectionTest, DraggingAPolygonVertexIsTheHandleOfASingleSelection) {
    ctrl.SetEdit(true);
    const POSITION pos = ctrl.AddRectangle(SkpRect(100, 100, 200, 150), 0);
    ctrl.SelectObjs({pos});
    // The bottom right corner of the rectangle is vertex 2 and also a handle of its own, with the
    // move cursor instead of a resize cursor.
    Hover(QPoint(200, 150));
    EXPECT_EQ(Cursor(), Qt::SizeAllCursor);
    Press(QPoint(200, 150));
    DragTo(QPoint(230, 170));
    Release(QPoint(230, 170));
    // The cast relies on AddRectangle creating a polygon object.
    auto* polygon = static_cast<BSkpPolygonObj*>(pos->obj);
    EXPECT_EQ(polygon->GetVertex(2), SkpPoint(230, 170));
    EXPECT_EQ(host.calls.back(), "shape");
}

TEST_F(SelectionTest, WithoutEditingOnlyAMultipleSelectionIsDrawn) {
    const POSITION a = Grid(SkpRect(100, 100, 200, 150));
    const POSITION b = Grid(SkpRect(300, 100, 350, 150));
    const QColor green(0, 255, 0);
    ctrl.SelectObjs({a});
    EXPECT_NE(ctrl.viewport()->grab().toImage().pixelColor(88, 88), green);
    ctrl.SetEdit(true);
    EXPECT_EQ(ctrl.viewport()->grab().toImage().pixelColor(88, 88), green) << "12 outside";
    ctrl.SetEdit(false);
    // Adds b to the selection that already holds a. The handles of two objects sit directly on the
    // union from (100, 100) to (350, 150), without the margin of 12.
    ctrl.SelectObjs({b});
    EXPECT_EQ(ctrl.viewport()->grab().toImage().pixelColor(100, 100), green)
        << "handles on the union's corner";
}

TEST(SelectionCursor, StepsEvery45DegreesCentredOnTheMultiples) {
    // The other side of the pi/8 boundary tested through the control above, where 0.001 less still
    // gives the diagonal cursor.
    EXPECT_EQ(SkpSelection::ResizeCursor(SKP_HIT_TOPLEFT, kPi / 8 + 0.001), Qt::SizeVerCursor);
    EXPECT_EQ(SkpSelection::ResizeCursor(SKP_HIT_TOPLEFT, 2 * kPi), Qt::SizeFDiagCursor);
    // An odd number of half turns makes the left handle point right, which is still horizontal.
    // Negative angles have to be reduced as well as those beyond a full turn.
    EXPECT_EQ(SkpSelection::ResizeCursor(SKP_HIT_LEFT, -7 * kPi), Qt::SizeHorCursor);
    // NaN counts as no turn. It has to be caught before the angle becomes a step number, since
    // converting NaN to an integer is undefined.
    EXPECT_EQ(SkpSelection::ResizeCursor(SKP_HIT_LEFT, NAN), Qt::SizeHorCursor);
}

} // namespace
