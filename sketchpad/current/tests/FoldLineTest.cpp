/*
 * Checks an open line of vertices joined by straight or arc edges: where it is hit, how it grows
 * at both ends, how it becomes a polygon, how its handles are dragged and how it is painted. Tests
 * build a line from points, bend single edges by writing kind and centre, then query the object. A
 * drag takes two calls in order: the handle hit test stores which handle was found, and the mouse
 * move then acts on it. Coordinates have y pointing down, so clockwise means clockwise on the
 * screen.
 */
#include "platform/MouseFlags.h"
#include "sketchpad/current/BSkpPolygonObj.h"
#include "sketchpad/current/FoldLineObj.h"
#include "sketchpad/current/tests/TestHelpers.h"

#include <gtest/gtest.h>
#include <initializer_list>

namespace {

constexpr unsigned kLeft = platform::MK_LBUTTON;

struct FoldLine : Owned<FoldLineObj> {
    FoldLine(std::initializer_list<SkpPoint> points) {
        // As the line tool builds it: two vertices, then one more at the tail each time.
        for (SkpPoint p : points) {
            // The first point has no edge to bring with it, so it goes straight into the vertex
            // array; later ones pass through AddTailPoint, which adds an edge too. Three points
            // thus give two edges.
            if (m_aVertex.isEmpty())
                m_aVertex.append(p);
            else
                AddTailPoint(p);
        }
    }
    // Writes kind and centre together without checking them. The edge must already exist, and the
    // centre must be equally far from both its ends, as (10, 0) is for an edge from (0, 0) to (20,
    // 0).
    void SetEdge(int i, std::int32_t kind, SkpPoint centre) {
        m_aEdgeKind[i] = kind;
        m_aArcCenter[i] = centre;
    }
    SkpRect Frame() const {
        SkpRect rc;
        GetRectFrame(rc);
        return rc;
    }
};

} // namespace

// A band reaches at least 2 but less than 4 to each side of its edge and stops at the vertices, so
// points 2 beyond either end miss.
TEST(FoldLineObj, BandsAroundTheEdgesAreHit) {
    FoldLine line{{0, 0}, {100, 0}};
    EXPECT_EQ(line.GetType(), SKP_OBJ_FOLDLINE);
    EXPECT_EQ(line.GetEdgeCount(), 1);
    struct Case {
        QPoint at;
        bool hit;
    } cases[] = {
        {{50, 2}, true}, {{50, -2}, true}, {{50, 4}, false}, {{102, 0}, false}, {{-2, 0}, false}};
    for (const Case& c : cases)
        EXPECT_EQ(line.PtInObj(c.at), c.hit) << c.at.x() << "," << c.at.y();
}

TEST(FoldLineObj, OverlapOfNeighbouringBandsMisses) {
    FoldLine line{{0, 0}, {100, 0}, {100, 100}};
    // This point is 1 from the horizontal edge and 2 from the vertical one, so it lies in both
    // bands, and the two cancel out as in an odd-even fill.
    EXPECT_FALSE(line.PtInObj(QPoint(98, 1)));
    EXPECT_TRUE(line.PtInObj(QPoint(50, 1)));
    EXPECT_TRUE(line.PtInObj(QPoint(101, 50)));
    EXPECT_FALSE(line.PtInObj(QPoint(50, 50))); // no closing edge, no filled area
}

TEST(FoldLineObj, ArcBandIsARingPieceAroundTheArc) {
    FoldLine line{{0, 0}, {20, 0}};
    line.SetEdge(0, SKP_EDGE_CW, SkpPoint(10, 0)); // over the top through (10, -10)
    EXPECT_TRUE(line.PtInObj(QPoint(10, -10)));
    EXPECT_TRUE(line.PtInObj(QPoint(10, -11)));
    EXPECT_FALSE(line.PtInObj(QPoint(10, -5)));
    EXPECT_FALSE(line.PtInObj(QPoint(10, 10))); // the other half of the circle
    // The frame covers just the half circle that is drawn: with radius 10 it spans y -10 to 0, not
    // down to 10.
    const SkpRect rc = line.Frame();
    EXPECT_NEAR(rc.top, -10, 1e-9);
    EXPECT_NEAR(rc.bottom, 0, 1e-9);
}

TEST(FoldLineObj, HeadAndTailPointsAddStraightEdges) {
    FoldLine line{{0, 0}, {100, 0}};
    // Bending the edge before a head point is added makes the shift visible: kind and centre have
    // to move up one index along with the vertices.
    line.SetEdge(0, SKP_EDGE_CCW, SkpPoint(50, 0));
    line.AddHeadPoint(SkpPoint(-10, 0));
    ASSERT_EQ(line.GetVertexCount(), 3);
    EXPECT_EQ(line.GetVertex(0), SkpPoint(-10, 0));
    EXPECT_EQ(line.GetVertex(1), SkpPoint(0, 0));
    EXPECT_EQ(line.GetEdgeKind(0), SKP_EDGE_LINE);
    EXPECT_EQ(line.GetEdgeKind(1), SKP_EDGE_CCW); // the old edge moved up
    line.AddTailPoint(SkpPoint(100, 50));
    EXPECT_EQ(line.GetEdgeCount(), 3);
    EXPECT_EQ(line.GetEdgeKind(2), SKP_EDGE_LINE);
}

