/*
 * Checks how BSkpPolygonObj builds, measures, hit-tests, paints and edits its outline, without a
 * window. The Polygon helper turns a point list into the begin, add and end calls the object
 * expects, and opens protected members so that a test can set edge kinds, arc centres and the
 * angle directly. Handle drags take two steps: TestMouseHitTypeInAdjustBlock stores the handle
 * kind and index in the object, then OnMouseMove acts on that stored hit. Coordinates have y
 * growing downwards, so a clockwise arc drawn from left to right passes above its chord.
 */
#include "platform/MouseFlags.h"
#include "sketchpad/current/BSkpPolygonObj.h"
#include "sketchpad/current/FoldLineObj.h"
#include "sketchpad/current/tests/TestHelpers.h"

#include <cmath>
#include <gtest/gtest.h>
#include <initializer_list>
#include <numbers>

namespace {

constexpr double kPi = std::numbers::pi;
constexpr unsigned kLeft = platform::MK_LBUTTON;

// Builds a polygon from a point list and exposes protected members. The using declarations make
// inherited protected functions callable from the tests, and the setters write the member arrays
// without passing through the editing code.
struct Polygon : Owned<BSkpPolygonObj> {
    Polygon(std::initializer_list<SkpPoint> points = {}) {
        bool first = true;
        for (SkpPoint p : points) {
            // The first point has to open the outline; later points each bring an edge with them,
            // here with a zero arc centre.
            if (first)
                AddBeginPoint(p);
            else
                AddPoint(p, SkpPoint());
            first = false;
        }
        // AddEnd supplies the closing edge. An empty list skips it, which leaves an untouched
        // object for the empty-polygon test.
        if (!first)
            AddEnd(SkpPoint());
    }
    using BSkpPolygonObj::GetSegCenter;
    using BSkpPolygonObj::InitRect;
    using BSkpPolygonObj::LoadCursorA;
    using BSkpPolygonObj::ScreenPos;
    // Overwrites an edge that already exists, so i must lie within the edges added so far. Nothing
    // is recomputed or announced to an owner.
    void SetEdge(int i, std::int32_t kind, SkpPoint centre) {
        m_aEdgeKind[i] = kind;
        m_aArcCenter[i] = centre;
    }
    void SetAngle(double angle) { m_dAngle = angle; }
    // Where vertex i appears after the polygon's turn is applied, with a zero second argument.
    // GetVertex alone gives the unturned position.
    QPoint Shown(int i) const { return ScreenPos(GetVertex(i), SkpPoint()); }
    // GetRectFrame leaves its argument alone when there are no vertices, so an empty polygon
    // yields a default SkpRect here.
    SkpRect Frame() const {
        SkpRect rc;
        GetRectFrame(rc);
        return rc;
    }
};

// The tolerance is absolute and absorbs rounding from trigonometry in arc and rotation results.
void ExpectPoint(SkpPoint p, double x, double y, double eps = 1e-6) {
    EXPECT_NEAR(p.x, x, eps);
    EXPECT_NEAR(p.y, y, eps);
}

void ExpectRect(const SkpRect& r, double l, double t, double rt, double b, double eps = 1e-6) {
    EXPECT_NEAR(r.left, l, eps);
    EXPECT_NEAR(r.top, t, eps);
    EXPECT_NEAR(r.right, rt, eps);
    EXPECT_NEAR(r.bottom, b, eps);
}

} // namespace

