/*
 * Exercises the planar Line, whose coefficients stand for a*y + b*x + c = 0, with a = 0 for a
 * vertical line. Tables of hand-worked cases cover building, solving, crossing other lines and
 * circles, distances and text output. Many expectations compare doubles exactly, so the inputs are
 * chosen to give exact results, and a reordered formula in Line can break a case without being
 * wrong. Failure values such as 0, the origin or -1000 are pinned together with their diagnostics.
 */
#include "geometry/Line.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>

#include "geometry/Circle.h"
#include "geometry/VecPositionTesting.h"

namespace {

// Compares the raw coefficients, not the line they describe: (1, -2, 0) and (2, -4, 0) are the
// same line but would not match here, so scale and sign are pinned too.
void expectCoefficients(const Line& line, double a, double b, double c) {
  EXPECT_EQ(line.getACoefficient(), a);
  EXPECT_EQ(line.getBCoefficient(), b);
  EXPECT_EQ(line.getCCoefficient(), c);
}

TEST(Line, ThroughTwoPointsIsVerticalWhenTheirXAlmostAgree) {
  // A sloped line gets a = 1 and b = -slope: (1, 2) to (3, 6) has slope 2, giving 1, -2, 0. When
  // the x values differ by only 0.00005 the line is vertical and takes its x from the second
  // point, so swapping the points changes c from -2.00005 to -2. Identical points also end up
  // there, as x = 4.
  const struct {
    VecPosition p1, p2;
    double a, b, c;
  } cases[] = {
      {VecPosition(1, 2, 0), VecPosition(3, 6, 0), 1, -2, 0},
      {VecPosition(0, 0, 0), VecPosition(2, 1, 0), 1, -0.5, 0},
      {VecPosition(0, 3, 0), VecPosition(5, 3, 0), 1, 0, -3},
      {VecPosition(2, 0, 0), VecPosition(2.00005, 5, 0), 0, 1, -2.00005},
      {VecPosition(2.00005, 5, 0), VecPosition(2, 0, 0), 0, 1, -2},
      {VecPosition(4, 1, 0), VecPosition(4, 1, 0), 0, 1, -4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.p1 << " to " << c.p2);
    expectCoefficients(Line::makeLineFromTwoPoints(c.p1, c.p2), c.a, c.b, c.c);
  }
  EXPECT_EQ(Line::makeLineFromTwoPoints(VecPosition(1, 2, 0), VecPosition(3, 6, 0)).getYGivenX(5),
            10);
}

TEST(Line, ThroughPositionAndAngle) {
  Line diagonal = Line::makeLineFromPositionAndAngle(VecPosition(1, 1, 0), 45);
  EXPECT_NEAR(diagonal.getYGivenX(3), 3, 1e-12);
  Line upright = Line::makeLineFromPositionAndAngle(VecPosition(1, 1, 0), 90);
  // The coefficient a must be exactly 0 at 90 degrees, because a tiny remainder would mean a steep
  // line instead of a vertical one. Only c is allowed rounding.
  EXPECT_EQ(upright.getACoefficient(), 0);
  EXPECT_NEAR(upright.getCCoefficient(), -1, 1e-12);
}

TEST(Line, SolvesForOneCoordinateUnlessTheLineRunsAlongIt) {
  // 1*10 - 2x = 0 gives x = 5; the next line solves y - 2*1 - 3 = 0 for y = 5.
  EXPECT_EQ(Line(1, -2, 0).getXGivenY(10), 5);
  EXPECT_EQ(Line(1, -2, -3).getYGivenX(1), 5);
  ::testing::internal::CaptureStderr();
  // The line x = 3 has no single y. The returned 0 looks like an ordinary coordinate, so only the
  // message tells the two apart.
  EXPECT_EQ(Line(0, 1, -3).getYGivenX(1), 0);
  EXPECT_EQ(Line(1, 0, -3).getXGivenY(1), 0);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "(Line::getYGivenX) Cannot calculate Y coordinate\n"
            "(Line::getXGivenY) Cannot calculate X coordinate\n");
}

TEST(Line, IntersectsAtOneClosedFormPointAndParallelLinesAtTheOrigin) {
  const VecPosition origin(0, 0, 0);
  // Parallel lines answer with the origin, which is also a possible real crossing, so a caller has
  // to rule out parallel lines itself. The scaled pair shows that slopes are what count, not equal
  // coefficients. In the last case the x differences are 5 and -5, so a slope may come out as 0 or
  // as negative zero; both must be taken as the same slope.
  const struct {
    const char* name;
    Line line1, line2;
    VecPosition expected;
  } cases[] = {
      {"y=x and y=-x+2", Line(1, -1, 0), Line(1, 1, -2), VecPosition(1, 1, 0)},
      {"x=2 and y=x", Line(0, 1, -2), Line(1, -1, 0), VecPosition(2, 2, 0)},
      {"y=x and x=2", Line(1, -1, 0), Line(0, 1, -2), VecPosition(2, 2, 0)},
      {"y=3 and x=2", Line(1, 0, -3), Line(0, 1, -2), VecPosition(2, 3, 0)},
      {"parallel slopes", Line(1, -1, 0), Line(1, -1, -1), origin},
      {"scaled same slope", Line(2, 2, 0), Line(1, 1, -5), origin},
      {"two verticals", Line(0, 1, -1), Line(0, 1, -2), origin},
      {"two horizontals", Line(1, 0, -1), Line(1, 0, -2), origin},
      {"horizontals built in opposite directions",
       Line::makeLineFromTwoPoints(VecPosition(0, 1, 0), VecPosition(5, 1, 0)),
       Line::makeLineFromTwoPoints(VecPosition(5, 2, 0), VecPosition(0, 2, 0)), origin},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.line1.getIntersection(c.line2), c.expected);
  }
}

