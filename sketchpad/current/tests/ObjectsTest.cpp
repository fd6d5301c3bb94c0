/*
 * Checks the base, text and grid objects on their own, without a real control. Small subclasses
 * set protected state or record the hooks that the objects call, a fake owner notes what an object
 * reports to it, and a paint helper draws into an image whose pixels are then read. Text and grid
 * treat rotation differently: a turned text is hit in its unrotated rectangle, a turned grid where
 * it is drawn. Objects also have to work with no owner set.
 */
#include "sketchpad/current/BSkpGridObj.h"
#include "sketchpad/current/BSkpTextObj.h"
#include "sketchpad/current/tests/TestHelpers.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <gtest/gtest.h>
#include <numbers>

namespace {

constexpr double kPi = std::numbers::pi;

// An object whose frame is a plain rectangle, to watch the base's rotation and Move.
struct BoxObj : BSkpBaseObj {
    explicit BoxObj(SkpRect r) : BSkpBaseObj(200, 9), rect(r) {}
    // Reports the box without its rotation; the base adds the angle when asked for the containing
    // frame.
    void GetRectFrame(SkpRect& rc) const override { rc = rect; }
    SkpPoint GetCenterPt() const override { return rect.CenterPoint(); }
    // Circum relies on this override to carry the box to its new centre, while the base keeps the
    // angle.
    void Move(SkpPoint from, SkpPoint to) override { rect += to - from; }
    SkpRect rect;
};

// A text object whose rectangle and angle a test sets directly.
struct TextProbe : BSkpTextObj {
    using BSkpTextObj::BSkpTextObj;
    using BSkpTextObj::LoadCursorA;
    // Stores the sides as given, so a test can set up an inside-out rectangle.
    void Set(SkpRect r, double angle = 0) {
        m_rect = r;
        m_dAngle = angle;
    }
    // Returns the raw rectangle; GetRectFrame would put its sides in order and hide a mirroring.
    SkpRect Get() const { return m_rect; }
};

// Records the hooks a host subclass of the grid receives.
struct HookGrid : BSkpGridObj {
    struct Call {
        int row, col;
        SkpPoint local;
    };
    std::vector<Call> moves, presses, cells;
    void OnMouseMoveInCell(int row, int col, unsigned, SkpPoint local) override {
        moves.push_back({row, col, local});
    }
    void OnLButtonDownInCell(int row, int col, unsigned, SkpPoint local) override {
        presses.push_back({row, col, local});
    }
    // Paints nothing, so the pixels seen in a grid test come from the grid's own drawing. The
    // third field holds the cell's top left corner here, not a position inside the cell.
    void DrawCell(QPainter*, int row, int col, SkpRect cell, double, SkpPoint) override {
        cells.push_back({row, col, SkpPoint(cell.left, cell.top)});
    }
    int HoverRow() const { return m_nHoverRow; }
    int HoverCol() const { return m_nHoverCol; }
};

} // namespace

TEST(SkpBaseObj, NewObjectHasDefaults) {
    BSkpBaseObj obj(200, 5);
    EXPECT_EQ(obj.GetType(), 200);
    EXPECT_EQ(obj.GetID(), 5);
    EXPECT_EQ(obj.GetData(), 0u);
    EXPECT_EQ(obj.GetAngle(), 0);
    EXPECT_EQ(obj.GetSketchpad(), nullptr);
    EXPECT_EQ(obj.IsAutoDelete(), 0);
    EXPECT_FALSE(obj.PtInObj(QPoint(0, 0)));
    // Filled with other values first, so the check proves that the base writes an empty frame
    // instead of leaving the argument alone.
    SkpRect rc(1, 1, 2, 2);
    obj.GetRectFrame(rc);
    EXPECT_EQ(rc, SkpRect());
}

TEST(SkpBaseObj, CircumMovesTheCentreAndAddsTheAngle) {
    BoxObj obj(SkpRect(8, -2, 12, 2)); // centre (10, 0)
    // The centre goes from (10, 0) to (0, 10) and the 4 x 4 box follows without being turned
    // itself, so left is -2 and top is 8. The angle is summed separately, and the opposite turn
    // brings it back to 0.
    obj.Circum(SkpPoint(0, 0), kPi / 2);
    EXPECT_NEAR(obj.rect.left, -2, 1e-9);
    EXPECT_NEAR(obj.rect.top, 8, 1e-9);
    EXPECT_DOUBLE_EQ(obj.GetAngle(), kPi / 2);
    obj.Circum(SkpPoint(0, 0), -kPi / 2);
    EXPECT_NEAR(obj.rect.left, 8, 1e-9);
    EXPECT_NEAR(obj.rect.top, -2, 1e-9);
    EXPECT_DOUBLE_EQ(obj.GetAngle(), 0);

    // The contained frame of a turned 20 x 10 box is 10 x 20 about the same centre.
    BoxObj turned(SkpRect(0, 0, 20, 10));
    turned.Circum(SkpPoint(10, 5), kPi / 2);
    SkpRect rc;
    turned.GetContainRectFrame(rc);
    EXPECT_NEAR(rc.left, 5, 1e-9);
    EXPECT_NEAR(rc.right, 15, 1e-9);
    EXPECT_NEAR(rc.top, -5, 1e-9);
    EXPECT_NEAR(rc.bottom, 15, 1e-9);
}

