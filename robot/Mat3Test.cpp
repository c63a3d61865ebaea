#include "robot/Mat3.h"

#include <gtest/gtest.h>

#include <cmath>

namespace robot {
namespace {

TEST(Mat3, RotationVectorGivesAxisTimesAngle) {
  struct Case {
    const char* what;
    Vec3 axis;
    double angle;
  } cases[] = {
      {"none", {0, 0, 1}, 0},
      {"small", {0, 1, 0}, 1e-6},
      {"a quarter turn", {1, 0, 0}, M_PI / 2},
      {"slanted", {0.6, 0, 0.8}, 2.5},
      {"a half turn", {0, 0, 1}, M_PI},
      {"a slanted half turn", {-0.6, 0.8, 0}, M_PI},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Vec3 v = Mat3::axisAngle(c.axis, c.angle).rotationVector();
    Vec3 expected = c.axis * c.angle;
    // A half turn about -a is the same as about a.
    double sign = c.angle == M_PI && v.dot(expected) < 0 ? -1 : 1;
    // The angle's cosine near a half turn holds only half the digits of the angle.
    EXPECT_NEAR(v.x * sign, expected.x, 1e-7);
    EXPECT_NEAR(v.y * sign, expected.y, 1e-7);
    EXPECT_NEAR(v.z * sign, expected.z, 1e-7);
  }
}

}  // namespace
}  // namespace robot