TEST(SkpPolygonObj, InitRectAppendsFourCornersAndStraightEdges) {
    Polygon poly;
    EXPECT_EQ(poly.GetType(), SKP_OBJ_POLYGON);
    EXPECT_EQ(poly.GetHitIndex(), -1);
    // The corners come in as bottom right and top left. InitRect has to sort x and y by itself, so
    // that vertex 0 is the top left corner and the rest follow clockwise on the screen.
    poly.InitRect(SkpPoint(10, 50), SkpPoint(0, 20));
    ASSERT_EQ(poly.GetVertexCount(), 4);
    EXPECT_EQ(poly.GetVertex(0), SkpPoint(0, 20));
    EXPECT_EQ(poly.GetVertex(1), SkpPoint(10, 20));
    EXPECT_EQ(poly.GetVertex(2), SkpPoint(10, 50));
    EXPECT_EQ(poly.GetVertex(3), SkpPoint(0, 50));
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(poly.GetEdgeKind(i), SKP_EDGE_LINE);
        EXPECT_EQ(poly.GetArcCenter(i), SkpPoint());
    }
    ExpectRect(poly.Frame(), 0, 20, 10, 50);
    // The middle of the frame: (0 + 10) / 2 = 5 and (20 + 50) / 2 = 35.
    ExpectPoint(poly.GetCenterPt(), 5, 35);
    EXPECT_EQ(poly.LoadCursorA().shape(), Qt::PointingHandCursor);
}

TEST(SkpPolygonObj, ArcEdgeBulgesByItsDirection) {
    // The arc has radius 10 about (10, 0), the middle of its chord. Clockwise from (0, 0) to (20,
    // 0) passes (10, -10), counter-clockwise passes (10, 10), so the frame grows on one side of
    // the chord.
    struct Case {
        std::int32_t kind;
        double bulgeY;
        double top, bottom;
    } cases[] = {{SKP_EDGE_CW, -10, -10, 0}, {SKP_EDGE_CCW, 10, 0, 10}};
    for (const Case& c : cases) {
        // With two vertices the closing edge runs straight back along the chord, which is what
        // shuts the half disc.
        Polygon poly{{0, 0}, {20, 0}};
        poly.SetEdge(0, c.kind, SkpPoint(10, 0));
        ExpectRect(poly.Frame(), 0, c.top, 20, c.bottom);
        ExpectPoint(poly.GetSegCenter(0), 10, c.bulgeY);
        // The filled half disc lies on the bulging side.
        EXPECT_TRUE(poly.PtInObj(QPoint(10, int(c.bulgeY / 2)))) << c.kind;
        // The mirrored point at the same distance from the chord must miss, otherwise the whole
        // disc would be filled.
        EXPECT_FALSE(poly.PtInObj(QPoint(10, int(-c.bulgeY / 2)))) << c.kind;
    }
}

TEST(SkpPolygonObj, EmptyAndOneVertexPolygons) {
    Polygon empty;
    // Non-default values make it visible that an empty polygon does not write to the rectangle.
    SkpRect rc(1, 2, 3, 4);
    empty.GetRectFrame(rc);
    EXPECT_EQ(rc, SkpRect(1, 2, 3, 4));
    EXPECT_EQ(empty.GetCenterPt(), SkpPoint());
    EXPECT_FALSE(empty.PtInObj(QPoint(0, 0)));
    Paint(empty, QSize(10, 10)); // draws nothing, and survives

    Polygon dot{{5, 5}};
    ExpectRect(dot.Frame(), 5, 5, 5, 5);
    EXPECT_EQ(dot.GetSegCenter(0), SkpPoint(5, 5));
    // Start and end coincide, yet the arc counts as a full turn and not as zero length. Radius 10
    // about (15, 5) gives x from 5 to 25 and y from -5 to 15.
    dot.SetEdge(0, SKP_EDGE_CW, SkpPoint(15, 5)); // an arc from the vertex to itself
    ExpectRect(dot.Frame(), 5, -5, 25, 15);
    EXPECT_TRUE(dot.PtInObj(QPoint(15, 5)));
}