TEST(FoldLineObj, ClosesIntoAPolygonWithAStraightClosingEdge) {
    FoldLine line{{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    line.SetEdge(1, SKP_EDGE_CW, SkpPoint(10, 5));
    // Turning about the line's own centre changes its angle but not the stored points, so the arc
    // centre is still (10, 5) below. The polygon takes the points and edges and keeps its own
    // angle of 0.
    line.Circum(line.GetCenterPt(), 1.0);
    BSkpPolygonObj poly(42);
    poly.SetText(QStringLiteral("保留"));
    poly.CreateFrom(line);
    ASSERT_EQ(poly.GetVertexCount(), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(poly.GetVertex(i), line.GetVertex(i));
    EXPECT_EQ(poly.GetEdgeKind(0), SKP_EDGE_LINE);
    EXPECT_EQ(poly.GetEdgeKind(1), SKP_EDGE_CW);
    EXPECT_EQ(poly.GetArcCenter(1), SkpPoint(10, 5));
    EXPECT_EQ(poly.GetEdgeKind(2), SKP_EDGE_LINE);
    // Four vertices carry three edges in the line but four in the polygon; edge 3 is the added
    // one, from (0, 10) back to (0, 0).
    EXPECT_EQ(poly.GetEdgeKind(3), SKP_EDGE_LINE);
    EXPECT_EQ(poly.GetArcCenter(3), SkpPoint());
    // Its own base part stays.
    EXPECT_EQ(poly.GetID(), 42);
    EXPECT_EQ(poly.GetAngle(), 0);
    QString text;
    poly.GetText(text);
    EXPECT_EQ(text, QStringLiteral("保留"));
}

TEST(FoldLineObj, EditModeTwoHidesTheEndHandles) {
    FoldLine line{{0, 0}, {50, 0}, {100, 0}};
    for (short mode : {0, 1, 2}) {
        const bool ends = mode != 2;
        EXPECT_EQ(line.TestMouseHitTypeInAdjustBlock(QPoint(0, 0), mode), ends) << mode;
        EXPECT_EQ(line.TestMouseHitTypeInAdjustBlock(QPoint(100, 0), mode), ends) << mode;
        EXPECT_TRUE(line.TestMouseHitTypeInAdjustBlock(QPoint(50, 0), mode)) << mode;
        EXPECT_EQ(line.GetAdjustHitType(), SKP_ADJ_VERTEX) << mode;
    }
    // The edge handles are still there.
    EXPECT_TRUE(line.TestMouseHitTypeInAdjustBlock(QPoint(75, 0), 2));
    EXPECT_EQ(line.GetAdjustHitType(), SKP_ADJ_EDGE);
    EXPECT_EQ(line.GetHitIndex(), 1);
}

TEST(FoldLineObj, DraggingTheFirstVertexLeavesTheLastArcAlone) {
    FakeOwner owner;
    FoldLine line{{0, 0}, {50, 0}, {100, 0}};
    line.SetOwner(&owner);
    // In a closed shape the last edge would end at vertex 0 and be reshaped with it. Here it ends
    // at (100, 0), so its centre must not move while the first vertex is dragged.
    line.SetEdge(1, SKP_EDGE_CW, SkpPoint(75, 0));
    ASSERT_TRUE(line.TestMouseHitTypeInAdjustBlock(QPoint(0, 0), 0));
    EXPECT_TRUE(line.OnMouseMove(kLeft, QPoint(-20, 10)));
    EXPECT_NEAR(line.GetVertex(0).x, -20, 1e-9);
    EXPECT_NEAR(line.GetVertex(0).y, 10, 1e-9);
    EXPECT_NEAR(line.GetArcCenter(1).x, 75, 1e-9);
    EXPECT_NEAR(line.GetArcCenter(1).y, 0, 1e-9);
    EXPECT_EQ(line.GetEdgeKind(1), SKP_EDGE_CW);
    EXPECT_TRUE(owner.shapeChanged.empty()); // a fold line tells nobody

    // The last vertex's drag reshapes the arc before it.
    ASSERT_TRUE(line.TestMouseHitTypeInAdjustBlock(QPoint(100, 0), 0));
    // The arc keeps its shape about the fixed end (50, 0): the chord grows from 50 to 100, so the
    // centre's distance doubles from 25 to 50 and it lands on 100.
    EXPECT_TRUE(line.OnMouseMove(kLeft, QPoint(150, 0)));
    EXPECT_NEAR(line.GetArcCenter(1).x, 100, 1e-9);
    EXPECT_NEAR(line.GetArcCenter(1).y, 0, 1e-9);
}

TEST(FoldLineObj, DrawsARedCentrePixelAndNoClosingEdge) {
    FoldLine line{{10, 10}, {50, 10}, {50, 50}};
    const QImage image = Paint(line, QSize(60, 60));
    // The middle of the frame, 10 to 50 on both axes, is (30, 30). A closing edge would cross that
    // pixel as well, which is why (20, 20) is used to rule one out.
    EXPECT_EQ(image.pixelColor(30, 30), QColor(255, 0, 0));
    EXPECT_LT(qGray(image.pixel(30, 10)), 128);
    EXPECT_LT(qGray(image.pixel(50, 30)), 128);
    EXPECT_EQ(image.pixelColor(20, 20), QColor(Qt::white)); // where a closing edge would run
    EXPECT_EQ(image.pixelColor(40, 20), QColor(Qt::white)); // and no fill
}
