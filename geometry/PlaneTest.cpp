/*
 * Exercises Plane with axis-aligned planes, where foot points, offsets and common lines can be
 * read off the coordinates. It covers the scaling of normal and delta, the measuring methods built
 * on them, and intersections delivered through a Line3. Refused intersections must leave that line
 * as it was.
 */
#include "geometry/Plane.h"

#include <gtest/gtest.h>

#include <sstream>

#include "geometry/Line3.h"
#include "geometry/VecPositionTesting.h"

namespace {

TEST(Plane, ConstantPlanesPassThroughTheOrigin) {
  const struct {
    const char* name;
    const Plane& plane;
    VecPosition normal;
  } cases[] = {
      {"XY", Plane::XY, VecPosition(0, 0, 1)},
      {"YZ", Plane::YZ, VecPosition(1, 0, 0)},
      {"XZ", Plane::XZ, VecPosition(0, 1, 0)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.plane.getPlaneNormal(), c.normal);
    EXPECT_EQ(c.plane.getPlaneDelta(), 0);
    EXPECT_TRUE(c.plane.isInside(VecPosition(0, 0, 0)));
  }
}

TEST(Plane, MeasuresFootAndMirrorOfAPoint) {
  const VecPosition p(1, 2, 3);
  EXPECT_EQ(Plane::XY.getDistanceToPoint(p), 3);
  EXPECT_EQ(Plane::XY.getPointOnPlaneClosestTo(p), VecPosition(1, 2, 0));
  EXPECT_EQ(Plane::XY.getMirroredPoint(p), VecPosition(1, 2, -3));
  EXPECT_TRUE(Plane::XY.isInside(VecPosition(4, 5, 0)));
  // Even 1e-12 off the plane counts as outside, as isInside has no tolerance.
  EXPECT_FALSE(Plane::XY.isInside(VecPosition(4, 5, 1e-12)));

  // This is the plane z = 5, given with a normal of length 2. Its delta is -5 after scaling, and z
  // = 1 mirrors to 2*5 - 1 = 9.
  const Plane raised(VecPosition(0, 0, 2), VecPosition(7, 8, 5));
  EXPECT_EQ(raised.getPlaneNormal(), VecPosition(0, 0, 1));
  EXPECT_EQ(raised.getPlaneDelta(), -5);
  EXPECT_EQ(raised.getArbitraryPoint(), VecPosition(0, 0, 5));
  EXPECT_EQ(raised.getDistanceToPoint(VecPosition(1, 1, 1)), 4);
  EXPECT_EQ(raised.getMirroredPoint(VecPosition(1, 1, 1)), VecPosition(1, 1, 9));
}

TEST(Plane, RenormalisesNormalAndDeltaTogether) {
  Plane plane(VecPosition(0, 0, 1), VecPosition(0, 0, 5));
  // The old delta is divided along with the new normal: -5 / 2 = -2.5, so the plane moves from z =
  // 5 to z = 2.5.
  EXPECT_TRUE(plane.setPlaneNormal(VecPosition(0, 0, 2)));
  EXPECT_EQ(plane.getPlaneNormal(), VecPosition(0, 0, 1));
  EXPECT_EQ(plane.getPlaneDelta(), -2.5);
  EXPECT_TRUE(plane.setPlaneDelta(-4));
  // Writing the field directly leaves a normal of length 4 beside delta -4. normalize divides both
  // by 4, turning 4y - 4 = 0 into y - 1 = 0.
  plane.normal = VecPosition(0, 4, 0);
  plane.normalize();
  EXPECT_EQ(plane.getPlaneNormal(), VecPosition(0, 1, 0));
  EXPECT_EQ(plane.getPlaneDelta(), -1);
  plane.setPlane(VecPosition(3, 0, 0), VecPosition(2, 9, 9));
  EXPECT_EQ(plane.getPlaneNormal(), VecPosition(1, 0, 0));
  EXPECT_EQ(plane.getPlaneDelta(), -2);
}

TEST(Plane, DihedralAngleBetweenNormals) {
  const Plane down(VecPosition(0, 0, -1), VecPosition(0, 0, 1));
  EXPECT_DOUBLE_EQ(Plane::XY.getDihedralAngle(Plane::YZ), 90);
  EXPECT_EQ(Plane::XY.getDihedralAngle(Plane::XY), 0);
  // The angle follows the direction of the normals, so two parallel planes facing opposite ways
  // give 180, not 0.
  EXPECT_EQ(Plane::XY.getDihedralAngle(down), 180);
}

TEST(Plane, IntersectsPlanesAlongTheirCommonLine) {
  Line3 common;
  EXPECT_TRUE(Plane::XY.getIntersectionWithPlane(Plane::YZ, common));
  EXPECT_TRUE(common.isPointOnLine(VecPosition(0, 5, 0)));
  EXPECT_TRUE(common.isPointOnLine(VecPosition(0, -3, 0)));

  const Plane raised(VecPosition(0, 0, 1), VecPosition(0, 0, 1));
  const Plane wall(VecPosition(1, 0, 0), VecPosition(2, 0, 0));
  EXPECT_TRUE(raised.getIntersectionWithPlane(wall, common));
  // A point equals its own closest point only when it lies on the line, so this checks that (2, 7,
  // 1) is on the line x = 2, z = 1.
  EXPECT_TRUE(isNear(common.getPointOnLineClosestTo(VecPosition(2, 7, 1)), VecPosition(2, 7, 1)));
  EXPECT_TRUE(common.isPointOnLine(VecPosition(2, -4, 1)));
}

TEST(Plane, ParallelPlanesHaveNoCommonLine) {
  Line3 untouched;
  EXPECT_FALSE(Plane::XY.getIntersectionWithPlane(Plane::XY, untouched));
  const Plane down(VecPosition(0, 0, -1), VecPosition(0, 0, 1));
  ::testing::internal::CaptureStderr();
  // Reversed normals are not parallel under isParallelTo, so this refusal takes the later path
  // that prints a message, unlike the one above. Searching backwards from position 0 and getting 0
  // means the output starts with that text.
  EXPECT_FALSE(Plane::XY.getIntersectionWithPlane(down, untouched));
  EXPECT_EQ(::testing::internal::GetCapturedStderr().rfind("(Plane::getIntersectionWithPlane)", 0),
            0u);
  // The default x axis direction is still there, so neither refusal wrote to the line.
  EXPECT_EQ(untouched.getVector(), VecPosition(1, 0, 0));
}

TEST(Plane, WritesNormalAndDelta) {
  const Plane raised(VecPosition(0, 0, 2), VecPosition(7, 8, 5));
  // The text shows the scaled normal, not the (0, 0, 2) that was passed in.
  EXPECT_EQ(raised.str(), "(Plane (0.00 0.00 1.00) -5.00)");
  std::ostringstream os;
  raised.show(os);
  EXPECT_EQ(os.str(), raised.str());
}

}  // namespace