// The result is in tenths of a degree and counts counter-clockwise, as font escapement does, while
// object angles run clockwise. A quarter turn is -900, wrapped to 2700; a font already at 900
// cancels it to 0. NaN gives 0.
TEST(SkpBaseObj, TextEscapementTurnsAgainstTheAngle) {
    EXPECT_EQ(BSkpBaseObj::TextEscapement(0, 0), 0);
    EXPECT_EQ(BSkpBaseObj::TextEscapement(kPi / 2, 0), 2700);
    EXPECT_EQ(BSkpBaseObj::TextEscapement(kPi / 2, 900), 0);
    EXPECT_EQ(BSkpBaseObj::TextEscapement(-kPi / 2, 0), 900);
    EXPECT_EQ(BSkpBaseObj::TextEscapement(std::nan(""), 0), 0);
}

TEST(SkpBaseObj, JoinSketchpadHandsTheObjectToTheControl) {
    FakeOwner owner;
    BSkpBaseObj obj(200, 0);
    obj.JoinSketchpad(&owner, true);
    ASSERT_EQ(owner.added.size(), 1u);
    EXPECT_EQ(owner.added[0], &obj);
}

TEST(SkpTextObj, NewTextHasEmptyRectAndTheGuiFontAsCellHeight) {
    TextProbe text(3);
    EXPECT_EQ(text.GetType(), SKP_OBJ_TEXT);
    SkpRect rc(1, 1, 1, 1);
    text.GetRectFrame(rc);
    EXPECT_EQ(rc, SkpRect());
    QString s = QStringLiteral("x");
    text.GetText(s);
    EXPECT_TRUE(s.isEmpty());
    LOGFONTA lf;
    text.GetTextFont(&lf);
    // A positive height in a LOGFONT means the cell height, ascent plus descent, which is what
    // QFontMetrics reports; a negative one would mean the character height.
    EXPECT_EQ(lf.lfHeight, QFontMetrics(QGuiApplication::font()).height());
    EXPECT_GT(lf.lfHeight, 0);
    EXPECT_EQ(text.LoadCursorA().shape(), Qt::ArrowCursor);
}

TEST(SkpTextObj, SettersRepaintTheOwnerAndNeedNone) {
    BSkpTextObj alone;
    alone.SetText(QStringLiteral("无主"));
    LOGFONTA lf;
    lf.lfHeight = 30;
    alone.SetTextFont(&lf);
    QString s;
    alone.GetText(s);
    EXPECT_EQ(s, QStringLiteral("无主"));

    FakeOwner owner;
    Owned<BSkpTextObj> text;
    text.SetOwner(&owner);
    text.SetText(QStringLiteral("宿舍"));
    text.SetTextFont(&lf);
    // One repaint for each of the two setters.
    EXPECT_EQ(owner.repaints, 2);
}

// Each side is mapped on its own axis. Mirroring leaves left at 10 and right at 0, since Stretch
// does not reorder them. With no width to scale from, x stays 5 while the height still doubles,
// where a plain division would give NaN.
TEST(SkpTextObj, StretchMapsSidesAndKeepsAZeroSizeAxis) {
    struct Case {
        const char* name;
        SkpRect start, from, to, expected;
    } cases[] = {
        {"double width", SkpRect(0, 0, 10, 10), SkpRect(0, 0, 10, 10), SkpRect(0, 0, 20, 10),
         SkpRect(0, 0, 20, 10)},
        {"mirror", SkpRect(0, 0, 10, 10), SkpRect(0, 0, 10, 10), SkpRect(10, 0, 0, 10),
         SkpRect(10, 0, 0, 10)},
        {"zero width", SkpRect(5, 0, 5, 10), SkpRect(5, 0, 5, 10), SkpRect(0, 0, 30, 20),
         SkpRect(5, 0, 5, 20)},
        {"zero height", SkpRect(0, 4, 10, 4), SkpRect(0, 4, 10, 4), SkpRect(0, 0, 30, 20),
         SkpRect(0, 4, 30, 4)},
    };
    for (const Case& c : cases) {
        TextProbe probe;
        probe.Set(c.start);
        probe.Stretch(c.from, c.to);
        EXPECT_EQ(probe.Get(), c.expected) << c.name;
        EXPECT_FALSE(std::isnan(probe.Get().left)) << c.name;
    }
}

