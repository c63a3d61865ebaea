/*
 * Checks the robot model's tables and forward kinematics against each other and against fixed
 * figures. Some tests pose the body and compare points, using mirror symmetry, the zero pose or a
 * single bent knee as the reference; others go through the joint table row by row for the rules
 * the kinematics relies on, such as parent order, mirror pairs and unit axes.
 */
#include "robot/NaoModel.h"

#include <gtest/gtest.h>

#include <cmath>

namespace robot {
namespace {

// Left and right get different angles, so swapped sides or signs cannot cancel out. Stops are
// ignored, as the forward kinematics does not clip: joint 16 gets about 0.07 rad, 4 degrees, past
// its stop of 1.
Angles somePose() {
  Angles a{};
  for (int k = 0; k < kJointCount; ++k) a[k] = 0.1 * std::sin(1.7 * k + 0.3);
  return a;
}

Vec3 mirrorPoint(const Vec3& v) { return {-v.x, v.y, v.z}; }

void expectNear(const Vec3& a, const Vec3& b, double tolerance) {
  EXPECT_NEAR(a.x, b.x, tolerance);
  EXPECT_NEAR(a.y, b.y, tolerance);
  EXPECT_NEAR(a.z, b.z, tolerance);
}

TEST(NaoModel, MirroredAnglesMirrorTheBody) {
  Angles a = somePose();
  Angles m = mirrored(a);
  for (int side : {-1, 1}) {
    SCOPED_TRACE(side);
    // One foot in the pose must match the opposite foot in the mirrored pose, hence the negated
    // side.
    expectNear(footPose(a, side).shift, mirrorPoint(footPose(m, -side).shift), 1e-12);
  }
  expectNear(centreOfMass(a), mirrorPoint(centreOfMass(m)), 1e-12);
  for (int k = 0; k < kJointCount; ++k) EXPECT_DOUBLE_EQ(mirrored(m)[k], a[k]) << joints()[k].perceptor;
}

TEST(NaoModel, BuiltPoseStandsOnTheSoles) {
  Angles zero{};
  for (int side : {-1, 1}) expectNear(footPose(zero, side).shift, solePoint(side), 1e-12);
  EXPECT_NEAR(solePoint(1).z, -0.385, 1e-12);
  Vec3 c = centreOfMass(zero);
  EXPECT_NEAR(c.x, 0, 1e-12);
  EXPECT_GT(c.z, solePoint(1).z);
}

TEST(NaoModel, LegTransformsAreThoseOfTheWholeBody) {
  Angles a = somePose();
  std::array<Rigid, kJointCount> all = linkTransforms(a);
  for (int side : {-1, 1}) {
    std::array<int, 6> leg = legJoints(side);
    std::array<Rigid, 6> legOnly = legTransforms(a, side);
    for (int i = 0; i < 6; ++i) {
      SCOPED_TRACE(joints()[leg[i]].perceptor);
      // Zero tolerance demands identical values, so a change to the arithmetic of only one of the
      // two functions fails here.
      expectNear(legOnly[i].shift, all[leg[i]].shift, 0);
      for (int c = 0; c < 3; ++c) expectNear(legOnly[i].rotation.column(c), all[leg[i]].rotation.column(c), 0);
    }
  }
}

TEST(NaoModel, KneePitchBendsTheShankBackward) {
  Angles a{};
  a[jointIndex("rlj4")] = -0.5;
  // The sole hangs 0.15 m below the knee, so 0.5 rad moves it back by 0.15 * sin(0.5), about 0.07
  // m.
  EXPECT_LT(footPose(a, 1).shift.y, solePoint(1).y - 0.04);
  expectNear(footPose(a, -1).shift, solePoint(-1), 1e-12);
}

TEST(NaoModel, FindsJointsByName) {
  EXPECT_EQ(jointIndex("hj1"), 0);
  EXPECT_EQ(jointIndex("llj6"), kJointCount - 1);
  EXPECT_EQ(jointIndex("llj7"), -1);
  EXPECT_EQ(jointIndex(""), -1);
  EXPECT_EQ(effectorIndex("he2"), 1);
  EXPECT_EQ(effectorIndex("rle3"), jointIndex("rlj3"));
  EXPECT_EQ(effectorIndex("rlj3"), -1);
}

TEST(NaoModel, EveryLinkHangsFromTheTorsoThroughEarlierJoints) {
  for (int k = 0; k < kJointCount; ++k) {
    SCOPED_TRACE(joints()[k].perceptor);
    Link parent = joints()[k].parent;
    // linkTransforms reads the parent's transform while filling the array in order, so a parent
    // with a later index would be read before it is set.
    EXPECT_LT(parent, movedLink(k));
    EXPECT_EQ(movingJoint(movedLink(k)), k);
    // The joint sits where its link hangs from the parent: on the mirror side for a mirrored joint.
    const Joint& mirror = joints()[joints()[k].mirror];
    EXPECT_EQ(mirror.anchor.x, -joints()[k].anchor.x);
    // A reversed sign also swaps the ends of the range: the right hip roll's -45 to 25 becomes -25
    // to 45 on the left.
    EXPECT_EQ(mirror.minDeg, joints()[k].mirrorSign > 0 ? joints()[k].minDeg : -joints()[k].maxDeg);
  }
  EXPECT_EQ(movingJoint(kTorso), -1);
}

TEST(NaoModel, WeighsWhatTheServerBuilds) {
  EXPECT_NEAR(totalMass(), 4.6071, 1e-9);
  EXPECT_STREQ(links()[kRFoot].name, "rfoot");
  // The sole is under the ankle, at the bottom of the foot box.
  EXPECT_NEAR(solePoint(-1).x, -0.055, 1e-12);
  EXPECT_NEAR(solePoint(-1).y, -0.005, 1e-12);
  std::array<Vec3, 4> corners = soleCorners();
  EXPECT_NEAR(corners[2].x - corners[0].x, 0.08, 1e-12);
  EXPECT_NEAR(corners[2].y - corners[0].y, 0.16, 1e-12);
  // Back edge in the torso frame: -0.05 - 0.005 = -0.055, the same as 0.025 - 0.08.
  EXPECT_NEAR(corners[0].y + solePoint(1).y, links()[kRFoot].centre.y - 0.08, 1e-12);
}

TEST(NaoModel, EveryStopRangeHoldsTheBuiltPose) {
  for (int k = 0; k < kJointCount; ++k) {
    SCOPED_TRACE(joints()[k].perceptor);
    // Stops at 1 or -1 degree lie closer to 0 than the margin, so these bounds hold only through
    // the limit at 0.
    EXPECT_LE(lowestTarget(k), 0);
    EXPECT_GE(highestTarget(k), 0);
    EXPECT_NEAR(joints()[k].axis.length(), 1, 1e-9);
    EXPECT_EQ(joints()[joints()[k].mirror].mirror, k);
  }
}

}  // namespace
}  // namespace robot
