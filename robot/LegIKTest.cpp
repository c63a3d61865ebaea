/*
 * Runs the leg solver against the forward kinematics. A known pose, or the built pose's sole point
 * moved by an offset, gives the foot target; the solved angles are then compared joint by joint or
 * sent back through footPose to see where the foot ends. Targets the leg cannot meet must still
 * leave the angles within the stops. Every test but the one with the undefined target covers both
 * legs.
 */
#include "robot/LegIK.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace robot {
namespace {

std::string sideName(int side) { return side > 0 ? " right" : " left"; }

// The leg's angles in legJoints order.
Angles legPose(int side, const double (&values)[6]) {
  Angles a{};
  std::array<int, 6> leg = legJoints(side);
  for (int i = 0; i < 6; ++i) a[leg[i]] = values[i];
  return a;
}

void expectWithinStops(const Angles& a, int side) {
  for (int k : legJoints(side)) {
    // No tolerance: a joint held at a stop has to equal deg2rad of the table's degrees, not lie a
    // rounding step beyond it.
    EXPECT_GE(a[k], deg2rad(joints()[k].minDeg)) << joints()[k].perceptor;
    EXPECT_LE(a[k], deg2rad(joints()[k].maxDeg)) << joints()[k].perceptor;
  }
}

double distance(const Vec3& a, const Vec3& b) { return (a - b).length(); }

// The same angles can be expected back, not just the same foot pose, because every case has a
// negative knee, the forward bend the solver chooses.
TEST(LegIK, ReachesWhatForwardKinematicsGives) {
  struct Case {
    const char* what;
    double yawPitch, hipRoll, hipPitch, knee, anklePitch, ankleRoll;
  } cases[] = {
      {"crouch", 0, 0, 0.5, -1.0, 0.5, 0},
      {"swayed", 0, 0.15, 0.4, -0.9, 0.45, -0.15},
      {"turned", -0.3, 0.05, 0.6, -1.2, 0.5, -0.05},
      {"deep squat", 0, 0, 1.2, -2.1, 0.9, 0},
      {"nearly straight", 0, 0, 0.1, -0.2, 0.1, 0},
  };
  for (const Case& c : cases) {
    for (int side : {-1, 1}) {
      SCOPED_TRACE(c.what + sideName(side));
      Angles a = legPose(side, {c.yawPitch, c.hipRoll, c.hipPitch, c.knee, c.anklePitch, c.ankleRoll});
      // The solve must leave the other leg, the arms and the head alone.
      Angles solved{};
      // A non-zero head angle exposes a solver that clears the whole array.
      solved[0] = 0.3;
      ASSERT_EQ(solveLeg(footPose(a, side), side, solved), LegFit::kReached);
      for (int k : legJoints(side)) EXPECT_NEAR(solved[k], a[k], 1e-6) << joints()[k].perceptor;
      EXPECT_EQ(solved[0], 0.3);
      for (int k : legJoints(-side)) EXPECT_EQ(solved[k], 0);
    }
  }
}

TEST(LegIK, ClipsTargetsOutOfReachTowardsTheHip) {
  struct Case {
    const char* what;
    Vec3 offset;  // from the built pose's sole point
  } cases[] = {
      {"below the straight leg", {0, 0, -0.1}},
      {"far ahead", {0, 0.15, -0.05}},
      {"far out to the side", {0.1, 0, -0.05}},
      {"tucked under the hip", {0, 0, 0.2}},
  };
  for (const Case& c : cases) {
    for (int side : {-1, 1}) {
      SCOPED_TRACE(c.what + sideName(side));
      Vec3 offset(side * c.offset.x, c.offset.y, c.offset.z);
      Rigid target{Mat3(), solePoint(side) + offset};
      Angles solved{};
      EXPECT_EQ(solveLeg(target, side, solved), LegFit::kOutOfReach);
      expectWithinStops(solved, side);
      // The foot ends on the line from the hip towards the target, no farther
      // from it than the target lies out of reach.
      const Vec3& hip = joints()[legJoints(side)[2]].anchor;
      Vec3 foot = footPose(solved, side).shift;
      Vec3 toTarget = target.shift - hip, toFoot = foot - hip;
      double across = toFoot.cross(toTarget).length() / toTarget.length();
      EXPECT_LT(across, 0.02);
      // In the first case the target is 0.37 m from the hip and the straight leg spans 0.27 m, so
      // the foot may miss by 0.10 m plus the slack. The absolute value covers the tucked target,
      // which is too near.
      EXPECT_LT(distance(foot, target.shift), std::fabs(toTarget.length() - toFoot.length()) + 0.02);
    }
  }
}

TEST(LegIK, HoldsJointsAtTheirStops) {
  // A foot turned 60 degrees inward takes the hip yaw-pitch past its 1 degree stop.
  for (int side : {-1, 1}) {
    SCOPED_TRACE(sideName(side));
    Angles crouch = legPose(side, {0, 0, 0.5, -1.0, 0.5, 0});
    Rigid target = footPose(crouch, side);
    // Multiplying from the left turns the foot about the torso's vertical and keeps the sole
    // point. Inward is counter-clockwise from above on the right, clockwise on the left.
    target.rotation = Mat3::rotZ(side * deg2rad(60)) * target.rotation;
    Angles solved{};
    EXPECT_EQ(solveLeg(target, side, solved), LegFit::kPastStop);
    expectWithinStops(solved, side);

    Angles past{};
    EXPECT_EQ(solveLegPastStops(target, side, past), LegFit::kPastStop);
    int yawPitch = legJoints(side)[0];
    EXPECT_GT(past[yawPitch], deg2rad(joints()[yawPitch].maxDeg));
    EXPECT_EQ(solved[yawPitch], deg2rad(joints()[yawPitch].maxDeg));
  }
}

// At a half turn the antisymmetric part of the error rotation vanishes, so an orientation check
// built on that alone would read no error.
TEST(LegIK, DoesNotTakeAFootTurnedHalfAroundForTheTarget) {
  for (int side : {-1, 1}) {
    SCOPED_TRACE(sideName(side));
    Rigid target = footPose(legPose(side, {0, 0, 0.5, -1.0, 0.5, 0}), side);
    target.rotation = Mat3::rotZ(M_PI) * target.rotation;
    Angles solved{};
    EXPECT_NE(solveLeg(target, side, solved), LegFit::kReached);
    expectWithinStops(solved, side);
  }
}

TEST(LegIK, GivesAFinitePoseForAnUndefinedTarget) {
  // Comparisons such as < and > are false for NaN, so a clamp written with them can let it through
  // to the joints.
  Rigid target{Mat3(), Vec3(NAN, 0, -0.3)};
  Angles solved{};
  EXPECT_NE(solveLeg(target, 1, solved), LegFit::kReached);
  for (int k : legJoints(1)) EXPECT_TRUE(std::isfinite(solved[k])) << joints()[k].perceptor;
  expectWithinStops(solved, 1);
}

}  // namespace
}  // namespace robot