TEST(SkpPolygonObj, TurnedPolygonKeepsItsFrameButNotItsContainingFrame) {
    Polygon poly{{0, 0}, {10, 0}, {10, 20}, {0, 20}};
    poly.SetAngle(kPi / 2);
    // The frame describes the unturned outline, so the angle must not affect it.
    ExpectRect(poly.Frame(), 0, 0, 10, 20);
    SkpRect rc;
    poly.GetContainRectFrame(rc);
    // About the centre (5, 10) the half sizes 5 and 10 change places: x is 5 - 10 to 5 + 10, y is
    // 10 - 5 to 10 + 5.
    ExpectRect(rc, -5, 5, 15, 15);
    // Vertex (10, 0) is shown a quarter turn clockwise about (5, 10).
    EXPECT_EQ(poly.Shown(1), QPoint(15, 15));
    // A hit test has to turn the point back first. (12, 12) becomes (7, 3), inside the unturned
    // rectangle, while (8, 2) becomes (-3, 7), outside it. Without the turn both answers would be
    // reversed.
    EXPECT_TRUE(poly.PtInObj(QPoint(12, 12)));
    EXPECT_FALSE(poly.PtInObj(QPoint(8, 2)));
}

TEST(SkpPolygonObj, SelfCrossingOutlineLeavesTheDoublyCoveredPartOut) {
    // A five-pointed star drawn in one stroke: its centre is covered twice.
    Polygon star;
    for (int i = 0; i < 5; ++i) {
        // Steps of 144 degrees skip one tip each time, so the edges cross. The start at -90
        // degrees puts the first tip at (50, 10).
        const double a = -kPi / 2 + i * 4 * kPi / 5;
        const SkpPoint p(50 + 40 * std::cos(a), 50 + 40 * std::sin(a));
        i == 0 ? star.AddBeginPoint(p) : star.AddPoint(p, SkpPoint());
    }
    star.AddEnd(SkpPoint());
    // The outline winds twice around the centre. Hit test and painting must share the odd-even
    // rule, or a click would select a part that is shown empty.
    EXPECT_FALSE(star.PtInObj(QPoint(50, 50)));
    EXPECT_TRUE(star.PtInObj(QPoint(50, 17))); // inside the top point
    const QImage image = Paint(star, QSize(100, 100));
    EXPECT_EQ(image.pixelColor(50, 50), QColor(Qt::white));
    // Ten pixels below the top tip the outline covers the point once, so it carries the fill
    // colour.
    EXPECT_EQ(image.pixelColor(50, 20), QColor(232, 238, 247));
    EXPECT_EQ(image.pixelColor(5, 5), QColor(Qt::white));
}

TEST(SkpPolygonObj, PolygonWithoutClosingEdgeTreatsItAsStraight) {
    Polygon poly;
    poly.AddBeginPoint(SkpPoint(0, 0));
    poly.AddPoint(SkpPoint(20, 0), SkpPoint());
    poly.AddPoint(SkpPoint(20, 20), SkpPoint()); // no AddEnd
    // Two edges were added for three vertices, but the count includes the closing edge from (20,
    // 20) to (0, 0).
    EXPECT_EQ(poly.GetEdgeCount(), 3);
    EXPECT_EQ(poly.GetEdgeKind(2), SKP_EDGE_LINE);
    ExpectRect(poly.Frame(), 0, 0, 20, 20);
    // (15, 5) and (5, 15) lie on opposite sides of that diagonal, so the pair shows that the
    // outline is closed along it.
    EXPECT_TRUE(poly.PtInObj(QPoint(15, 5)));
    EXPECT_FALSE(poly.PtInObj(QPoint(5, 15)));
    EXPECT_TRUE(poly.TestMouseHitTypeInAdjustBlock(QPoint(10, 10), 0)); // the missing edge
    EXPECT_EQ(poly.GetAdjustHitType(), SKP_ADJ_EDGE);
    EXPECT_EQ(poly.GetHitIndex(), 2);
    // Bending has to store a kind and centre for an edge that had no entry yet. The arc from (20,
    // 20) through (0, 20) to (0, 0) runs clockwise on the screen.
    EXPECT_TRUE(poly.OnMouseMove(kLeft, QPoint(0, 20))); // bends it into an arc
    EXPECT_EQ(poly.GetEdgeKind(2), SKP_EDGE_CW);
}

