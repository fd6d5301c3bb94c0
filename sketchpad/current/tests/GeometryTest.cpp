/*
 * Checks the calculations that sketch objects share: rounding to pixels, rectangles, turning and
 * moving points, angles, arcs and the mapping from one frame to another. Since y points down, a
 * positive angle turns clockwise on the screen. The arc tests build on one direction flag, where
 * true means counter-clockwise: one function derives it with the centre from three points, and
 * another takes it to find the box around the arc. Degenerate input such as coinciding points,
 * zero extents, NaN and huge values is covered beside the ordinary cases.
 */
#include "sketchpad/current/BSkpBaseObj.h"

#include <cmath>
#include <gtest/gtest.h>
#include <numbers>

namespace {

constexpr double kPi = std::numbers::pi;

// Reaches the protected arc helper.
struct Geometry : BSkpBaseObj {
    using BSkpBaseObj::GetCirNewCenter;
};

// The tolerance applies to each axis separately; callers loosen it when their input is itself
// given to a few decimals.
void ExpectPoint(SkpPoint p, double x, double y, double eps = 1e-6) {
    EXPECT_NEAR(p.x, x, eps);
    EXPECT_NEAR(p.y, y, eps);
}

void ExpectRect(const SkpRect& r, double l, double t, double rt, double b) {
    EXPECT_NEAR(r.left, l, 1e-6);
    EXPECT_NEAR(r.top, t, 1e-6);
    EXPECT_NEAR(r.right, rt, 1e-6);
    EXPECT_NEAR(r.bottom, b, 1e-6);
}

} // namespace

// Adding a half and truncating differs from rounding to nearest below zero: -1.6 becomes -1.1 and
// then -1, not -2. NaN and values beyond the pixel limit need cases of their own, because
// converting them to int directly is undefined in C++.
TEST(SkpGeometry, PixelRuleAddsHalfAndTruncatesTowardZero) {
    const struct {
        double v;
        int pixel;
    } cases[] = {{2.5, 3},
                 {2.4999, 2},
                 {-0.4, 0},
                 {-0.5, 0},
                 {-1.5, -1},
                 {-1.6, -1},
                 {-2.5, -2},
                 {std::nan(""), 0},
                 {1e300, kSkpPixelLimit},
                 {-1e300, -kSkpPixelLimit}};
    for (const auto& c : cases)
        EXPECT_EQ(SkpRound(c.v), c.pixel) << c.v;
    EXPECT_EQ(QPoint(SkpPoint(2.5, -1.5)), QPoint(3, -1));
    EXPECT_EQ(QSize(SkpSize(0.5, 1.49)), QSize(1, 1));
}

TEST(SkpGeometry, RectKeepsMemberOrderAndIsHalfOpen) {
    SkpRect r(1, 2, 3, 4);
    EXPECT_EQ(r.left, 1);
    EXPECT_EQ(r.right, 3);
    EXPECT_EQ(r.top, 2);
    EXPECT_EQ(r.bottom, 4);
    EXPECT_EQ(r.Width(), 2);
    EXPECT_EQ(r.Height(), 2);
    EXPECT_TRUE(r.PtInRect(SkpPoint(1, 2)));
    EXPECT_FALSE(r.PtInRect(SkpPoint(3, 2)));
    EXPECT_FALSE(r.PtInRect(SkpPoint(1, 4)));
    EXPECT_EQ(SkpRect(QPoint(1, 2), QPoint(3, 4)), r);
    // Sides are rounded one by one and not put in order, so an inside-out rectangle stays inside
    // out: 2.5 gives 3 on the left and 0.4 gives 0 on the right.
    EXPECT_EQ(SkpRect(2.5, 0, 0.4, 1).GetIntRect(), CRect(3, 0, 0, 1));
    CRect out;
    SkpRect(-1.5, -0.4, 7.5, 2.49).ToIntRect(&out);
    EXPECT_EQ(out, CRect(-1, 0, 8, 2));
    EXPECT_EQ(SkpRect(CRect(1, 2, 3, 4)), r);
    ExpectPoint(SkpRect(10, 0, 0, 20).CenterPoint(), 5, 10);
}

