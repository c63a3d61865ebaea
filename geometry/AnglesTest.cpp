/*
 * Pins down the degree helpers and VecPosition::normalizeAngle, largely by running tables of
 * inputs against expected values, with SCOPED_TRACE naming the row that failed. The rows gather
 * where results jump: at -180 and 180, at the wrap through 0 and near the origin. Range ends and
 * clamped values are compared exactly, while general trigonometric results get a small tolerance.
 */
#include "geometry/Angles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "geometry/Numbers.h"
#include "geometry/VecPosition.h"

namespace {

struct AngleCase {
  double angle;
  double expected;
};

// Both -180 and 180 must survive although they are the same direction: 540 less one turn is 180
// and stays there, and -540 plus one turn is -180.
TEST(NormalizeAngle, KeepsBothEndsOfTheClosedRange) {
  const AngleCase cases[] = {{180, 180},   {-180, -180}, {540, 180},   {-540, -180},
                             {-190, 170},  {190, -170},  {720.5, 0.5}, {0, 0},
                             {359.75, -0.25}, {-3600.25, -0.25}};
  for (const AngleCase& c : cases) {
    SCOPED_TRACE(c.angle);
    EXPECT_EQ(VecPosition::normalizeAngle(c.angle), c.expected);
  }
}

TEST(NormalizeAngle, MatchesStepwiseTurnsExactly) {
  // Fractions that a double cannot hold exactly, so equality demands the very rounding of the
  // one-turn-at-a-time loop below, not merely a close angle.
  const double angles[] = {1234567.891, -98765.4321, 1e9 + 0.1, -181.000001, 0.1 + 360 * 7};
  for (double angle : angles) {
    SCOPED_TRACE(angle);
    double stepped = angle;
    while (stepped > 180) stepped -= 360;
    while (stepped < -180) stepped += 360;
    EXPECT_EQ(VecPosition::normalizeAngle(angle), stepped);
  }
}

TEST(NormalizeAngle, ReturnsForHugeAndNonFiniteAngles) {
  // Neighbouring doubles near 1e300 lie far more than 360 apart, so subtracting single turns would
  // never end; only the range of the result is checked.
  double huge = VecPosition::normalizeAngle(1e300);
  EXPECT_GE(huge, -180);
  EXPECT_LE(huge, 180);
  EXPECT_TRUE(std::isnan(VecPosition::normalizeAngle(std::numeric_limits<double>::infinity())));
  EXPECT_TRUE(std::isnan(VecPosition::normalizeAngle(-std::numeric_limits<double>::infinity())));
  EXPECT_TRUE(std::isnan(VecPosition::normalizeAngle(std::nan(""))));
}

TEST(Atan2Deg, GivesZeroNearTheOriginAndNormalises) {
  // 0.0001 is not below the limit, so y = 0.0001 with x = 0 still gives 90, while 0.00005 in both
  // gives 0. The sign of a zero y chooses the end: -0.0 with x = -1 gives -180.
  const struct {
    double y, x, expected;
  } cases[] = {
      {0, -1, 180},       {-0.0, -1, -180},  {0.00005, -0.00005, 0}, {0, 0, 0},
      {0.0001, 0, 90},    {0, 1, 0},         {-2, 0, -90},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.y << ", " << c.x);
    EXPECT_EQ(atan2Deg(c.y, c.x), c.expected);
  }
  EXPECT_NEAR(atan2Deg(1, 1), 45, 1e-12);
  EXPECT_NEAR(atan2Deg(-1, -1), -135, 1e-12);
}

// std::asin and std::acos give NaN beyond [-1, 1], so 1.5 must be caught before the call.
TEST(InverseTrigDeg, ClampArgumentsOutsideTheDomain) {
  EXPECT_EQ(asinDeg(1), 90);
  EXPECT_EQ(asinDeg(1.5), 90);
  EXPECT_EQ(asinDeg(-1), -90);
  EXPECT_EQ(asinDeg(-2), -90);
  EXPECT_EQ(acosDeg(1), 0);
  EXPECT_EQ(acosDeg(2), 0);
  EXPECT_EQ(acosDeg(-1), 180);
  EXPECT_EQ(acosDeg(-1.5), 180);
  EXPECT_NEAR(asinDeg(0.5), 30, 1e-12);
  EXPECT_NEAR(acosDeg(0.5), 60, 1e-12);
  EXPECT_NEAR(atanDeg(1), 45, 1e-12);
  EXPECT_NEAR(atanDeg(-1e12), -90, 1e-9);
}

TEST(TrigDeg, WorkInDegrees) {
  EXPECT_EQ(Rad2Deg(PI), 180);
  EXPECT_EQ(Deg2Rad(180), PI);
  EXPECT_NEAR(sinDeg(30), 0.5, 1e-15);
  EXPECT_NEAR(cosDeg(60), 0.5, 1e-15);
  EXPECT_NEAR(tanDeg(45), 1, 1e-15);
  EXPECT_NEAR(sinDeg(-90), -1, 1e-15);
}

TEST(GetAngleDifference, IsTheSmallerAngleBetweenDirections) {
  // For 170 and -170 the direct difference is 340; measured from the opposite direction they are
  // 10 and -10, which gives the smaller 20.
  const struct {
    double a1, a2, expected;
  } cases[] = {{170, -170, 20}, {10, -10, 20},  {90, -90, 180}, {180, -180, 0},
               {0, 0, 0},       {45, 30, 15},   {-170, 170, 20}, {-90, 0, 90}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.a1 << ", " << c.a2);
    EXPECT_EQ(getAngleDifference(c.a1, c.a2), c.expected);
  }
}

TEST(IsAngInInterval, PlainArcIsStrictAndWrappedArcInclusive) {
  // 170 to -160 becomes 170 to 200, a plain arc despite crossing 180, whereas -10 to 10 becomes
  // 350 to 10 and wraps.
  const struct {
    double ang, angMin, angMax;
    bool expected;
  } cases[] = {
      {10, 350, 20, true},   {-10, 350, 20, true},  {20, 350, 20, true},
      {350, 350, 20, true},  {21, 350, 20, false},  {180, -10, 10, false},
      {0, -10, 10, true},    {20, 10, 20, false},   {10, 10, 20, false},
      {15, 10, 20, true},    {-170, 170, -160, true}, {180, 10, 10, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.ang << " in " << c.angMin << ".." << c.angMax);
    EXPECT_EQ(isAngInInterval(c.ang, c.angMin, c.angMax), c.expected);
  }
}

TEST(GetBisectorTwoAngles, HalvesTheArcBetweenDirections) {
  // A plain mean of 170 and -170 would be 0, the wrong side; averaging sines and cosines gives
  // 180.
  EXPECT_EQ(getBisectorTwoAngles(170, -170), 180);
  EXPECT_EQ(getBisectorTwoAngles(90, -90), 0);
  EXPECT_NEAR(getBisectorTwoAngles(10, 50), 30, 1e-12);
  EXPECT_NEAR(getBisectorTwoAngles(-10, 30), 10, 1e-12);
  EXPECT_NEAR(getBisectorTwoAngles(-100, 100), 180, 1e-12);
}

}  // namespace