TEST(SkpPolygonObj, HandleHitPrefersVerticesThenLowerIndexes) {
    Polygon poly{{0, 0}, {4, 0}, {4, 40}};
    // Edge handles sit at the edge middles (2, 0), (4, 20) and (2, 20). A handle reaches from 3
    // below its position up to, but not including, 3 above it, so x = 3 misses vertex 0 and x = 1
    // would still hit vertex 1.
    struct Case {
        QPoint at;
        bool hit;
        short kind;
        int index;
    } cases[] = {
        {QPoint(2, 0), true, SKP_ADJ_VERTEX, 0}, // within 3 of vertices 0 and 1
        {QPoint(3, 1), true, SKP_ADJ_VERTEX, 1}, // vertex 0's square is half open
        {QPoint(2, 20), true, SKP_ADJ_EDGE, 1},  // edge 1 (4, 20) before the closing (2, 20)
        {QPoint(0, 20), true, SKP_ADJ_EDGE, 2},  // the closing edge alone
        {QPoint(20, 20), false, SKP_ADJ_NONE, -1},
    };
    // One polygon serves the whole table, so the last case also shows that a miss clears the kind
    // and index left by the hit before it.
    for (const Case& c : cases) {
        EXPECT_EQ(poly.TestMouseHitTypeInAdjustBlock(c.at, 0), c.hit)
            << c.at.x() << "," << c.at.y();
        EXPECT_EQ(poly.GetAdjustHitType(), c.kind) << c.at.x() << "," << c.at.y();
        EXPECT_EQ(poly.GetHitIndex(), c.index) << c.at.x() << "," << c.at.y();
    }
    // The edge from a lone vertex to itself has its middle on the vertex, and the vertex wins
    // there too.
    Polygon dot{{5, 5}};
    EXPECT_TRUE(dot.TestMouseHitTypeInAdjustBlock(QPoint(5, 5), 0));
    EXPECT_EQ(dot.GetAdjustHitType(), SKP_ADJ_VERTEX);
}

TEST(SkpPolygonObj, EdgeDragBendsAndStraightensTheEdge) {
    Polygon poly{{0, 0}, {20, 0}, {20, 30}};
    ASSERT_TRUE(poly.TestMouseHitTypeInAdjustBlock(QPoint(10, 0), 0));
    ASSERT_EQ(poly.GetAdjustHitType(), SKP_ADJ_EDGE);
    // A move without the left button changes nothing, even though a handle is stored from the hit
    // test.
    EXPECT_FALSE(poly.OnMouseMove(0, QPoint(10, -10))); // the button is up
    EXPECT_TRUE(poly.OnMouseMove(kLeft, QPoint(10, -10)));
    EXPECT_EQ(poly.GetEdgeKind(0), SKP_EDGE_CW);
    // The circle through (0, 0), (10, -10) and (20, 0) has its centre at (10, 0).
    ExpectPoint(poly.GetArcCenter(0), 10, 0);
    ExpectPoint(poly.GetSegCenter(0), 10, -10);

    // The stored hit survives the previous move, so one drag can carry the edge from one side of
    // its chord to the other.
    EXPECT_TRUE(poly.OnMouseMove(kLeft, QPoint(10, 10)));
    EXPECT_EQ(poly.GetEdgeKind(0), SKP_EDGE_CCW);
    ExpectPoint(poly.GetArcCenter(0), 10, 0);
    ExpectPoint(poly.GetSegCenter(0), 10, 10);

    // Three points on one line have no circle through them, so this case must end as a straight
    // edge instead of a division by zero.
    EXPECT_TRUE(poly.OnMouseMove(kLeft, QPoint(7, 0))); // back on the line
    EXPECT_EQ(poly.GetEdgeKind(0), SKP_EDGE_LINE);
    ExpectPoint(poly.GetArcCenter(0), 10, 0); // kept, without effect
}