// An empty rectangle still counts by its position, so the one at (20, 20) pulls the right and
// bottom sides out to 20. Code that gathers a frame must therefore start from a real rectangle;
// starting from zeros would include the origin.
TEST(SkpGeometry, UnionDoesNotSkipEmptyRectangles) {
    SkpRect r(0, 0, 10, 10);
    r |= SkpRect(20, 20, 20, 20);
    EXPECT_EQ(r, SkpRect(0, 0, 20, 20));
    r.IncludePoint(SkpPoint(-5, 30));
    EXPECT_EQ(r, SkpRect(-5, 0, 20, 30));
    r += SkpPoint(1, 2);
    EXPECT_EQ(r, SkpRect(-4, 2, 21, 32));
}

TEST(SkpGeometry, CircumPointTurnsClockwiseOnScreen) {
    ExpectPoint(BSkpBaseObj::CircumPoint(SkpPoint(10, 0), SkpPoint(0, 0), kPi / 2), 0, 10);
    ExpectPoint(BSkpBaseObj::CircumPoint(SkpPoint(0, 10), SkpPoint(0, 0), kPi / 2), -10, 0);
    // A point practically on the centre is handed back exactly, with no rounding from the turn,
    // hence the exact comparison.
    const SkpPoint nearCentre(5 + 1e-9, 5 - 1e-9);
    EXPECT_EQ(BSkpBaseObj::CircumPoint(nearCentre, SkpPoint(5, 5), 1.0), nearCentre);

    // A quarter turn about the middle swaps the extents: 10 x 20 becomes 20 x 10, x 5 - 10 to 5 +
    // 10 and y 10 - 5 to 10 + 5. The corner (0, 0) lands on (15, 5), so the sides are put in order
    // again afterwards.
    SkpRect rc(0, 0, 10, 20);
    BSkpBaseObj::CircumThisRect(rc, SkpPoint(5, 10), kPi / 2);
    ExpectRect(rc, -5, 5, 15, 15);
}

// The angle is signed, from the first ray to the second, and jumps between pi and -pi where the
// rays point opposite ways. Two equal points have no direction; GetHorzAngle then gives a quarter
// turn instead of NaN.
TEST(SkpGeometry, AnglesBetweenRays) {
    const SkpPoint o(0, 0), x(1, 0);
    EXPECT_NEAR(BSkpBaseObj::GetAngle(o, x, SkpPoint(0, 1)), kPi / 2, 1e-12);
    EXPECT_NEAR(BSkpBaseObj::GetAngle(o, SkpPoint(0, 1), x), -kPi / 2, 1e-12);
    EXPECT_NEAR(BSkpBaseObj::GetAngle(o, x, SkpPoint(-1, 0.000001)), kPi, 1e-5);
    EXPECT_NEAR(BSkpBaseObj::GetAngle(o, x, SkpPoint(-1, -0.000001)), -kPi, 1e-5);
    EXPECT_NEAR(BSkpBaseObj::GetHorzAngle(o, SkpPoint(0, 5)), kPi / 2, 1e-12);
    EXPECT_NEAR(BSkpBaseObj::GetHorzAngle(o, SkpPoint(0, -5)), -kPi / 2, 1e-12);
    EXPECT_NEAR(BSkpBaseObj::GetHorzAngle(o, o), kPi / 2, 1e-12);
    EXPECT_NEAR(BSkpBaseObj::GetHorzAngle(o, SkpPoint(-3, 0)), kPi, 1e-12);
}

TEST(SkpGeometry, MovingAndExtendingPoints) {
    SkpPoint p(1, 1);
    // Five half turns point the same way as one, so the point goes 10 to the left, from 1 to -9.
    BSkpBaseObj::MovePoint(p, 10, 5 * kPi);
    ExpectPoint(p, -9, 1);
    BSkpBaseObj::MovePoint(p, 2, -kPi / 2);
    ExpectPoint(p, -9, -1);

    const SkpPoint a(2, 3);
    // The length counts from the first point, not from the second: 20 from (2, 3) towards (2, 13)
    // ends at y 23, and a negative length goes the other way. Equal points give no direction, so
    // the first is returned.
    EXPECT_EQ(BSkpBaseObj::GetExtendPoint(a, a, 7), a);
    ExpectPoint(BSkpBaseObj::GetExtendPoint(a, SkpPoint(2, 13), 20), 2, 23);
    ExpectPoint(BSkpBaseObj::GetExtendPoint(a, SkpPoint(12, 3), -5), -3, 3);
    EXPECT_DOUBLE_EQ(BSkpBaseObj::GetLength(SkpPoint(0, 0), SkpPoint(3, 4)), 5);
    ExpectPoint(BSkpBaseObj::GetLineCenterPoint(SkpPoint(0, 0), SkpPoint(3, 4)), 1.5, 2);
}

