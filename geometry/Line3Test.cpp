/*
 * Exercises the Line3 operations on lines and planes whose answers can be worked out by hand, and
 * pins what a refused call does with its output arguments. Lines are built either by the
 * constructors or by a helper that sets point and direction separately. Standard error is captured
 * where a diagnostic is part of the expected behaviour, so the message texts have to match to the
 * letter. isNear replaces plain equality where sines, cosines or square roots bring in rounding.
 */
#include "geometry/Line3.h"

#include <gtest/gtest.h>

#include <cmath>

#include "geometry/Line.h"
#include "geometry/Plane.h"
#include "geometry/VecPositionTesting.h"

namespace {

const VecPosition kOrigin(0, 0, 0);

// Goes through the setters rather than the two-point constructor, so a direction that is too short
// to be scaled can still be stored and tested.
Line3 lineAlong(const VecPosition& point, const VecPosition& direction) {
  Line3 line;
  line.setPoint(point);
  line.setVector(direction);
  return line;
}

TEST(Line3, DefaultsToTheXAxis) {
  Line3 axis;
  EXPECT_EQ(axis.getVector(), VecPosition(1, 0, 0));
  EXPECT_EQ(axis.getPoint(), kOrigin);
  EXPECT_TRUE(axis.isPointOnLine(VecPosition(5, 0, 0)));
  // 0.001 is ten times the 0.0001 tolerance, so this point is clearly off the axis.
  EXPECT_FALSE(axis.isPointOnLine(VecPosition(5, 0.001, 0)));
  EXPECT_EQ(axis.getDistanceWithPoint(VecPosition(5, 2, 0)), 2);
  EXPECT_EQ(axis.str(), "(Line3 V(1.00 0.00 0.00) P(0.00 0.00 0.00))");
}

TEST(Line3, ThroughTwoPointsRejectsIdenticalPoints) {
  Line3 line(VecPosition(1, 1, 1), VecPosition(1, 1, 4));
  EXPECT_EQ(line.getVector(), VecPosition(0, 0, 1));
  EXPECT_EQ(line.getPoint(), VecPosition(1, 1, 1));

  ::testing::internal::CaptureStderr();
  // The message is expected twice, once from this call and once from the constructor below, which
  // meets the same identical points. The earlier line keeps its old fields, while the constructed
  // one ends with zeros.
  EXPECT_FALSE(line.makeLineFromTwoPoints(VecPosition(2, 2, 2), VecPosition(2, 2, 2)));
  Line3 fromConstructor(VecPosition(2, 2, 2), VecPosition(2, 2, 2));
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "(Line3::makeLineFromTwoPoints) Given points are identical\n"
            "(Line3::makeLineFromTwoPoints) Given points are identical\n");
  EXPECT_EQ(line.getVector(), VecPosition(0, 0, 1));
  EXPECT_EQ(line.getPoint(), VecPosition(1, 1, 1));
  EXPECT_EQ(fromConstructor.getVector(), kOrigin);
  EXPECT_EQ(fromConstructor.getPoint(), kOrigin);
}

TEST(Line3, BuildsFromVectorsAnglesAndPlanarLines) {
  Line3 line;
  EXPECT_TRUE(line.makeLineFromVectorAndPoint(VecPosition(0, 2, 0), VecPosition(1, 1, 1)));
  // The stored point is p - v: (1, 1, 1) - (0, 2, 0) = (1, -1, 1).
  EXPECT_EQ(line.getPoint(), VecPosition(1, -1, 1));
  EXPECT_EQ(line.getVector(), VecPosition(0, 1, 0));

  EXPECT_TRUE(isNear(Line3(kOrigin, 90, 0).getVector(), VecPosition(0, 1, 0)));
  EXPECT_TRUE(isNear(Line3(kOrigin, 0, 90).getVector(), VecPosition(0, 0, 1)));

  ::testing::internal::CaptureStderr();
  // A planar Line(a, b, c) means a*y + b*x + c = 0. So slanted is y = 2x + 3, which holds (1, 5)
  // and (-2, -1), upright is x = 2 and flat is y = 4.
  Line3 slanted(Line(1, -2, -3));
  Line3 upright(Line(0, 1, -2));
  Line3 flat(Line(1, 0, -4));
  // Upright has a = 0, for which Line::getYGivenX would print a diagnostic. The empty capture
  // shows that the conversion does not ask a vertical line for y.
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
  EXPECT_TRUE(slanted.isPointOnLine(VecPosition(1, 5, 0)));
  EXPECT_TRUE(slanted.isPointOnLine(VecPosition(-2, -1, 0)));
  EXPECT_TRUE(upright.isPointOnLine(VecPosition(2, 7, 0)));
  EXPECT_TRUE(flat.isPointOnLine(VecPosition(-30, 4, 0)));
  EXPECT_FALSE(flat.isPointOnLine(VecPosition(-30, 4, 1)));
}