TEST(SkpPolygonObj, VertexDragMovesOnlyThatVertexOnScreenAndTellsTheHost) {
    FakeOwner owner;
    Polygon poly{{0, 0}, {40, 0}, {40, 20}, {0, 20}};
    poly.SetOwner(&owner);
    poly.SetAngle(kPi / 4);
    // Moving a vertex changes the frame, and with it the centre the polygon turns about. These
    // positions show whether the other corners stay put on the screen all the same.
    const QPoint before[4] = {poly.Shown(0), poly.Shown(1), poly.Shown(2), poly.Shown(3)};
    ASSERT_TRUE(poly.TestMouseHitTypeInAdjustBlock(before[2], 0));
    ASSERT_EQ(poly.GetAdjustHitType(), SKP_ADJ_VERTEX);
    ASSERT_EQ(poly.GetHitIndex(), 2);
    const QPoint target = before[2] + QPoint(15, 10);
    EXPECT_TRUE(poly.OnMouseMove(kLeft, target));
    // One pixel out and back repeats the correction, so a drift that builds up from move to move
    // would show.
    EXPECT_TRUE(poly.OnMouseMove(kLeft, target + QPoint(1, 0)));
    EXPECT_TRUE(poly.OnMouseMove(kLeft, target));
    for (int i : {0, 1, 3})
        EXPECT_LE((poly.Shown(i) - before[i]).manhattanLength(), 2) << i;
    // Two pixels of slack allow for rounding to whole screen pixels.
    EXPECT_LE((poly.Shown(2) - target).manhattanLength(), 2);
    EXPECT_EQ(owner.shapeChanged.size(), 3u);

    // An edge drag tells nobody.
    ASSERT_TRUE(
        poly.TestMouseHitTypeInAdjustBlock(poly.ScreenPos(poly.GetSegCenter(0), SkpPoint()), 0));
    EXPECT_TRUE(poly.OnMouseMove(kLeft, poly.Shown(0) + QPoint(0, -8)));
    EXPECT_EQ(owner.shapeChanged.size(), 3u);
}

TEST(SkpPolygonObj, VertexDragKeepsTheShapeOfTheArcsBesideIt) {
    Polygon poly{{0, 0}, {20, 0}, {20, 20}};
    // Vertex 1 ends edge 0 and begins edge 1, so its drag has to refit both arcs.
    poly.SetEdge(0, SKP_EDGE_CW, SkpPoint(10, 0));   // half circle over the top
    poly.SetEdge(1, SKP_EDGE_CCW, SkpPoint(20, 10)); // half circle to the left
    ASSERT_TRUE(poly.TestMouseHitTypeInAdjustBlock(QPoint(20, 0), 0));
    ASSERT_EQ(poly.GetHitIndex(), 1);
    EXPECT_TRUE(poly.OnMouseMove(kLeft, QPoint(40, 0)));
    // Each arc still runs from its other end to the moved vertex with the same sweep: a half
    // circle, its centre in the middle of its ends.
    ExpectPoint(poly.GetArcCenter(0), 20, 0);
    // The new ends (40, 0) and (20, 20) have their middle at (30, 10).
    ExpectPoint(poly.GetArcCenter(1), 30, 10);
    EXPECT_EQ(poly.GetEdgeKind(0), SKP_EDGE_CW);
}

TEST(SkpPolygonObj, StaleHitIndexIsNotUsed) {
    Polygon poly{{0, 0}, {20, 0}, {20, 20}};
    ASSERT_TRUE(poly.TestMouseHitTypeInAdjustBlock(QPoint(20, 20), 0));
    // The hit index is still 2 from the test above, so OnMouseMove must check it against the
    // current vertex count before using it.
    poly.CreateFrom(FoldLineObj()); // the outline was replaced: no vertices left
    EXPECT_FALSE(poly.OnMouseMove(kLeft, QPoint(5, 5)));
}