TEST(SkpGeometry, CircleThroughThreePointsAndItsDirection) {
    // These start values are recognisable on purpose: after both failures on collinear points they
    // must still be there, so callers may keep their old centre and direction.
    SkpPoint centre(-1, -1);
    bool dir = true;
    EXPECT_FALSE(BSkpBaseObj::GetCirArcCenterAndDirection(SkpPoint(0, 0), SkpPoint(10, 10),
                                                          SkpPoint(5, 5), centre, dir));
    EXPECT_FALSE(BSkpBaseObj::GetCirArcCenterAndDirection(SkpPoint(0, 0), SkpPoint(0, 10),
                                                          SkpPoint(0, 4), centre, dir));
    EXPECT_EQ(centre, SkpPoint(-1, -1));
    EXPECT_TRUE(dir);

    // This is 10 times the cosine of 45 degrees, which puts the third point on the circle of
    // radius 10. Cut to seven decimals, it needs the wider tolerance below.
    const double h = 7.0710678;
    ASSERT_TRUE(BSkpBaseObj::GetCirArcCenterAndDirection(SkpPoint(10, 0), SkpPoint(0, 10),
                                                         SkpPoint(h, h), centre, dir));
    ExpectPoint(centre, 0, 0, 1e-5);
    EXPECT_FALSE(dir); // clockwise on the screen through the lower right
    // Same ends and same circle, but the third point now lies on the long way round, so only the
    // direction changes.
    ASSERT_TRUE(BSkpBaseObj::GetCirArcCenterAndDirection(SkpPoint(10, 0), SkpPoint(0, 10),
                                                         SkpPoint(-h, -h), centre, dir));
    ExpectPoint(centre, 0, 0, 1e-5);
    EXPECT_TRUE(dir);

    // The bulge of an edge handle dragged above the edge (0, 0)-(20, 0).
    ASSERT_TRUE(BSkpBaseObj::GetCirArcCenterAndDirection(SkpPoint(0, 0), SkpPoint(20, 0),
                                                         SkpPoint(10, -10), centre, dir));
    ExpectPoint(centre, 10, 0);
    EXPECT_FALSE(dir);
}

TEST(SkpGeometry, ArcRectOfAWholeCircleAndTheQuarterCases) {
    SkpRect rc;
    // Equal ends mean the whole circle in either direction, here with radius 5 from the point (3,
    // 4).
    for (bool dir : {false, true}) {
        BSkpBaseObj::GetArcRect(SkpPoint(0, 0), SkpPoint(3, 4), SkpPoint(3, 4), dir, rc);
        ExpectRect(rc, -5, -5, 5, 5);
    }
    // Counter-clockwise from (10, 0) to (0, 10) runs over the top and the left, three quarters of
    // the circle, so all four sides reach 10. The other direction is the short quarter.
    BSkpBaseObj::GetArcRect(SkpPoint(0, 0), SkpPoint(10, 0.0), SkpPoint(0, 10), true, rc);
    ExpectRect(rc, -10, -10, 10, 10);
    BSkpBaseObj::GetArcRect(SkpPoint(0, 0), SkpPoint(10, 0.0), SkpPoint(0, 10), false, rc);
    ExpectRect(rc, 0, 0, 10, 10);
}

