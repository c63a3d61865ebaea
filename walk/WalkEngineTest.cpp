/*
 * Runs the walk engine in a closed loop against a simple simulated robot and checks its states and
 * commands. The fixture feeds its sensors to the engine, checks what comes out for the driven
 * joints and moves the joint angles by those speeds with a delay, so the commands come back as
 * later readings. Gtest builds a new fixture for each test, so each starts with an idle engine and
 * all angles at zero.
 */
#include "walk/WalkEngine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "walk/WalkTestParameters.h"

namespace {

// The robot as the server moves it: the angles a message reports are one step
// old, so a speed sent shows in the angles two messages later.
class WalkEngineTest : public ::testing::Test {
 protected:
  void SetUp() override { sensors.accZ = 9.81; }

  // `acting` holds the speeds of the cycle before, so the angles move by it before it takes the
  // new ones; the other order would lose one cycle of delay. It outlives the call, so a second
  // call carries the motion on.
  void cycles(int count, const WalkVelocity& wished, bool walk) {
    for (int i = 0; i < count; ++i) {
      engine.cycle(sensors, wished, walk);
      checkCommands();
      for (int k = 0; k < robot::kJointCount; ++k) {
        sensors.angles[k] += acting[k] * JointSpeedController::kCycleSeconds;
        acting[k] = engine.driven[k] ? engine.speeds[k] : 0;
      }
    }
  }

  void checkCommands() {
    for (int k = 0; k < robot::kJointCount; ++k) {
      if (!engine.driven[k]) continue;
      ASSERT_TRUE(std::isfinite(engine.speeds[k])) << robot::joints()[k].perceptor;
      ASSERT_LE(std::fabs(engine.speeds[k]), robot::kSpeedLimit);
      ASSERT_GE(engine.targets[k], robot::lowestTarget(k));
      ASSERT_LE(engine.targets[k], robot::highestTarget(k));
    }
  }

  // Must stay above `engine`, which is built from it: members are initialized in the order of
  // declaration.
  WalkParameters p = walkTestParameters();
  WalkEngine engine{p};
  WalkSensors sensors;
  double acting[robot::kJointCount] = {};  // the speeds of the step under way
};

TEST_F(WalkEngineTest, StartsFromAnyPoseIntoItsStandingPoseAndWaits) {
  EXPECT_EQ(WalkEngine::State::kIdle, engine.state());
  // 0.4 s at 0.02 s a cycle makes 20 cycles.
  cycles(static_cast<int>(p.startSeconds / 0.02), {}, false);
  EXPECT_TRUE(engine.standing());
  cycles(50, {}, false);
  EXPECT_TRUE(engine.standing());
  for (int k = 0; k < robot::kJointCount; ++k) {
    if (!engine.driven[k]) continue;
    EXPECT_NEAR(engine.targets[k], sensors.angles[k], 1e-3) << robot::joints()[k].perceptor;
  }
  EXPECT_FALSE(engine.driven[robot::jointIndex("hj1")]);
  EXPECT_FALSE(engine.driven[robot::jointIndex("hj2")]);
}

TEST_F(WalkEngineTest, StartsQuicklyFromNearItsStandingPose) {
  cycles(static_cast<int>(p.startSeconds / 0.02), {}, false);
  engine.release();
  // Far fewer than the 20 cycles of a full start, since the joints are already near their targets.
  cycles(3, {}, false);
  EXPECT_TRUE(engine.standing());
}

TEST_F(WalkEngineTest, StartsFromAFarPoseNoQuickerThanItsJointsAllow) {
  // After 19 of the 20 cycles the start must still be under way.
  cycles(static_cast<int>(p.startSeconds / 0.02) - 1, {}, false);
  EXPECT_EQ(WalkEngine::State::kStarting, engine.state());
  cycles(1, {}, false);
  EXPECT_TRUE(engine.standing());
}

TEST_F(WalkEngineTest, WalksAndStopsWithinTheJointLimits) {
  cycles(300, {0.5, 0.2, 1.0}, true);
  EXPECT_EQ(WalkEngine::State::kWalking, engine.state());
  cycles(150, {}, false);
  EXPECT_TRUE(engine.standing());
}

TEST_F(WalkEngineTest, SendsOnlyFiniteSpeedsWhateverTheSensorsSay) {
  cycles(60, {0.3, 0, 0}, true);
  const double nan = std::numeric_limits<double>::quiet_NaN();
  sensors.gyroX = nan;
  sensors.accY = std::numeric_limits<double>::infinity();
  // Adding a speed to NaN gives NaN, so this joint stays unreadable for all 60 cycles that follow.
  sensors.angles[robot::jointIndex("rlj4")] = nan;
  cycles(60, {0.3, 0, 0}, true);
  EXPECT_EQ(WalkEngine::State::kWalking, engine.state());
}

TEST_F(WalkEngineTest, AReleasedEngineStartsAgainFromThePoseItFinds) {
  cycles(100, {0.3, 0, 0}, true);
  engine.release();
  EXPECT_EQ(WalkEngine::State::kIdle, engine.state());
  engine.cycle(sensors, {0.3, 0, 0}, true);
  EXPECT_EQ(WalkEngine::State::kStarting, engine.state());
}

}  // namespace
