#include "tools/motiongen/SideStep.h"

#include <gtest/gtest.h>

#include <cmath>

namespace motiongen {
namespace {

const int kPerFrame = 2;

// The first pose in which `foot` is off the ground, from `from` on.
size_t liftOff(const std::vector<BodyPose>& poses, int foot, size_t from) {
  for (size_t i = from; i < poses.size(); ++i)
    if (poses[i].foot[foot].sole.z > 1e-9) return i;
  return poses.size();
}

TEST(SideStep, EndsInTheStanceItsDistanceToTheLeft) {
  SideStep side;
  side.distance = 0.09;
  side.crouch = 0.02;
  const std::vector<BodyPose> poses = side.sample(kPerFrame);
  ASSERT_EQ(size_t(2 * side.stepFrames * kPerFrame), poses.size());
  const BodyPose& last = poses.back();
  // Crouched while a foot is off the ground, in the stance at the end.
  EXPECT_NEAR(side.torsoHeight, last.torsoHeight, 1e-12);
  EXPECT_NEAR(side.torsoHeight - side.crouch, poses[liftOff(poses, 0, 0)].torsoHeight, 1e-12);
  EXPECT_NEAR(side.torsoHeight - side.crouch, poses[liftOff(poses, 1, side.stepFrames * kPerFrame)].torsoHeight, 1e-12);
  EXPECT_NEAR(-side.footWidth, last.foot[0].sole.x, 1e-12);
  EXPECT_NEAR(side.footWidth, last.foot[1].sole.x, 1e-12);
  EXPECT_NEAR(0, last.foot[0].sole.z, 1e-12);
  EXPECT_NEAR(0, last.foot[1].sole.z, 1e-12);
  // The left foot moved out by the distance while the right one stood: its
  // place relative to the right foot at the end of the first step.
  const BodyPose& half = poses[side.stepFrames * kPerFrame - 1];
  EXPECT_NEAR(-2 * side.footWidth - side.distance, half.foot[0].sole.x - half.foot[1].sole.x, 1e-12);
  for (const BodyPose& pose : poses) {
    for (const FootPlacement& foot : pose.foot) {
      EXPECT_GE(foot.sole.z, 0);
      EXPECT_LE(foot.sole.z, side.stepHeight + 1e-12);
    }
    EXPECT_FALSE(pose.foot[0].sole.z > 1e-9 && pose.foot[1].sole.z > 1e-9);
  }
}

// While a foot is off the ground the torso stands the weight shift's share of
// the way over the other foot: the standing sole is (1 - weightShift) of its
// distance at the start of the step beside the torso.
TEST(SideStep, MovesTheTorsoOverTheStandingFootBeforeTheOtherLifts) {
  for (double shift : {0.0, 0.5, 1.0}) {
    SCOPED_TRACE(shift);
    SideStep side;
    side.weightShift = shift;
    const std::vector<BodyPose> poses = side.sample(kPerFrame);
    const size_t first = liftOff(poses, 0, 0);
    const size_t second = liftOff(poses, 1, side.stepFrames * kPerFrame);
    ASSERT_LT(second, poses.size());
    EXPECT_NEAR((1 - shift) * side.footWidth, poses[first].foot[1].sole.x, 1e-9);
    EXPECT_NEAR(-(1 - shift) * (side.footWidth + side.distance / 2), poses[second].foot[0].sole.x, 1e-9);
  }
}

}  // namespace
}  // namespace motiongen