TEST(SkpTextObj, MoveThatWouldOverflowIsNotTaken) {
    TextProbe text;
    // The right side would become 2.5e308, beyond the largest double of about 1.8e308, so the
    // whole move is dropped rather than a part of it. The next move stays in range and is taken on
    // both axes.
    text.Set(SkpRect(1e308, 0, 1.5e308, 10));
    text.Move(SkpPoint(0, 0), SkpPoint(1e308, 0));
    EXPECT_EQ(text.Get(), SkpRect(1e308, 0, 1.5e308, 10));
    text.Move(SkpPoint(0, 0), SkpPoint(-1e308, 5));
    EXPECT_EQ(text.Get(), SkpRect(0, 5, 0.5e308, 15));
}

TEST(SkpTextObj, HitTestUsesTheNormalisedUnrotatedRectangle) {
    TextProbe text;
    text.Set(SkpRect(100, 0, 0, 20), 0); // inside out, as a mirroring stretch leaves it
    EXPECT_TRUE(text.PtInObj(QPoint(50, 10)));
    // Once the sides are in order, 100 is the right side, and that side is outside.
    EXPECT_FALSE(text.PtInObj(QPoint(100, 10)));
    SkpRect rc;
    text.GetRectFrame(rc);
    EXPECT_EQ(rc, SkpRect(0, 0, 100, 20));

    // Turned about (50, 10), the text is drawn in a box from x 40 to 60 and y -40 to 60. The hit
    // test ignores the angle, so (50, -30) misses although it lies in that box.
    text.Set(SkpRect(0, 0, 100, 20), kPi / 2);
    EXPECT_TRUE(text.PtInObj(QPoint(90, 10)));   // inside the unrotated rectangle
    EXPECT_FALSE(text.PtInObj(QPoint(50, -30))); // where the turned text is drawn
}

TEST(SkpTextObj, DrawsTheTextCentredOnItsRectangle) {
    TextProbe text;
    text.Set(SkpRect(110, 40, 190, 60));
    text.SetText(QStringLiteral("中中中"));
    const QImage image = Paint(text, QSize(300, 100), QPoint(10, 0));
    // Starts as a null rectangle, which Qt's union ignores, and grows around each dark pixel until
    // it frames the drawn text. The small tolerance below leaves room for the blank margins of the
    // glyphs.
    QRect ink;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 128)
                ink |= QRect(x, y, 1, 1);
    ASSERT_FALSE(ink.isEmpty());
    EXPECT_NEAR(ink.center().x(), 140, 4); // the rectangle's centre less the scroll
    EXPECT_NEAR(ink.center().y(), 50, 4);
}

TEST(SkpGridObj, NewGridHasTwoRowsFiveColumnsAndNoCell) {
    BSkpGridObj grid;
    EXPECT_EQ(grid.GetType(), SKP_OBJ_GRID);
    EXPECT_EQ(grid.GetRows(), 2);
    EXPECT_EQ(grid.GetCols(), 5);
    EXPECT_EQ(grid.GetSelRow(), -1);
    EXPECT_EQ(grid.GetSelCol(), -1);
    grid.SetRows(3); // no owner to repaint
    EXPECT_EQ(grid.GetRows(), 3);
    IBSkpGridObj host;
    EXPECT_EQ(grid.SetInterface(&host), nullptr);
    // SetInterface returns the previous host. Passing null also detaches the local host, which is
    // destroyed before the grid.
    EXPECT_EQ(grid.SetInterface(nullptr), &host);
}

TEST(SkpGridObj, CellsDivideTheRectangle) {
    BSkpGridObj grid;
    // The corners come in reverse order and the frame is still put in order. Five columns over 100
    // and two rows over 40 give cells of 20 x 20, so cell (1, 4) starts at (80, 20).
    grid.InitRect(SkpPoint(100, 40), SkpPoint(0, 0));
    SkpRect rc;
    grid.GetRectFrame(rc);
    EXPECT_EQ(rc, SkpRect(0, 0, 100, 40));
    EXPECT_EQ(grid.GetCellSize().cx, 20);
    EXPECT_EQ(grid.GetCellSize().cy, 20);
    grid.GetCellRect(1, 4, rc);
    EXPECT_EQ(rc, SkpRect(80, 20, 100, 40));
    grid.SetCols(0);
    EXPECT_EQ(grid.GetCellSize().cx, 0); // no columns: no cells, no division by zero
}