TEST(Line, FindsTheFootPointAndDistance) {
  // The second case lifts the point to z = 1: the foot stays in the plane and the distance becomes
  // sqrt(2*2 + 1*1), so height counts. For y = x and (2, 0) the foot is (1, 1), at distance
  // sqrt(2).
  const struct {
    Line line;
    VecPosition p, foot;
    double distance;
  } cases[] = {
      {Line(1, 0, 0), VecPosition(0, 2, 0), VecPosition(0, 0, 0), 2},
      {Line(1, 0, 0), VecPosition(0, 2, 1), VecPosition(0, 0, 0), std::sqrt(5.0)},
      {Line(0, 1, -3), VecPosition(1, 5, 0), VecPosition(3, 5, 0), 2},
      {Line(1, -1, 0), VecPosition(2, 0, 0), VecPosition(1, 1, 0), std::sqrt(2.0)},
      {Line(1, -1, 0), VecPosition(4, 4, 0), VecPosition(4, 4, 0), 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.line << " from " << c.p);
    EXPECT_EQ(c.line.getPointOnLineClosestTo(c.p), c.foot);
    EXPECT_EQ(c.line.getDistanceWithPoint(c.p), c.distance);
  }
  // The perpendicular to y = x through (2, 0) is y = -x + 2. It is expected as -1, -1, 2, not
  // scaled to a = 1.
  Line tangent = Line(1, -1, 0).getTangentLine(VecPosition(2, 0, 0));
  expectCoefficients(tangent, -1, -1, 2);
}

TEST(Line, InBetweenTwoPointsIncludesTheEnds) {
  const Line axis(1, 0, 0);
  const VecPosition p1(0, 0, 0);
  const VecPosition p2(4, 0, 0);
  // The foot of the point on the axis is what gets judged, not the point itself: (2, 3) drops to
  // (2, 0), inside 0 to 4, and (4, 1) drops exactly onto the end point.
  EXPECT_TRUE(axis.isInBetween(VecPosition(2, 3, 0), p1, p2));
  EXPECT_TRUE(axis.isInBetween(VecPosition(4, 1, 0), p1, p2));
  EXPECT_FALSE(axis.isInBetween(VecPosition(5, 1, 0), p1, p2));
  EXPECT_FALSE(axis.isInBetween(VecPosition(-0.5, 0, 0), p1, p2));
}

TEST(Line, BetweenTwoParallelLinesHasNoTolerance) {
  const Line low(1, 0, 0);
  const Line high(1, 0, -2);
  // The lines low and high are y = 0 and y = 2. A point only 1e-9 above the upper line is already
  // outside, while a point on a line is inside. The raised point fails although its x and y lie
  // between the lines, and swapping the lines makes no difference.
  const struct {
    const char* name;
    Line line1, line2;
    VecPosition p;
    bool expected;
  } cases[] = {
      {"middle", low, high, VecPosition(1, 1, 0), true},
      {"on a line", low, high, VecPosition(-3, 0, 0), true},
      {"order of lines", high, low, VecPosition(1, 1.5, 0), true},
      {"above", low, high, VecPosition(1, 3, 0), false},
      {"just above", low, high, VecPosition(1, 2 + 1e-9, 0), false},
      {"below", low, high, VecPosition(1, -0.5, 0), false},
      {"raised off the plane", low, high, VecPosition(1, 1, 1), false},
      {"between verticals", Line(0, 1, 1), Line(0, 1, -1), VecPosition(0, 5, 0), true},
      {"beside verticals", Line(0, 1, 1), Line(0, 1, -1), VecPosition(1.5, 5, 0), false},
      {"beside slanted", Line(1, -1, 0), Line(1, -1, 2), VecPosition(0, 5, 0), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Line::isInBetweenTwoParallelLines(c.line1, c.line2, c.p), c.expected);
  }
}