TEST(Line3, KeepsTheDirectionAtUnitLength) {
  Line3 line;
  line.setVector(VecPosition(0, 0, 3));
  EXPECT_EQ(line.getVector(), VecPosition(0, 0, 1));
  // Below the 0.0001 threshold the vector is stored as given, so a caller cannot count on unit
  // length after a tiny input.
  line.setVector(VecPosition(0.00005, 0, 0));
  EXPECT_EQ(line.getVector(), VecPosition(0.00005, 0, 0));
}

TEST(Line3, ZeroDirectionIsReportedNotTakenForADistance) {
  Line3 line(VecPosition(1, 1, 1), 0, 0);
  line.setVector(kOrigin);
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(line.getDistanceWithPoint(VecPosition(3, 3, 3)), -1000);
  // The marker -1000 is smaller than the tolerance, so comparing it as if it were a distance would
  // put every point on the line. The answer has to be false, and the message still appears once
  // for each of the two calls.
  EXPECT_FALSE(line.isPointOnLine(VecPosition(3, 3, 3)));
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "(Line3::getDistanceWithLine) Direction vector is zero\n"
            "(Line3::getDistanceWithLine) Direction vector is zero\n");
}

TEST(Line3, FindsClosestPointsAndDistances) {
  const Line3 xAxis;
  EXPECT_EQ(xAxis.getPointOnLineClosestTo(VecPosition(3, 4, 5)), VecPosition(3, 0, 0));
  // The parallel line is offset by 3 in y and 4 in z, hence the distance 5. The opposite case
  // expects the same 5 even though isParallelTo does not treat reversed directions as parallel.
  const struct {
    const char* name;
    Line3 other;
    double distance;
  } cases[] = {
      {"skew", lineAlong(VecPosition(0, 1, 1), VecPosition(0, 0, 1)), 1},
      {"parallel", lineAlong(VecPosition(7, 3, 4), VecPosition(2, 0, 0)), 5},
      {"opposite", lineAlong(VecPosition(7, 3, 4), VecPosition(-1, 0, 0)), 5},
      {"crossing", lineAlong(VecPosition(2, -1, 0), VecPosition(0, 1, 0)), 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(xAxis.getDistanceWithLine(c.other), c.distance);
  }
}

TEST(Line3, ConnectsSkewLinesByTheShortestSegment) {
  const Line3 xAxis;
  const Line3 upright = lineAlong(VecPosition(0, 1, 1), VecPosition(0, 0, 1));
  Line3 segment;
  VecPosition pa;
  VecPosition pb;
  EXPECT_TRUE(xAxis.getLineLineIntersection(upright, segment, &pa, &pb));
  EXPECT_EQ(pa, kOrigin);
  // The vertical line is stored with its point at z = 1, yet its nearest point to the axis is at z
  // = 0: the connection may use points behind the stored one.
  EXPECT_EQ(pb, VecPosition(0, 1, 0));
  EXPECT_EQ(segment.getPoint(), kOrigin);
  EXPECT_EQ(segment.getVector(), VecPosition(0, 1, 0));
  EXPECT_TRUE(xAxis.getLineLineIntersection(upright, segment, nullptr, nullptr));

  // Starts at a recognisable value so that the overwrite with UnknownPosition on failure shows.
  // The lines pass each other at distance 1, far over the tolerance.
  VecPosition out(5, 5, 5);
  EXPECT_FALSE(xAxis.getIntersectionWithLine(upright, out));
  EXPECT_EQ(out, UnknownPosition);
}

TEST(Line3, RefusesToConnectParallelOrDirectionlessLines) {
  const Line3 xAxis;
  Line3 segment;
  VecPosition pa(7, 7, 7);
  const Line3 parallel = lineAlong(VecPosition(0, 1, 0), VecPosition(1, 0, 0));
  // Its length is about 0.00007, so it stays unscaled. It points diagonally so that the refusal
  // comes from the short direction and not from being parallel to the axis. Both call orders are
  // tried, since either line may be the short one.
  const Line3 tiny = lineAlong(VecPosition(0, 1, 0), VecPosition(0.00005, 0.00005, 0));
  EXPECT_FALSE(xAxis.getLineLineIntersection(parallel, segment, &pa, nullptr));
  EXPECT_FALSE(xAxis.getLineLineIntersection(tiny, segment, &pa, nullptr));
  EXPECT_FALSE(tiny.getLineLineIntersection(xAxis, segment, &pa, nullptr));
  EXPECT_EQ(pa, VecPosition(7, 7, 7));
}

TEST(Line3, IntersectsLinesThatMeet) {
  const Line3 xAxis;
  // For the same line every point is shared, and the expected answer is the origin, the point
  // stored in xAxis, rather than the other line's (3, 0, 0).
  const struct {
    const char* name;
    Line3 other;
    bool found;
    VecPosition expected;
  } cases[] = {
      {"crossing", lineAlong(VecPosition(2, -1, 0), VecPosition(0, 1, 0)), true,
       VecPosition(2, 0, 0)},
      {"same line", lineAlong(VecPosition(3, 0, 0), VecPosition(2, 0, 0)), true, kOrigin},
      // Opposite directions are not parallel, and the lines are too nearly so to cross.
      {"same line reversed", lineAlong(VecPosition(3, 0, 0), VecPosition(-1, 0, 0)), false,
       UnknownPosition},
      {"parallel apart", lineAlong(VecPosition(0, 1, 0), VecPosition(1, 0, 0)), false,
       UnknownPosition},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    VecPosition out;
    EXPECT_EQ(xAxis.getIntersectionWithLine(c.other, out), c.found);
    EXPECT_EQ(out, c.expected);
  }
}

TEST(Line3, MeetsPlanesItDoesNotRunAlong) {
  const Line3 xAxis;
  VecPosition out;
  EXPECT_TRUE(xAxis.getIntersectionWithPlane(Plane::YZ, out));
  EXPECT_EQ(out, kOrigin);
  // The axis lies inside XY, so there is no single crossing point; this counts as a failure and
  // replaces the result of the previous call.
  EXPECT_FALSE(xAxis.getIntersectionWithPlane(Plane::XY, out));
  EXPECT_EQ(out, UnknownPosition);
  // Starting at z = 3 and heading down, the line reaches z = 0 at (1, 2, 0).
  EXPECT_TRUE(lineAlong(VecPosition(1, 2, 3), VecPosition(0, 0, -1))
                  .getIntersectionWithPlane(Plane::XY, out));
  EXPECT_EQ(out, VecPosition(1, 2, 0));
}

TEST(Line3, ProjectsOntoPlanesUnlessPerpendicular) {
  Line3 shadow;
  EXPECT_TRUE(lineAlong(VecPosition(1, 2, 3), VecPosition(1, 0, 1))
                  .getProjectionOnPlane(Plane::XY, shadow));
  EXPECT_TRUE(isNear(shadow.getPoint(), VecPosition(1, 2, 0)));
  EXPECT_TRUE(isNear(shadow.getVector(), VecPosition(1, 0, 0)));

  // A line along the normal projects to a single point. The upward direction is refused without
  // the capture below; the downward one is not parallel to the normal under isParallelTo, so it
  // gets as far as joining two identical projected points, which prints the message. The output
  // line survives both.
  Line3 untouched(VecPosition(0, 0, 0), VecPosition(0, 1, 0));
  EXPECT_FALSE(lineAlong(VecPosition(1, 2, 3), VecPosition(0, 0, 2))
                   .getProjectionOnPlane(Plane::XY, untouched));
  ::testing::internal::CaptureStderr();
  EXPECT_FALSE(lineAlong(VecPosition(1, 2, 3), VecPosition(0, 0, -2))
                   .getProjectionOnPlane(Plane::XY, untouched));
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "(Line3::makeLineFromTwoPoints) Given points are identical\n");
  EXPECT_EQ(untouched.getVector(), VecPosition(0, 1, 0));
}

TEST(Line3, EqualWhenSameLineInSameDirection) {
  const Line3 xAxis;
  // Equality ignores which point is stored and how long the given direction was, but a reversed
  // direction or an offset of 0.001 makes the lines differ.
  EXPECT_TRUE(xAxis == lineAlong(VecPosition(5, 0, 0), VecPosition(2, 0, 0)));
  EXPECT_FALSE(xAxis != lineAlong(VecPosition(5, 0, 0), VecPosition(2, 0, 0)));
  EXPECT_FALSE(xAxis == lineAlong(VecPosition(5, 0, 0), VecPosition(-1, 0, 0)));
  EXPECT_FALSE(xAxis == lineAlong(VecPosition(5, 0.001, 0), VecPosition(1, 0, 0)));
  EXPECT_TRUE(xAxis != lineAlong(VecPosition(0, 0, 0), VecPosition(0, 1, 0)));
}

}  // namespace
