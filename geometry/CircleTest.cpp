/*
 * Exercises Circle's radius rule, containment, measures, crossings, overlap area and text form.
 * Crossing cases use whole-number triangles so that the points can be worked out by hand, while
 * overlap areas are compared with a separate formula, lensArea, that shares no steps with the code
 * under test.
 */
#include "geometry/Circle.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "geometry/Numbers.h"
#include "geometry/VecPositionTesting.h"

namespace {

TEST(Circle, StoresARadiusNotAboveZeroAsZero) {
  EXPECT_EQ(Circle().getRadius(), 0);
  EXPECT_EQ(Circle(VecPosition(1, 2, 0), -1).getRadius(), 0);
  EXPECT_EQ(Circle(VecPosition(1, 2, 0), 3).getRadius(), 3);
  Circle circle;
  EXPECT_FALSE(circle.setRadius(-1));
  EXPECT_EQ(circle.getRadius(), 0);
  EXPECT_FALSE(circle.setRadius(0));
  EXPECT_TRUE(circle.setRadius(2));
  EXPECT_EQ(circle.getRadius(), 2);
  // The rejected radius does not undo the new center, and the radius 2 set before is replaced by
  // 0.
  EXPECT_FALSE(circle.setCircle(VecPosition(4, 5, 0), -3));
  EXPECT_EQ(circle.getCenter(), VecPosition(4, 5, 0));
  EXPECT_EQ(circle.getRadius(), 0);
  EXPECT_TRUE(circle.setCenter(VecPosition(1, 1, 1)));
}

TEST(Circle, InsideIsStrictlyCloserThanTheRadius) {
  const Circle unit(VecPosition(0, 0, 0), 1);
  // The point (0.8, 0, 0.8) is about 1.13 from the center but 0.8 when heights are ignored, so
  // ignoreZ alone decides its two rows. The last row asks about the center of a circle whose
  // radius became 0: 0 < 0 is false.
  const struct {
    Circle circle;
    VecPosition p;
    bool ignoreZ, expected;
  } cases[] = {
      {unit, VecPosition(0.5, 0, 0), true, true},
      {unit, VecPosition(1, 0, 0), true, false},
      {unit, VecPosition(0.8, 0, 0.8), true, true},
      {unit, VecPosition(0.8, 0, 0.8), false, false},
      {Circle(VecPosition(3, 3, 0), -1), VecPosition(3, 3, 0), true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.p << " ignoreZ " << c.ignoreZ);
    EXPECT_EQ(c.circle.isInside(c.p, c.ignoreZ), c.expected);
  }
}

TEST(Circle, MeasuresCircleAndSphere) {
  const Circle circle(VecPosition(0, 0, 0), 2);
  EXPECT_DOUBLE_EQ(circle.getCircumference(), 4 * PI);
  EXPECT_DOUBLE_EQ(circle.getArea(), 4 * PI);
  EXPECT_DOUBLE_EQ(circle.getVolume(), 32 * PI / 3);
}

TEST(Circle, IntersectsCirclesLeftPointFirst) {
  // Left is judged looking from c1 to c2, so towards +y the first point has the negative x. The
  // rows without a crossing still expect points: radii 1 and 2 at distance 10 give (100 + 1 - 4) /
  // 20 = 4.85, and radii 5 and 1 at distance 1 give 25 / 2 = 12.5, outside both circles.
  const struct {
    const char* name;
    Circle c1, c2;
    int count;
    VecPosition p1, p2;
  } cases[] = {
      {"two crossings", Circle(VecPosition(0, 0, 0), 5), Circle(VecPosition(6, 0, 0), 5), 2,
       VecPosition(3, 4, 0), VecPosition(3, -4, 0)},
      {"towards +y", Circle(VecPosition(0, 0, 0), 5), Circle(VecPosition(0, 6, 0), 5), 2,
       VecPosition(-4, 3, 0), VecPosition(4, 3, 0)},
      {"heights ignored", Circle(VecPosition(0, 0, 3), 5), Circle(VecPosition(6, 0, -1), 5), 2,
       VecPosition(3, 4, 0), VecPosition(3, -4, 0)},
      {"touching", Circle(VecPosition(0, 0, 0), 3), Circle(VecPosition(6, 0, 0), 3), 1,
       VecPosition(3, 0, 0), VecPosition(3, 0, 0)},
      {"apart", Circle(VecPosition(0, 0, 0), 1), Circle(VecPosition(10, 0, 0), 2), 0,
       VecPosition(4.85, 0, 0), VecPosition(4.85, 0, 0)},
      {"one inside the other", Circle(VecPosition(0, 0, 0), 5), Circle(VecPosition(1, 0, 0), 1),
       0, VecPosition(12.5, 0, 0), VecPosition(12.5, 0, 0)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    VecPosition p1;
    VecPosition p2;
    EXPECT_EQ(c.c1.getCircleIntersectionPoints(c.c2, &p1, &p2), c.count);
    EXPECT_EQ(p1, c.p1);
    EXPECT_EQ(p2, c.p2);
  }
}

TEST(Circle, ConcentricCirclesGiveNonFinitePointsWithoutFailing) {
  VecPosition p1;
  VecPosition p2;
  const Circle c1(VecPosition(1, 1, 0), 2);
  // Equal centers leave no direction to divide out, so 0 / 0 makes the coordinates non-finite.
  // Different radii and identical circles are both tried because their numerators differ: -5 for
  // the first, 0 for the second.
  c1.getCircleIntersectionPoints(Circle(VecPosition(1, 1, 0), 3), &p1, &p2);
  EXPECT_FALSE(std::isfinite(p1.x) && std::isfinite(p1.y));
  c1.getCircleIntersectionPoints(c1, &p1, &p2);
  EXPECT_FALSE(std::isfinite(p2.x) && std::isfinite(p2.y));
  // Null outputs must be skipped even when the computed points are non-finite.
  c1.getCircleIntersectionPoints(c1, nullptr, nullptr);
}

// Area of the lens of two crossing circles at distance d, from the textbook formula.
double lensArea(double r1, double r2, double d) {
  // Half the angle that the chord spans at the first center, from the law of cosines. It passes 90
  // degrees by itself when the chord lies beyond that center, so this formula needs no separate
  // case.
  double alpha = std::acos((d * d + r1 * r1 - r2 * r2) / (2 * d * r1));
  double beta = std::acos((d * d + r2 * r2 - r1 * r1) / (2 * d * r2));
  // The root is four times the area of the triangle with sides r1, r2 and d, so half of it covers
  // the two such triangles. For 5, 5 and 6 it is 48, and 24 is removed.
  double kite = std::sqrt((-d + r1 + r2) * (d + r1 - r2) * (d - r1 + r2) * (d + r1 + r2));
  return r1 * r1 * alpha + r2 * r2 * beta - kite / 2;
}

TEST(Circle, IntersectionAreaIsTheOverlap) {
  // Each row aims at a different exit or branch. "touching" passes the distance test, since 6 is
  // not above 6, and gets 0 from the count of 1; "apart in height" gets 0 because the height makes
  // the distance 5, above 1 + 1. With radii 1 and 3 at distance 2.5 the chord lies 0.35 behind the
  // small center, which calls for the larger segment.
  const struct {
    const char* name;
    Circle c1, c2;
    bool sameHeightOnly;
    double area;
  } cases[] = {
      {"apart", Circle(VecPosition(0, 0, 0), 1), Circle(VecPosition(3, 0, 0), 1), false, 0},
      {"touching", Circle(VecPosition(0, 0, 0), 3), Circle(VecPosition(6, 0, 0), 3), false, 0},
      {"apart in height", Circle(VecPosition(0, 0, 0), 1), Circle(VecPosition(0, 0, 5), 1),
       false, 0},
      {"other height", Circle(VecPosition(0, 0, 0), 5), Circle(VecPosition(6, 0, 1), 5), true,
       0},
      {"inside", Circle(VecPosition(0, 0, 0), 2), Circle(VecPosition(0.5, 0, 0), 1), false, PI},
      {"lens", Circle(VecPosition(0, 0, 0), 5), Circle(VecPosition(6, 0, 0), 5), false,
       lensArea(5, 5, 6)},
      {"unequal lens", Circle(VecPosition(0, 0, 0), 4), Circle(VecPosition(0, 5, 0), 3), false,
       lensArea(4, 3, 5)},
      {"chord beyond the small center", Circle(VecPosition(0, 0, 0), 1),
       Circle(VecPosition(2.5, 0, 0), 3), false, lensArea(1, 3, 2.5)},
      {"raised lens", Circle(VecPosition(0, 0, 1), 5), Circle(VecPosition(6, 0, 1), 5), true,
       lensArea(5, 5, 6)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_NEAR(c.c1.getIntersectionArea(c.c2, c.sameHeightOnly), c.area, 1e-9);
    // Swapping the circles must not change the area, though it swaps which one is measured as this
    // circle.
    EXPECT_NEAR(c.c2.getIntersectionArea(c.c1, c.sameHeightOnly), c.area, 1e-9);
  }
}

TEST(Circle, ShowsCenterAndRadius) {
  std::ostringstream os;
  Circle(VecPosition(1, 2.5, 0), 3).show(os);
  EXPECT_EQ(os.str(), "c:(1, 2.5, 0), r:3");
}

}  // namespace