TEST(Line, CrossesCirclesAtZeroOneOrTwoPoints) {
  const Circle atOrigin(VecPosition(0, 0, 0), 5);
  // With two crossings on a sloped line the larger x comes first, and on a vertical line the
  // larger y. With none, both points are still written, with the unknown coordinate at 0: y = 6
  // gives (0, 6, 0) twice. Callers must therefore go by the count.
  const struct {
    const char* name;
    Line line;
    Circle circle;
    int count;
    VecPosition p1, p2;
  } cases[] = {
      {"secant", Line(1, 0, 0), atOrigin, 2, VecPosition(5, 0, 0), VecPosition(-5, 0, 0)},
      {"vertical secant", Line(0, 1, -3), atOrigin, 2, VecPosition(3, 4, 0),
       VecPosition(3, -4, 0)},
      // The second root keeps its start value 0, so p2 lies on the line at x = 0.
      {"tangent", Line(1, 0, -5), Circle(VecPosition(3, 0, 0), 5), 1, VecPosition(3, 5, 0),
       VecPosition(0, 5, 0)},
      {"missing", Line(1, 0, -6), atOrigin, 0, VecPosition(0, 6, 0), VecPosition(0, 6, 0)},
      {"vertical missing", Line(0, 1, -6), atOrigin, 0, VecPosition(6, 0, 0),
       VecPosition(6, 0, 0)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Starting from (9, 9, 9) shows that both points are overwritten in every case, even when the
    // count is 0.
    VecPosition p1(9, 9, 9);
    VecPosition p2(9, 9, 9);
    EXPECT_EQ(c.line.getCircleIntersectionPoints(c.circle, &p1, &p2), c.count);
    EXPECT_EQ(p1, c.p1);
    EXPECT_EQ(p2, c.p2);
  }
}

TEST(Line, CountsANearlyTangentLineAsOneCrossing) {
  VecPosition p1;
  VecPosition p2;
  // Strictly, this line cuts the circle twice: 25 - (5 - 1e-6)^2 is about 1e-5, so x would be
  // about plus and minus 0.003. The expected result is one point at x near 0, halfway between
  // them.
  Line nearlyTangent(1, 0, -(5 - 1e-6));
  EXPECT_EQ(nearlyTangent.getCircleIntersectionPoints(Circle(VecPosition(0, 0, 0), 5), &p1, &p2),
            1);
  EXPECT_TRUE(isNear(p1, VecPosition(0, 5, 0), 1e-5));
  // Null pointers are accepted, so the count can be asked for alone.
  EXPECT_EQ(Line(1, 0, 0).getCircleIntersectionPoints(Circle(VecPosition(0, 0, 0), 5), nullptr,
                                                      nullptr),
            2);
}

TEST(Line, IndexesCoefficientsAndKeepsTheSpareValue) {
  Line line(1, -2, 3);
  const Line& constant = line;
  EXPECT_EQ(line[0], 1);
  EXPECT_EQ(line[1], -2);
  EXPECT_EQ(constant[2], 3);
  line[2] = 4;
  EXPECT_EQ(line.c, 4);

  ::testing::internal::CaptureStderr();
  EXPECT_EQ(line[3], -1000);
  EXPECT_EQ(constant[-1], -1000);
  // Writing out of range lands in a spare slot shared by the bad indexes: 42 stored at 7 is read
  // back at 9. The const operator still answers -1000, and the real coefficients are untouched.
  line[7] = 42;
  EXPECT_EQ(line[9], 42);
  EXPECT_EQ(constant[9], -1000);
  // Puts the spare slot back to -1000, so the 42 does not stay behind. The assignment prints a
  // message as well, which makes six in total.
  line[7] = -1000;
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "(Line::operator []) Index out of bounds: 3\n"
            "(Line::operator []) Index out of bounds: -1\n"
            "(Line::operator []) Index out of bounds: 7\n"
            "(Line::operator []) Index out of bounds: 9\n"
            "(Line::operator []) Index out of bounds: 9\n"
            "(Line::operator []) Index out of bounds: 7\n");
  expectCoefficients(line, 1, -2, 4);
}

TEST(Line, WritesItsEquation) {
  // The text shows -b/a and -c/a: (2, -1, 0.5) becomes 0.5x - 0.25. A zero slope drops the x term
  // and leaves "y = + 3", while a zero constant leaves a trailing space. The stream operator, show
  // and str must agree.
  const struct {
    Line line;
    const char* text;
  } cases[] = {
      {Line(1, -2, -3), "y = 2x + 3"}, {Line(0, 1, -2), "x = 2"},
      {Line(1, 0, -3), "y = + 3"},     {Line(1, 1, 2), "y = -1x - 2"},
      {Line(1, -2, 0), "y = 2x "},     {Line(2, -1, 0.5), "y = 0.5x - 0.25"},
      {Line(-1, 2, 3), "y = 2x + 3"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    std::ostringstream streamed;
    streamed << c.line;
    std::ostringstream shown;
    c.line.show(shown);
    EXPECT_EQ(streamed.str(), c.text);
    EXPECT_EQ(shown.str(), c.text);
    EXPECT_EQ(c.line.str(), c.text);
  }
}

}  // namespace
