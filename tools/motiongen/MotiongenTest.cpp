#include <gtest/gtest.h>

#include <cmath>

#include "tools/motiongen/JointController.h"
#include "tools/motiongen/LegIK.h"
#include "tools/motiongen/MotionBook.h"
#include "tools/motiongen/MotionText.h"
#include "tools/motiongen/SupportPolygon.h"

namespace motiongen {
namespace {

Angles somePose() {
  Angles a{};
  for (int k = 0; k < kJointCount; ++k) a[k] = 0.1 * std::sin(1.7 * k + 0.3);
  return a;
}

Vec3 mirrorPoint(const Vec3& v) { return {-v.x, v.y, v.z}; }

TEST(NaoModel, MirroredAnglesMirrorTheBody) {
  Angles a = somePose();
  Angles m = mirrored(a);
  for (int side : {-1, 1}) {
    SCOPED_TRACE(side);
    Vec3 p = footPose(a, side).shift, q = mirrorPoint(footPose(m, -side).shift);
    EXPECT_NEAR(p.x, q.x, 1e-12);
    EXPECT_NEAR(p.y, q.y, 1e-12);
    EXPECT_NEAR(p.z, q.z, 1e-12);
  }
  Vec3 c = centreOfMass(a), d = mirrorPoint(centreOfMass(m));
  EXPECT_NEAR(c.x, d.x, 1e-12);
  EXPECT_NEAR(c.y, d.y, 1e-12);
  EXPECT_NEAR(c.z, d.z, 1e-12);
  for (int k = 0; k < kJointCount; ++k) EXPECT_DOUBLE_EQ(mirrored(m)[k], a[k]) << joints()[k].perceptor;
}

TEST(NaoModel, BuiltPoseStandsOnTheSoles) {
  Angles zero{};
  EXPECT_NEAR(footPose(zero, 1).shift.z, -0.385, 1e-12);
  Vec3 c = centreOfMass(zero);
  EXPECT_NEAR(c.x, 0, 1e-12);
  double margin = 0;
  std::string problem;
  ASSERT_TRUE(supportMargin(zero, 2, margin, problem));
  EXPECT_GT(margin, 0.02);
}

TEST(LegIK, ReachesWhatForwardKinematicsGives) {
  struct Case {
    const char* what;
    double hipRoll, hipPitch, knee, anklePitch, ankleRoll, yawPitch;
  } cases[] = {
      {"crouch", 0, 0.5, -1.0, 0.5, 0, 0},
      {"swayed", 0.15, 0.4, -0.9, 0.45, -0.15, 0},
      {"turned", 0.05, 0.6, -1.2, 0.5, -0.05, -0.3},
  };
  for (const Case& c : cases) {
    for (int side : {-1, 1}) {
      SCOPED_TRACE(std::string(c.what) + (side > 0 ? " right" : " left"));
      Angles a{};
      std::array<int, 6> leg = legJoints(side);
      const double values[6] = {c.yawPitch, c.hipRoll, c.hipPitch, c.knee, c.anklePitch, c.ankleRoll};
      for (int i = 0; i < 6; ++i) a[leg[i]] = values[i];
      Angles solved{};
      ASSERT_TRUE(solveLeg(footPose(a, side), side, solved));
      for (int i = 0; i < 6; ++i) EXPECT_NEAR(solved[leg[i]], a[leg[i]], 1e-6) << joints()[leg[i]].perceptor;
    }
  }
}

TEST(SupportMargin, FindsTheCentreOfMassOutsideTheFeet) {
  Angles leaning{};
  leaning[12] = leaning[18] = -0.8;  // both thighs far back: the torso tips forward of the toes
  leaning[14] = leaning[20] = 0.8;
  double margin = 0;
  std::string problem;
  ASSERT_TRUE(supportMargin(leaning, 2, margin, problem));
  EXPECT_LT(margin, 0);

  Angles oneFootUp{};
  oneFootUp[18] = 0.5;
  oneFootUp[19] = -1.0;
  EXPECT_FALSE(supportMargin(oneFootUp, 2, margin, problem));
  EXPECT_TRUE(supportMargin(oneFootUp, 1, margin, problem));
}

TEST(MotionText, KneeBendIsPositiveInTheFiles) {
  Angles a{};
  a[19] = -1.0;  // llj4: the server reports a bent knee as negative
  EXPECT_NE(keyframeText(a, {19}, 1).find("LKP 1.0000"), std::string::npos);
  EXPECT_EQ(formatValue(-1e-7), "0.0000");
}

TEST(JointController, ActionFramesFollowAFifthOfTheWay) {
  Angles target{};
  target[19] = 0.1;
  JointController::Cycles after, speeds;
  JointController ideal(Angles{}, 0);
  ideal.frame(target, after, speeds);
  EXPECT_NEAR(after[1][19], 0.021875, 1e-12);
  // The server applies a speed one cycle late: the first cycle still moves at the old speed.
  JointController late(Angles{}, 1);
  late.frame(target, after, speeds);
  EXPECT_EQ(after[0][19], 0);
  EXPECT_NEAR(after[1][19], 0.0075, 1e-12);
}

// A thigh swinging 0.4 rad forward over 12 frames and back, planned through the
// controller: plain pose targets lag far behind, the inverted ones follow.
TEST(JointController, InvertedTargetsFollowThePlan) {
  std::vector<Angles> wanted;
  for (int c = 1; c <= 48; ++c) {
    Angles a{};
    a[18] = 0.4 * std::pow(std::sin(M_PI * c / 48), 2);
    wanted.push_back(a);
  }
  for (int latency : {0, 1}) {
    SCOPED_TRACE(latency);
    double worst[2] = {0, 0};
    for (int inversion : {0, 1}) {
      JointController played(Angles{}, latency);
      std::vector<Angles> targets = followTargets(Angles{}, wanted, inversion, latency);
      ASSERT_EQ(targets.size(), 24u);
      JointController::Cycles after, speeds;
      for (size_t f = 0; f < targets.size(); ++f) {
        played.frame(targets[f], after, speeds);
        for (int c = 0; c < 2; ++c) {
          worst[inversion] = std::max(worst[inversion], std::fabs(after[c][18] - wanted[2 * f + c][18]));
          EXPECT_LE(std::fabs(speeds[c][18]), kSpeedLimit * kSpeedShare + 1e-9);
        }
      }
    }
    EXPECT_GT(worst[0], 0.1);
    EXPECT_LT(worst[1], 0.01);
  }
}

}  // namespace
}  // namespace motiongen