TEST(SkpPolygonObj, MoveAndStretch) {
    Polygon poly{{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    poly.SetEdge(1, SKP_EDGE_CW, SkpPoint(10, 5));
    poly.SetEdge(3, SKP_EDGE_LINE, SkpPoint(7, 7));
    // Move shifts by the difference of its two points, here (5, 5).
    poly.Move(SkpPoint(0, 0), SkpPoint(5, 5));
    EXPECT_EQ(poly.GetVertex(0), SkpPoint(5, 5));
    EXPECT_EQ(poly.GetArcCenter(1), SkpPoint(15, 10));
    EXPECT_EQ(poly.GetArcCenter(3), SkpPoint(7, 7)); // a straight edge's centre stays

    Polygon box{{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    // Each axis is scaled by itself: x by 20 / 10, y by 1.
    box.Stretch(SkpRect(0, 0, 10, 10), SkpRect(0, 0, 20, 10));
    EXPECT_EQ(box.GetVertex(1), SkpPoint(20, 0));
    EXPECT_EQ(box.GetVertex(2), SkpPoint(20, 10));

    // A polygon flat on one line stretched from its zero-height frame keeps its y.
    Polygon flat{{0, 5}, {10, 5}};
    // A height of 0 gives no usable y scale, so y is left alone while x is scaled by 30 / 10.
    flat.Stretch(SkpRect(0, 5, 10, 5), SkpRect(0, 0, 30, 40));
    EXPECT_EQ(flat.GetVertex(0), SkpPoint(0, 5));
    EXPECT_EQ(flat.GetVertex(1), SkpPoint(30, 5));
}

TEST(SkpPolygonObj, EditThatWouldOverflowIsUndone) {
    Polygon far{{1e308, 0}, {1e308, 10}};
    // 1e308 + 1e308 exceeds the range of a double, so the vertex would become infinite and the
    // move has to be taken back.
    far.Move(SkpPoint(0, 0), SkpPoint(1e308, 0));
    EXPECT_EQ(far.GetVertex(0), SkpPoint(1e308, 0));
    // A stretch whose scale overflows leaves that axis as it was.
    Polygon poly{{0, 0}, {20, 0}};
    // The x scale would be 1e308 / 1e-6, which is infinite.
    poly.Stretch(SkpRect(0, 0, 1e-6, 1), SkpRect(0, 0, 1e308, 1));
    EXPECT_EQ(poly.GetVertex(1), SkpPoint(20, 0));
    EXPECT_TRUE(std::isfinite(poly.GetCenterPt().x));
}

TEST(SkpPolygonObj, SetTextRepaintsTheOwnerWhenThereIsOne) {
    Polygon alone;
    // Without an owner the text is simply stored; there is nobody to repaint.
    alone.SetText(QStringLiteral("一号楼"));
    QString text;
    alone.GetText(text);
    EXPECT_EQ(text, QStringLiteral("一号楼"));
    FakeOwner owner;
    alone.SetOwner(&owner);
    alone.SetText(QString());
    // Only the second SetText counts: the first had no owner, and SetOwner alone asks for no
    // repaint.
    EXPECT_EQ(owner.repaints, 1);
}

TEST(SkpPolygonObj, DrawsHandlesInOrange) {
    Polygon poly{{10, 10}, {50, 10}, {50, 40}};
    QImage image(60, 50, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    poly.DrawAdjustBlock(&painter, SkpPoint());
    // Painting is finished before the pixels are read.
    painter.end();
    EXPECT_EQ(image.pixelColor(50, 40), QColor(255, 128, 0)); // a vertex diamond
    EXPECT_EQ(image.pixelColor(30, 10), QColor(255, 128, 0)); // the first edge's circle
    // Five pixels below the closing edge's handle at (30, 25), so the handles stay small and
    // nothing is filled around them.
    EXPECT_EQ(image.pixelColor(30, 30), QColor(Qt::white));
}
