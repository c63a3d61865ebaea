/*
 * Checks the vector class against small tables of worked values. Results that pass through sine,
 * cosine or an angle off the axes are compared within a tolerance, by isNear or EXPECT_NEAR, while
 * plain arithmetic is compared exactly with inputs chosen to avoid rounding. Methods that change
 * the vector are tested on copies of the table rows, and both the returned value and the changed
 * object are checked where that matters. Console output is captured and compared as whole text.
 */
#include "geometry/VecPosition.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iomanip>
#include <limits>
#include <sstream>
#include <string>

#include "geometry/VecPositionTesting.h"

namespace {

// Evaluated at compile time, which works only while the cartesian path of the constructor stays
// constexpr.
static_assert(UnknownPosition.x == -1000 && UnknownPosition.y == -1000 &&
                  UnknownPosition.z == -1000,
              "UnknownPosition is a constant fixed before any other initialisation");

TEST(VecPosition, ReadsCartesianOrPolarTriples) {
  VecPosition p(1, 2, 3, CARTESIAN);
  EXPECT_EQ(p, VecPosition(1, 2, 3));
  EXPECT_EQ(VecPosition(), VecPosition(0, 0, 0));
  // The cosine of 90 degrees comes out close to 0 but not exactly 0, so polar results need isNear.
  EXPECT_TRUE(isNear(VecPosition(2, 90, 0, POLAR), VecPosition(0, 2, 0)));
  // Any selector other than CARTESIAN reads the numbers as polar.
  EXPECT_TRUE(isNear(VecPosition(2, 90, 0, static_cast<CoordSystemT>(7)), VecPosition(0, 2, 0)));
  p.setVecPosition(1, 0, 90, POLAR);
  EXPECT_TRUE(isNear(p, VecPosition(0, 0, 1)));
  p = 4.5;
  EXPECT_EQ(p, VecPosition(4.5, 4.5, 4.5));
}

TEST(VecPosition, ConvertsFromPolarAzimuthThenElevation) {
  // Both the sine and the cosine of 45 degrees: r = 1 at azimuth 90 and elevation -45 splits into
  // y = half and z = -half.
  const double half = std::sqrt(0.5);
  const struct {
    double r, azimuth, elevation;
    VecPosition expected;
  } cases[] = {
      {2, 90, 0, VecPosition(0, 2, 0)},
      {1, 0, 90, VecPosition(0, 0, 1)},
      {2, 180, 0, VecPosition(-2, 0, 0)},
      {std::sqrt(2.0), 45, 0, VecPosition(1, 1, 0)},
      {2, 0, 30, VecPosition(std::sqrt(3.0), 0, 1)},
      {1, 90, -45, VecPosition(0, half, -half)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.r << ", " << c.azimuth << ", " << c.elevation);
    EXPECT_TRUE(isNear(VecPosition::getVecPositionFromPolar(c.r, c.azimuth, c.elevation),
                       c.expected));
  }
}

TEST(VecPosition, MeasuresInThreeDimensions) {
  // The squares add up to 1 + 4 + 4 = 9, whose root is exact; the distance below is likewise the
  // root of 0 + 9 + 16.
  EXPECT_EQ(VecPosition(1, 2, 2).getMagnitude(), 3);
  EXPECT_EQ(VecPosition(1, 1, 1).getDistanceTo(VecPosition(1, 4, 5)), 5);
  // Coordinates of 0.00005 are under the tolerance of the angle functions, so those rows expect 0.
  // The remaining non-zero rows lie on an axis, where the angle is expected to be exact.
  const struct {
    VecPosition p;
    double direction, phi;
  } cases[] = {
      {VecPosition(0, 0, 0), 0, 0},        {VecPosition(0.00005, 0.00005, 0), 0, 0},
      {VecPosition(-1, 0, 0), 180, 0},     {VecPosition(0, -3, 0), -90, 0},
      {VecPosition(0, 0, 1), 0, 90},       {VecPosition(0, 0, -2), 0, -90},
      {VecPosition(0, 0, 0.00005), 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.p);
    EXPECT_EQ(c.p.getDirection(), c.direction);
    EXPECT_EQ(c.p.getTheta(), c.direction);
    EXPECT_EQ(c.p.getPhi(), c.phi);
  }
  EXPECT_NEAR(VecPosition(1, 1, 0).getDirection(), 45, 1e-12);
  EXPECT_NEAR(VecPosition(1, 0, 1).getPhi(), 45, 1e-12);
}

TEST(VecPosition, RotatesAboutTheZAxisKeepingHeight) {
  // (-1, 0, 0) points at 180, so 270 more makes 450, the same direction as 90. The vector along z
  // has no direction in the plane and must come back unchanged.
  const struct {
    VecPosition p;
    double angle;
    VecPosition expected;
  } cases[] = {
      {VecPosition(1, 0, 0), 90, VecPosition(0, 1, 0)},
      {VecPosition(1, 0, 2), 90, VecPosition(0, 1, 2)},
      {VecPosition(1, 1, 0), -90, VecPosition(1, -1, 0)},
      {VecPosition(-1, 0, 0), 270, VecPosition(0, 1, 0)},
      {VecPosition(0, 0, 3), 45, VecPosition(0, 0, 3)},
      {VecPosition(0, 0, 0), 30, VecPosition(0, 0, 0)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.p << " by " << c.angle);
    VecPosition p = c.p;
    VecPosition returned = p.rotate(c.angle);
    EXPECT_TRUE(isNear(p, c.expected));
    // The returned copy must equal the changed object exactly, even though both are only near the
    // expected value.
    EXPECT_EQ(returned, p);
  }
}

TEST(VecPosition, ConvertsBetweenBodyAndFieldFrames) {
  VecPosition p(1, 0, 0);
  p.relativeToGlobal(VecPosition(1, 0, 0), 90);
  EXPECT_TRUE(isNear(p, VecPosition(1, 1, 0)));
  // p still holds the field position, so this call must undo the one before: subtracting the
  // origin gives (0, 1, 0), and turning by -90 gives (1, 0, 0).
  p.globalToRelative(VecPosition(1, 0, 0), 90);
  EXPECT_TRUE(isNear(p, VecPosition(1, 0, 0)));

  // A height, mixed signs and an angle that is no multiple of 90 exercise the round trip away from
  // the axes.
  VecPosition q(2, -1, 0.5);
  VecPosition original = q;
  q.relativeToGlobal(VecPosition(-3, 4, 0), -135);
  q.globalToRelative(VecPosition(-3, 4, 0), -135);
  EXPECT_TRUE(isNear(q, original));
}

TEST(VecPosition, ScalesOnlyVectorsLongerThanTheTolerance) {
  // (0, 3, 4) has length 5, so asking for 10 doubles it. The first row keeps its length although 5
  // is asked for, because it is within the tolerance.
  const struct {
    VecPosition p;
    double magnitude;
    VecPosition expected;
  } cases[] = {
      {VecPosition(0.00005, 0, 0), 5, VecPosition(0.00005, 0, 0)},
      {VecPosition(0, 0, 0), 1, VecPosition(0, 0, 0)},
      {VecPosition(3, 4, 0), 5, VecPosition(3, 4, 0)},
      {VecPosition(0, 3, 4), 10, VecPosition(0, 6, 8)},
      {VecPosition(0, 0, -2), 1, VecPosition(0, 0, -1)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.p);
    VecPosition p = c.p;
    // Exact comparison works because the scaling factors are 1, 2 and 0.5. The next check looks at
    // the vector itself rather than the returned copy.
    EXPECT_EQ(p.setMagnitude(c.magnitude), c.expected);
    EXPECT_EQ(p, c.expected);
  }
  VecPosition p(2, 0, 0);
  EXPECT_EQ(p.normalize(), VecPosition(1, 0, 0));
}

TEST(VecPosition, BuildsPointsAndProducts) {
  const VecPosition from(0, 0, 0);
  const VecPosition to(10, -4, 2);
  EXPECT_EQ(from.getVecPositionOnLineFraction(to, 0), from);
  EXPECT_EQ(from.getVecPositionOnLineFraction(to, 1), to);
  EXPECT_EQ(from.getVecPositionOnLineFraction(to, 0.25), VecPosition(2.5, -1, 0.5));
  EXPECT_EQ(VecPosition(1, 2, 3).dot(VecPosition(4, 5, 6)), 32);
  EXPECT_EQ(VecPosition(1, 0, 0).cross(VecPosition(0, 1, 0)), VecPosition(0, 0, 1));
  EXPECT_EQ(VecPosition(0, 1, 0).cross(VecPosition(0, 0, 1)), VecPosition(1, 0, 0));
  // By coordinate: 2*6 - 3*5 = -3, 3*4 - 1*6 = 6 and 1*5 - 2*4 = -3.
  EXPECT_EQ(VecPosition(1, 2, 3).cross(VecPosition(4, 5, 6)), VecPosition(-3, 6, -3));
}

TEST(VecPosition, ParallelMeansSameUnitVectorExactly) {
  // The length of (1, 1e-12, 0) rounds to 1, so normalizing keeps y = 1e-12 and the exact
  // comparison fails. In the last row normalize leaves the short vector unscaled, so it differs
  // from the unit vector.
  const struct {
    VecPosition a, b;
    bool expected;
  } cases[] = {
      {VecPosition(2, 0, 0), VecPosition(1, 0, 0), true},
      {VecPosition(1, 1, 0), VecPosition(2, 2, 0), true},
      {VecPosition(1, 0, 0), VecPosition(-1, 0, 0), false},
      {VecPosition(0, 0, 0), VecPosition(0, 0, 0), false},
      {VecPosition(1, 0, 0), VecPosition(0, 0, 0), false},
      {VecPosition(1, 1e-12, 0), VecPosition(1, 0, 0), false},
      {VecPosition(0.00005, 0, 0), VecPosition(1, 0, 0), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.a << " and " << c.b);
    EXPECT_EQ(c.a.isParallelTo(c.b), c.expected);
  }
}

TEST(VecPosition, ComputesComponentWise) {
  const VecPosition p(1, -2, 3);
  const VecPosition q(2, 4, -1);
  EXPECT_EQ(p + q, VecPosition(3, 2, 2));
  EXPECT_EQ(p - q, VecPosition(-1, -6, 4));
  EXPECT_EQ(p * q, VecPosition(2, -8, -3));
  EXPECT_EQ(p / q, VecPosition(0.5, -0.5, -3));
  EXPECT_EQ(p + 1, VecPosition(2, -1, 4));
  EXPECT_EQ(p - 1, VecPosition(0, -3, 2));
  EXPECT_EQ(p * 2, VecPosition(2, -4, 6));
  EXPECT_EQ(p / 2, VecPosition(0.5, -1, 1.5));
  EXPECT_EQ(-p, VecPosition(-1, 2, -3));

  VecPosition r = p;
  // r goes from (1, -2, 3) to (3, 2, 2), (2, 1, 1), (2, 2, 3) and finally (1, 1, 1.5).
  r += q;
  r -= 1;
  r *= VecPosition(1, 2, 3);
  r /= 2;
  EXPECT_EQ(r, VecPosition(1, 1, 1.5));

  const double inf = std::numeric_limits<double>::infinity();
  // The sign of each coordinate carries over to its infinity; p has no zero coordinate, which
  // would give NaN and never compare equal.
  EXPECT_EQ(p / 0, VecPosition(inf, -inf, inf));
}

TEST(VecPosition, ComparesExactlyAndByOneCoordinate) {
  const VecPosition p(1, 2, 3);
  const VecPosition q(0, 5, 3);
  EXPECT_TRUE(p == VecPosition(1, 2, 3));
  EXPECT_FALSE(p == VecPosition(1, 2, 3.0000000001));
  EXPECT_TRUE(p != q);
  EXPECT_TRUE(VecPosition(2, 2, 2) == 2);
  EXPECT_TRUE(p != 1);
  // p and q share z = 3, so neither is above or below the other. In the first isBetweenY row the
  // bounds run from 5 down to 3, which no y can satisfy.
  const struct {
    const char* name;
    bool actual, expected;
  } cases[] = {
      {"isInFrontOf", p.isInFrontOf(q), true},   {"isInFrontOf 1", p.isInFrontOf(1.0), false},
      {"isBehindOf", q.isBehindOf(p), true},     {"isBehindOf 1", p.isBehindOf(1.0), false},
      {"isLeftOf", p.isLeftOf(q), true},         {"isLeftOf 2", p.isLeftOf(2.0), false},
      {"isRightOf", q.isRightOf(p), true},       {"isRightOf 1", p.isRightOf(1.0), true},
      {"isUpOf same z", p.isUpOf(q), false},     {"isUpOf 2", p.isUpOf(2.0), true},
      {"isDownOf same z", p.isDownOf(q), false}, {"isDownOf 4", p.isDownOf(4.0), true},
      {"isBetweenX", p.isBetweenX(VecPosition(0, 0, 0), VecPosition(2, 0, 0)), true},
      {"isBetweenX at bound", p.isBetweenX(1.0, 2.0), false},
      {"isBetweenY", p.isBetweenY(q, VecPosition(0, 3, 0)), false},
      {"isBetweenY doubles", p.isBetweenY(1.5, 2.5), true},
      {"isBetweenZ", p.isBetweenZ(VecPosition(0, 0, 2), VecPosition(0, 0, 4)), true},
      {"isBetweenZ doubles", p.isBetweenZ(3.0, 4.0), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.actual, c.expected);
  }
}

TEST(VecPosition, BetweenNeedsTheLowerBoundFirst) {
  // The values lie below, on, between and above the bounds, and none is both above 5 and below 1.
  for (double x : {0.0, 1.0, 3.0, 5.0, 7.0}) {
    SCOPED_TRACE(x);
    EXPECT_FALSE(VecPosition(x, 0, 0).isBetweenX(VecPosition(5, 0, 0), VecPosition(1, 0, 0)));
  }
}

TEST(VecPosition, IndexesCoordinatesAndReportsBadIndexes) {
  VecPosition p(1, 2, 3);
  // The const reference selects the overload that returns a value, so both forms of operator[] are
  // covered.
  const VecPosition& constant = p;
  EXPECT_EQ(p[0], 1);
  EXPECT_EQ(p[1], 2);
  EXPECT_EQ(constant[2], 3);
  p[1] = 7;
  EXPECT_EQ(p.y, 7);

  ::testing::internal::CaptureStderr();
  EXPECT_EQ(p[3], -1000);
  EXPECT_EQ(constant[-1], -1000);
  // This write lands in the spare value. The read after it still gives -1000, because each bad
  // access sets the spare again, and the last check shows that p is untouched.
  p[5] = 42;
  EXPECT_EQ(p[4], -1000);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "(VecPosition::operator []) Index out of range: 3\n"
            "(VecPosition::operator []) Index out of range: -1\n"
            "(VecPosition::operator []) Index out of range: 5\n"
            "(VecPosition::operator []) Index out of range: 4\n");
  EXPECT_EQ(p, VecPosition(1, 7, 3));
}