TEST(SkpGeometry, ArcRectForEveryPairOfQuadrants) {
    // Radius 10 about (0, 0); the arc runs from S to E counter-clockwise on the screen.
    const double c = 6, s = 8; // cos and sin of a point at 10
    // The numbers run clockwise on the screen from the lower right, and within a quadrant a comes
    // before b. Counter-clockwise from b to a is therefore a short piece, while a to b is nearly
    // the whole circle.
    const SkpPoint q1a(s, c), q1b(c, s), q2a(-c, s), q2b(-s, c);
    const SkpPoint q3a(-s, -c), q3b(-c, -s), q4a(c, -s), q4b(s, -c);
    // A side is 10 where the arc passes that extreme of the circle, otherwise it comes from an end
    // point. From (8, 6) to (6, -8) the arc passes only (10, 0), which gives 6, -8, 10, 6.
    const struct {
        SkpPoint from, to;
        double l, t, r, b;
    } cases[] = {
        {q1b, q1a, 6, 6, 8, 8},      {q1a, q1b, -10, -10, 10, 10}, {q1a, q2a, -10, -10, 10, 8},
        {q1a, q3a, -8, -10, 10, 6},  {q1a, q4a, 6, -8, 10, 6},     {q2a, q1a, -6, 6, 8, 10},
        {q2b, q2a, -8, 6, -6, 8},    {q2a, q2b, -10, -10, 10, 10}, {q2a, q3a, -8, -10, 10, 10},
        {q2a, q4a, -6, -8, 10, 10},  {q3a, q1a, -10, -6, 8, 10},   {q3a, q2a, -10, -6, -6, 8},
        {q3b, q3a, -8, -8, -6, -6},  {q3a, q3b, -10, -10, 10, 10}, {q3a, q4a, -10, -8, 10, 10},
        {q4a, q1a, -10, -10, 8, 10}, {q4a, q2a, -10, -10, 6, 8},   {q4a, q3a, -8, -10, 6, -6},
        {q4b, q4a, 6, -8, 8, -6},    {q4a, q4b, -10, -10, 10, 10},
    };
    for (const auto& k : cases) {
        SkpRect rc;
        BSkpBaseObj::GetArcRect(SkpPoint(0, 0), k.from, k.to, true, rc);
        SCOPED_TRACE(testing::Message() << "(" << k.from.x << "," << k.from.y << ") to (" << k.to.x
                                        << "," << k.to.y << ")");
        ExpectRect(rc, k.l, k.t, k.r, k.b);
        // The same arc named from its other end with the clockwise flag.
        BSkpBaseObj::GetArcRect(SkpPoint(0, 0), k.to, k.from, false, rc);
        ExpectRect(rc, k.l, k.t, k.r, k.b);
    }
}

// Seen from the fixed end (10, -10), the dragged end goes from (-10, 10) to (-20, 20), twice as
// far in the same direction. The centre's offset (0, 10) doubles to (0, 20), which is the point
// (10, 10).
TEST(SkpGeometry, NewArcCentreFollowsTheMovedEnd) {
    // Quarter arc about (10, 0) from (0, 0) to (10, -10); (0, 0) moves to (-10, 0) away from
    // the fixed end: the similarity doubles the radius about the fixed end.
    ExpectPoint(Geometry::GetCirNewCenter(SkpPoint(10, 0), SkpPoint(10, -10), SkpPoint(0, 0),
                                          SkpPoint(-10, 10)),
                10, 10);
    // The moved end lying on the fixed one defines no similarity: the centre stays.
    const SkpPoint centre(3, 4);
    const SkpPoint moved =
        Geometry::GetCirNewCenter(centre, SkpPoint(1, 1), SkpPoint(1, 1), SkpPoint(5, 5));
    EXPECT_EQ(moved, centre);
    EXPECT_FALSE(BSkpBaseObj::IsCirArcCounterclockwise(SkpPoint(), SkpPoint(1, 0), SkpPoint(0, 1)));
}

TEST(SkpGeometry, FrameMapLeavesAZeroExtentAxisUnchanged) {
    // The source has no height, so y has no scale and stays 5, while x doubles from 5 to 10.
    const SkpFrameMap map(SkpRect(0, 5, 10, 5), SkpRect(0, 0, 20, 30));
    ExpectPoint(map.Map(SkpPoint(5, 5)), 10, 5);
    const SkpFrameMap mirror(SkpRect(0, 0, 10, 10), SkpRect(10, 0, 0, 10));
    ExpectPoint(mirror.Map(SkpPoint(2, 3)), 8, 3);
    // The scale would be 1e308 / 1e-7, more than a double can hold, yet the mapped point has to
    // stay finite.
    const SkpFrameMap tiny(SkpRect(0, 0, 1e-7, 1), SkpRect(0, 0, 1e308, 1));
    EXPECT_TRUE(std::isfinite(tiny.Map(SkpPoint(1e-7, 0)).x));
}