TEST(SkpGridObj, TurnedGridIsHitWhereItIsDrawn) {
    BSkpGridObj grid;
    grid.InitRect(SkpPoint(0, 0), SkpPoint(100, 20)); // centre (50, 10)
    // The 100 x 20 grid now stands upright, x 40 to 60 and y -40 to 60, which takes in (50, 50)
    // and leaves out (90, 10).
    grid.Circum(SkpPoint(50, 10), kPi / 2);
    EXPECT_TRUE(grid.PtInObj(QPoint(50, 50)));
    EXPECT_FALSE(grid.PtInObj(QPoint(90, 10)));
    // A mirrored grid stays hittable.
    grid.Circum(SkpPoint(50, 10), -kPi / 2);
    grid.Stretch(SkpRect(0, 0, 100, 20), SkpRect(100, 0, 0, 20));
    EXPECT_TRUE(grid.PtInObj(QPoint(90, 10)));
}

TEST(SkpGridObj, HoverFollowsTheMouseAndResetsOutsideTheCells) {
    HookGrid grid;
    grid.InitRect(SkpPoint(0, 0), SkpPoint(100, 40));
    // 85 / 20 gives column 4 with 5 left over and 25 / 20 gives row 1 with 5 left over; the
    // remainders are the local point the hook receives.
    grid.OnMouseMove(0, SkpPoint(85, 25));
    EXPECT_EQ(grid.HoverRow(), 1);
    EXPECT_EQ(grid.HoverCol(), 4);
    ASSERT_EQ(grid.moves.size(), 1u);
    EXPECT_EQ(grid.moves[0].local, SkpPoint(5, 5));

    grid.OnMouseMove(0, SkpPoint(100, 25)); // on the right border: no cell
    EXPECT_EQ(grid.HoverRow(), -1);
    EXPECT_EQ(grid.HoverCol(), -1);
    // Leaving the cells resets the hover without calling the hook again.
    EXPECT_EQ(grid.moves.size(), 1u);
}

TEST(SkpGridObj, PressSelectsTheCellUnderThePressPoint) {
    HookGrid grid;
    grid.InitRect(SkpPoint(0, 0), SkpPoint(100, 40));
    grid.OnMouseMove(0, SkpPoint(5, 5));     // the hover cell is (0, 0) ...
    // The cell is worked out from the press point itself, so a hover cell that is out of date
    // cannot be selected.
    grid.OnLButtonDown(1, SkpPoint(45, 30)); // ... but the press lands on (1, 2)
    EXPECT_EQ(grid.GetSelRow(), 1);
    EXPECT_EQ(grid.GetSelCol(), 2);
    ASSERT_EQ(grid.presses.size(), 1u);
    EXPECT_EQ(grid.presses[0].row, 1);
    EXPECT_EQ(grid.presses[0].col, 2);
    EXPECT_EQ(grid.presses[0].local, SkpPoint(5, 10));

    // A press outside the cells clears the selection and calls no hook.
    grid.OnLButtonDown(1, SkpPoint(150, 30));
    EXPECT_EQ(grid.GetSelRow(), -1);
    EXPECT_EQ(grid.presses.size(), 1u);
}

TEST(SkpGridObj, DrawsFrameInnerLinesAndEveryCell) {
    HookGrid grid;
    grid.InitRect(SkpPoint(10, 10), SkpPoint(110, 50));
    // Scrolling by (10, 10) puts the grid's corner at the image's origin, so its inner lines fall
    // on multiples of 20.
    const QImage image = Paint(grid, QSize(130, 70), QPoint(10, 10));
    EXPECT_EQ(image.pixelColor(5, 5), QColor(232, 238, 247)); // inside the first cell
    EXPECT_LT(qGray(image.pixel(20, 5)), 128);                // the first inner column line
    EXPECT_LT(qGray(image.pixel(5, 20)), 128);                // the inner row line
    EXPECT_EQ(image.pixelColor(120, 60), QColor(Qt::white));
    ASSERT_EQ(grid.cells.size(), 10u);
    // Cells are drawn row by row, so index 6 is 1 x 5 + 1, row 1 and column 1.
    EXPECT_EQ(grid.cells[6].row, 1);
    EXPECT_EQ(grid.cells[6].col, 1);
    EXPECT_EQ(grid.cells[6].local, SkpPoint(20, 20)); // device coordinates, scroll taken off

    HookGrid single;
    single.SetRows(1);
    single.SetCols(1);
    single.InitRect(SkpPoint(0, 0), SkpPoint(40, 40));
    const QImage plain = Paint(single, QSize(50, 50));
    // These two pixels lie on the middle lines of the 40 x 40 square, where a split into two
    // columns or rows would draw.
    EXPECT_EQ(plain.pixelColor(20, 10), QColor(232, 238, 247)); // no inner lines
    EXPECT_EQ(plain.pixelColor(10, 20), QColor(232, 238, 247));
}
