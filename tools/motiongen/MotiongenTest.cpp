#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>

#include "tools/motiongen/Gait.h"
#include "tools/motiongen/JointController.h"
#include "tools/motiongen/MotionBook.h"
#include "tools/motiongen/MotionText.h"
#include "tools/motiongen/ParameterText.h"
#include "tools/motiongen/SupportPolygon.h"

namespace motiongen {
namespace {

TEST(SupportMargin, TheBuiltPoseStandsWellInsideTheFeet) {
  robot::Angles zero{};
  double margin = 0;
  std::string problem;
  ASSERT_TRUE(supportMargin(zero, 2, margin, problem));
  EXPECT_GT(margin, 0.02);
}

TEST(SupportMargin, FindsTheCentreOfMassOutsideTheFeet) {
  robot::Angles leaning{};
  leaning[12] = leaning[18] = -0.8;  // both thighs far back: the torso tips forward of the toes
  leaning[14] = leaning[20] = 0.8;
  double margin = 0;
  std::string problem;
  ASSERT_TRUE(supportMargin(leaning, 2, margin, problem));
  EXPECT_LT(margin, 0);

  robot::Angles oneFootUp{};
  oneFootUp[18] = 0.5;
  oneFootUp[19] = -1.0;
  EXPECT_FALSE(supportMargin(oneFootUp, 2, margin, problem));
  EXPECT_TRUE(supportMargin(oneFootUp, 1, margin, problem));
}

TEST(MotionText, KneeBendIsPositiveInTheFiles) {
  robot::Angles a{};
  a[19] = -1.0;  // llj4: the server reports a bent knee as negative
  EXPECT_NE(keyframeText(a, {19}, 1).find("LKP 1.0000"), std::string::npos);
  EXPECT_EQ(formatValue(-1e-7), "0.0000");
}

TEST(JointController, ActionFramesFollowAFifthOfTheWay) {
  robot::Angles target{};
  target[19] = 0.1;
  JointController::Cycles after, speeds;
  JointController ideal(robot::Angles{}, 0);
  ideal.frame(target, after, speeds);
  EXPECT_NEAR(after[1][19], 0.021875, 1e-12);
  // The server applies a speed one cycle late: the first cycle still moves at the old speed.
  JointController late(robot::Angles{}, 1);
  late.frame(target, after, speeds);
  EXPECT_EQ(after[0][19], 0);
  EXPECT_NEAR(after[1][19], 0.0075, 1e-12);
}

// A thigh swinging 0.4 rad forward over 12 frames and back, planned through the
// controller: plain pose targets lag far behind, the inverted ones follow.
TEST(JointController, InvertedTargetsFollowThePlan) {
  std::vector<robot::Angles> wanted;
  for (int c = 1; c <= 48; ++c) {
    robot::Angles a{};
    a[18] = 0.4 * std::pow(std::sin(M_PI * c / 48), 2);
    wanted.push_back(a);
  }
  for (int latency : {0, 1}) {
    SCOPED_TRACE(latency);
    double worst[2] = {0, 0};
    for (int inversion : {0, 1}) {
      JointController played(robot::Angles{}, latency);
      std::vector<robot::Angles> targets = followTargets(robot::Angles{}, wanted, inversion, latency);
      ASSERT_EQ(targets.size(), 24u);
      JointController::Cycles after, speeds;
      for (size_t f = 0; f < targets.size(); ++f) {
        played.frame(targets[f], after, speeds);
        for (int c = 0; c < 2; ++c) {
          worst[inversion] = std::max(worst[inversion], std::fabs(after[c][18] - wanted[2 * f + c][18]));
          EXPECT_LE(std::fabs(speeds[c][18]), robot::kSpeedLimit * robot::kSpeedShare + 1e-9);
        }
      }
    }
    EXPECT_GT(worst[0], 0.1);
    EXPECT_LT(worst[1], 0.01);
  }
}

// Two steps from the stance, left then right, 0.06 m each, sampled once per frame.
std::vector<BodyPose> twoSteps(const GaitTiming& timing) {
  Stance start = standing(0.055, 0);
  std::vector<Step> steps = {{0, {-0.055, 0.06, 0}, {0, 0.03, 0}}, {1, {0.055, 0.12, 0}, {0, 0.09, 0}}};
  return sampleSteps(start, steps, timing, 1, nullptr);
}

TEST(Gait, ArmsSwingAgainstTheLegs) {
  GaitTiming timing;
  timing.stepFrames = 8;
  timing.armSwing = 5;  // radians per metre of lead
  std::vector<BodyPose> poses = twoSteps(timing);
  // End of the first step: the left foot leads by 0.06 m, so the right arm is forward.
  const BodyPose& leftAhead = poses[7];
  EXPECT_NEAR(leftAhead.armSwing[1], 0.3, 1e-9);
  EXPECT_NEAR(leftAhead.armSwing[0], -0.3, 1e-9);
  EXPECT_NEAR(poses.back().armSwing[0], 0.3, 1e-9);

  timing.armSwing = 0;
  for (const BodyPose& pose : twoSteps(timing)) EXPECT_EQ(pose.armSwing[0], 0);
}

// The torso's sideways shift towards the standing (right) foot over the first step.
TEST(Gait, PendulumSwayLeavesTheMiddleMoving) {
  struct Case {
    double shape;
    double firstShare;  // of the sway, after the step's first eighth
  } cases[] = {{0, 0.146}, {1, 0.45}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shape);
    GaitTiming timing;
    timing.stepFrames = 8;
    timing.sway = 0.02;
    timing.swayShape = c.shape;
    std::vector<BodyPose> poses = twoSteps(timing);
    double rightFootX = poses[0].foot[1].sole.x, stanceX = 0.055;
    EXPECT_NEAR((stanceX - rightFootX) / timing.sway, c.firstShare, 0.01);
    EXPECT_NEAR(stanceX - poses[3].foot[1].sole.x, timing.sway, 1e-9);
    EXPECT_NEAR(poses[7].foot[1].sole.x, stanceX, 1e-9);
  }
}

// An even torso leaves and reaches a file's ends at about `seamFlow` of its
// speed, and moves evenly inside.
TEST(Gait, SeamFlowSetsTheTorsoSpeedAtTheFilesEnds) {
  struct Case {
    double seam, low, high;  // the first and last sample's advance, as shares of the even one
  } cases[] = {{0, 0, 0.3}, {0.5, 0.5, 0.75}, {1, 1, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.seam);
    GaitTiming timing;
    timing.stepFrames = 8;
    timing.sway = 0;
    timing.torsoFlow = 1;
    timing.seamFlow = c.seam;
    // Two steps of 0.06 m, the torso ending over each new foot; the torso's
    // place is read from the standing foot.
    Stance start = standing(0.055, 0);
    std::vector<Step> steps = {{0, {-0.055, 0.06, 0}, {0, 0.06, 0}}, {1, {0.055, 0.12, 0}, {0, 0.12, 0}}};
    std::vector<BodyPose> poses = sampleSteps(start, steps, timing, 1, nullptr);
    auto torso = [&](int i) { return i < 8 ? -poses[i].foot[1].sole.y : 0.06 - poses[i].foot[0].sole.y; };
    const double even = 0.06 / 8;
    EXPECT_GE(torso(0) / even, c.low - 1e-9);
    EXPECT_LE(torso(0) / even, c.high + 1e-9);
    EXPECT_GE((0.12 - torso(14)) / even, c.low - 1e-9);
    EXPECT_LE((0.12 - torso(14)) / even, c.high + 1e-9);
    EXPECT_NEAR(torso(7), 0.06, 1e-9);
    EXPECT_NEAR(torso(15), 0.12, 1e-9);
    EXPECT_NEAR((torso(8) - torso(7)) / even, 1, 0.15);
  }
}

std::string committedParameters() {
  std::ifstream in(VELMARK_PARAMETER_FILE);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Hip and ankle rolls with a lean back ask the hip yaw-pitch for a little
// beyond zero, its nearer limit; the walk is generated with the target
// clamped, not refused.
TEST(MotionBook, WalkLeaningBackIsGenerated) {
  std::string text = committedParameters();
  ASSERT_TRUE(setParameter(text, "walk", "lean", "-0.5"));
  ASSERT_TRUE(setParameter(text, "walk", "footWidth", "0.0554"));
  Parameters parameters;
  std::string error;
  ASSERT_TRUE(parameters.parse(text, error)) << error;
  std::vector<GeneratedFile> files;
  std::vector<std::string> errors;
  EXPECT_TRUE(MotionBook(parameters).build(files, errors));
  EXPECT_TRUE(errors.empty()) << errors.front();
}

}  // namespace
}  // namespace motiongen