TEST(VecPosition, WritesItselfAsText) {
  std::ostringstream os;
  os << VecPosition(1, 2.5, -3);
  EXPECT_EQ(os.str(), "(1, 2.5, -3)");
  std::ostringstream precise;
  // The stream's precision counts significant digits here, so 3.14159 becomes 3.14 and 100 stays
  // whole.
  precise << std::setprecision(3) << VecPosition(3.14159, 0, 100);
  EXPECT_EQ(precise.str(), "(3.14, 0, 100)");

  EXPECT_EQ(VecPosition(1, 2.5, -3).str(), "(1.00 2.50 -3.00)");
  // The double nearest to 1.005 is slightly smaller, so it rounds to 1.00 and not 1.01.
  EXPECT_EQ(VecPosition(1.005, 1234.5678, 0).str(CARTESIAN), "(1.00 1234.57 0.00)");
  EXPECT_EQ(VecPosition(0, 2, 0).str(POLAR), "spheric(2.00 90.00 0.00)");

  ::testing::internal::CaptureStdout();
  VecPosition(1, 2, 3).show();
  VecPosition(0, 0, 0).show(POLAR);
  VecPosition(0, 2, 0).show(POLAR);
  // The two polar outputs run together because only the cartesian form ends its line.
  EXPECT_EQ(::testing::internal::GetCapturedStdout(),
            "(1, 2, 3)\n(R:0, theta:0, phi:0)(R:2, theta:90, phi:0)");
}

}  // namespace
