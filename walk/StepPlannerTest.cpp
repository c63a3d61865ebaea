/*
 * Drives the planner cycle by cycle and checks the feet it plans, the velocity it follows and the
 * timing of its steps. Most tests go through walkFor, which runs checkFeet after each cycle, so
 * the step limits are tested along the whole walk and not just at its end. Foot places are
 * relative to the torso, so the tests compare the feet with each other through Pose2::seen. The
 * expected figures rest on the shared test parameters, among them a usual step of 0.3 s, which is
 * 15 cycles.
 */
#include "walk/StepPlanner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "walk/WalkTestParameters.h"

namespace {

const Pose2 kNoShift;

class StepPlannerTest : public ::testing::Test {
 protected:
  /// Runs `cycles` cycles, checking the feet every cycle.
  void walkFor(int cycles, const WalkVelocity& wished, bool walk = true) {
    for (int i = 0; i < cycles; ++i) {
      planner.advance(wished, walk, false, kNoShift);
      checkFeet();
    }
  }

  // Never toed in, never lifted beyond the step height; where a swing foot
  // lands, within the longest steps from the standing foot, and never
  // closer than side by side.
  void checkFeet() {
    const Pose2 left = planner.feet[StepPlanner::kLeft].place;
    const Pose2 right = planner.feet[StepPlanner::kRight].place;
    // Yaw grows to the left, so left minus right is positive when the toes point outwards.
    const double turn = left.yaw - right.yaw;
    ASSERT_GE(turn, -1e-9) << "toed in";
    ASSERT_LE(turn, p.maxStepTurn + 1e-9);
    for (const FootTarget& foot : planner.feet) {
      ASSERT_GE(foot.lift, 0);
      ASSERT_LE(foot.lift, p.stepHeight + 1e-12);
    }
    // The swing foot is on its target only in the step's last cycle, where the phase is 1. The
    // phase keeps that value after the walk has come to a stand, so standing has to be ruled out
    // as well.
    if (planner.phase < 1 || planner.standing()) return;
    const int swing = 1 - planner.stance;
    const double side = swing == StepPlanner::kLeft ? 1 : -1;
    const Pose2 standing = planner.feet[planner.stance].place;
    const Pose2 landed = planner.feet[swing].place;
    // Rebuilds the frame in which the planner sets the step: half the feet's distance from the
    // standing foot towards the swing side, turned by the yaw of the landed foot. Seen from there,
    // x is the step's length and y the half distance plus the sideways step.
    const Pose2 middle = standing.then({0, side * p.footWidth, 0}).then({0, 0, landed.yaw - standing.yaw});
    const Pose2 step = middle.seen(landed);
    ASSERT_GE(step.x, -p.maxStepBackward - 1e-9);
    ASSERT_LE(step.x, p.maxStepForward + 1e-9);
    // Multiplying by `side` makes outwards positive for either foot, so one pair of limits serves
    // both.
    ASSERT_GE(side * step.y - p.footWidth, -1e-9) << "the feet cross";
    ASSERT_LE(side * step.y - p.footWidth, p.maxStepSide + 1e-9);
    ASSERT_NEAR(0, step.yaw, 1e-9);
    ASSERT_EQ(0, planner.feet[swing].lift);
  }

  // The planner keeps a reference to these parameters, so they must be declared before it and
  // outlive it.
  WalkParameters p = walkTestParameters();
  StepPlanner planner{p};
};

struct Wish {
  const char* what;
  WalkVelocity velocity;
};

class StepPlannerLimitTest : public StepPlannerTest, public ::testing::WithParamInterface<Wish> {};

TEST_P(StepPlannerLimitTest, KeepsTheFeetWithinTheStepLimits) {
  // At 15 cycles a step this is 26 full steps, so both feet lead many times.
  walkFor(400, GetParam().velocity);
  // Even the zero wish keeps stepping on the spot: only `walk` false lets the planner stand.
  EXPECT_FALSE(planner.standing());
}

INSTANTIATE_TEST_SUITE_P(
    Wishes, StepPlannerLimitTest,
    ::testing::Values(Wish{"forward", {0.3, 0, 0}}, Wish{"farTooFast", {5, 0, 0}}, Wish{"backward", {-3, 0, 0}},
                      Wish{"left", {0, 2, 0}}, Wish{"right", {0, -2, 0}}, Wish{"turnLeft", {0, 0, 9}},
                      Wish{"turnRight", {0, 0, -9}}, Wish{"everything", {2, -2, 9}}, Wish{"inPlace", {0, 0, 0}}),
    [](const ::testing::TestParamInfo<Wish>& info) { return std::string(info.param.what); });

TEST_F(StepPlannerTest, ChangesDirectionStepByStepWithinTheLimits) {
  const WalkVelocity wishes[] = {{0.3, 0, 0}, {-0.2, 0.1, 0}, {0, -0.3, 1}, {0.3, 0.3, -1}, {0, 0, 0}};
  // 37 cycles are two steps of 15 and 7 cycles more, so the wish changes in the middle of a step,
  // at a different point each time.
  for (const WalkVelocity& wish : wishes) walkFor(37, wish);
}

struct RateCase {
  const char* what;
  WalkVelocity wished;
  double WalkVelocity::*component;
  double WalkParameters::*rate;
};

class StepPlannerRateTest : public StepPlannerTest, public ::testing::WithParamInterface<RateCase> {};

TEST_P(StepPlannerRateTest, FollowsAWishedVelocityNoFasterThanItsRate) {
  const RateCase& c = GetParam();
  // The largest change in one cycle: a rate of 1 m/s² gives 0.02 m/s.
  const double most = p.*c.rate * StepPlanner::kCycleSeconds;
  double before = 0;
  int cycles = 0;
  // The bound of 1000 cycles ends the loop if the wish is never reached, and the equality check
  // after it then fails.
  for (; cycles < 1000 && planner.commanded.*c.component != c.wished.*c.component; ++cycles) {
    planner.advance(c.wished, true, false, kNoShift);
    EXPECT_LE(std::fabs(planner.commanded.*c.component - before), most + 1e-12);
    before = planner.commanded.*c.component;
  }
  EXPECT_EQ(c.wished.*c.component, planner.commanded.*c.component);
  // From rest, 0.3 m/s at 0.02 m/s a cycle needs 15 cycles. The cast rounds down, so a rounding
  // error in the quotient cannot ask for one too many.
  EXPECT_GE(cycles, static_cast<int>(std::fabs(c.wished.*c.component) / most));
}

INSTANTIATE_TEST_SUITE_P(
    Components, StepPlannerRateTest,
    ::testing::Values(RateCase{"forward", {0.3, 0, 0}, &WalkVelocity::forward, &WalkParameters::forwardRate},
                      RateCase{"backward", {-0.2, 0, 0}, &WalkVelocity::forward, &WalkParameters::forwardRate},
                      RateCase{"left", {0, 0.1, 0}, &WalkVelocity::left, &WalkParameters::sideRate},
                      RateCase{"turn", {0, 0, -0.6}, &WalkVelocity::turn, &WalkParameters::turnRate}),
    [](const ::testing::TestParamInfo<RateCase>& info) { return std::string(info.param.what); });

// The longest steps: 0.1 m forward and 0.06 m back in 0.3 s; the leading
// foot's 0.06 m sideways and 0.4 rad turn every second step. Asked for all
// at once, their shares add up to one.
TEST_F(StepPlannerTest, CutsAWishToWhatTheLongestStepsGive) {
  walkFor(200, {5, 0, 0});
  EXPECT_NEAR(0.1 / 0.3, planner.commanded.forward, 1e-12);
  walkFor(200, {-5, 0, 0});
  EXPECT_NEAR(-0.06 / 0.3, planner.commanded.forward, 1e-12);
  walkFor(200, {0, -5, 0});
  EXPECT_NEAR(-0.06 / 0.6, planner.commanded.left, 1e-12);
  walkFor(200, {0, 0, 50});
  EXPECT_NEAR(0.4 / 0.6, planner.commanded.turn, 1e-12);
  // Each component is first cut to its own limit, a share of 1, so the shares add up to 3 and each
  // is divided by 3. Forward ends at 0.1 / 0.3 / 3, about 0.11 m/s.
  walkFor(200, {5, -5, 50});
  EXPECT_NEAR(0.1 / 0.3 / 3, planner.commanded.forward, 1e-12);
  EXPECT_NEAR(-0.06 / 0.6 / 3, planner.commanded.left, 1e-12);
  EXPECT_NEAR(0.4 / 0.6 / 3, planner.commanded.turn, 1e-12);
}

// Cycles from one change of the standing foot to the next.
int stepCycles(StepPlanner& planner, const WalkVelocity& wished) {
  // Lets the velocity settle first, since the step time is chosen from the commanded velocity at
  // each step's start.
  for (int i = 0; i < 300; ++i) planner.advance(wished, true, false, kNoShift);
  const int stance = planner.stance;
  while (planner.stance == stance) planner.advance(wished, true, false, kNoShift);
  int cycles = 0;
  // Counting starts after the first cycle of a step and includes the first cycle of the next one,
  // which together make one whole step.
  for (const int next = planner.stance; planner.stance == next; ++cycles) planner.advance(wished, true, false, kNoShift);
  return cycles;
}

TEST_F(StepPlannerTest, SprintsWithQuickerStepsOnlyStraightAhead) {
  p.sprintStepSeconds = 0.2;
  StepPlanner sprinter(p);
  // The command reaches 0.5 m/s, which at the usual 0.3 s would need 0.15 m, 1.5 times the longest
  // step. That is the full sprint share, so a step takes 0.2 s or 10 cycles.
  EXPECT_EQ(10, stepCycles(sprinter, {5, 0, 0}));
  EXPECT_NEAR(0.1 / 0.2, sprinter.commanded.forward, 1e-12);
  EXPECT_EQ(15, stepCycles(sprinter, {0.3, 0, 0}));
  // Both wishes reach their limits and are halved, leaving 0.25 m/s forward. That needs only 0.075
  // m a step, so nothing calls for quicker steps.
  EXPECT_EQ(15, stepCycles(sprinter, {5, 0.1, 0}));
  EXPECT_EQ(15, stepCycles(sprinter, {0, 0, 5}));
}

TEST_F(StepPlannerTest, TakesAWishThatIsNoNumberForNone) {
  const double nan = std::nan("");
  // An infinite turn also counts as none, not as the fastest turn, and the finite component is
  // still followed.
  walkFor(100, {nan, 0.05, std::numeric_limits<double>::infinity()});
  EXPECT_DOUBLE_EQ(0, planner.commanded.forward);
  EXPECT_DOUBLE_EQ(0.05, planner.commanded.left);
  EXPECT_DOUBLE_EQ(0, planner.commanded.turn);
}

TEST_F(StepPlannerTest, StandsUntilAskedToWalk) {
  // Without `walk` the target velocity stays zero, whatever is wished.
  walkFor(50, {0.3, 0, 0}, false);
  EXPECT_TRUE(planner.standing());
  EXPECT_DOUBLE_EQ(0, planner.commanded.forward);
}

TEST_F(StepPlannerTest, StopsToStandingWithTheFeetSideBySide) {
  walkFor(200, {0.3, 0.05, 0.3});
  ASSERT_FALSE(planner.standing());
  // Down from 0.3 m/s at 1 m/s², then the step under way and one closing step.
  const int bound = static_cast<int>(0.3 / (p.forwardRate * StepPlanner::kCycleSeconds)) + 2 * 15 + 1;
  int cycles = 0;
  // The wish stays as it was while `walk` is false, so the stop must come from `walk` alone; the
  // limit of 500 keeps a planner that never stands from hanging the test.
  while (!planner.standing() && cycles < 500) {
    planner.advance({0.3, 0.05, 0.3}, false, false, kNoShift);
    checkFeet();
    ++cycles;
  }
  EXPECT_TRUE(planner.standing());
  EXPECT_LE(cycles, bound);
  const Pose2 right = planner.feet[StepPlanner::kRight].place;
  const Pose2 left = planner.feet[StepPlanner::kLeft].place;
  const Pose2 apart = right.seen(left);
  EXPECT_NEAR(0, apart.x, 1e-9);
  EXPECT_NEAR(2 * p.footWidth, apart.y, 1e-9);
  EXPECT_NEAR(0, apart.yaw, 1e-9);
  // The torso stands midway.
  EXPECT_NEAR(0, left.x + right.x, 1e-9);
  // Places are relative to the torso, so opposite values put it in the middle between the feet.
  EXPECT_NEAR(0, left.y + right.y, 1e-9);
}

TEST_F(StepPlannerTest, ALandingSwingFootEndsALateStepEarly) {
  planner.advance({0.2, 0, 0}, true, false, kNoShift);
  const int stance = planner.stance;
  // A landing is judged by the phase the previous cycle reached. The call that brings the phase to
  // the earliest share therefore still keeps the standing foot, and only the next one changes it.
  while (planner.phase < p.earliestLanding) {
    planner.advance({0.2, 0, 0}, true, true, kNoShift);
    ASSERT_EQ(stance, planner.stance) << "a landing before the earliest share ended the step";
  }
  planner.advance({0.2, 0, 0}, true, true, kNoShift);
  EXPECT_NE(stance, planner.stance);
}

TEST_F(StepPlannerTest, StepsTheWishedSpeedTimesTheStepTime) {
  walkFor(200, {0.25, 0, 0});
  while (planner.phase < 1) walkFor(1, {0.25, 0, 0});
  // The loop stops at phase 1, before the next cycle moves the plan to the other foot's frame, so
  // the landed foot is still the swing foot here.
  const Pose2 stanceFoot = planner.feet[planner.stance].place;
  const Pose2 landed = planner.feet[1 - planner.stance].place;
  // 0.25 m/s for 0.3 s is 0.075 m, below the longest step of 0.1 m, so no limit changes it.
  EXPECT_NEAR(0.25 * p.stepSeconds, stanceFoot.seen(landed).x, 1e-9);
  EXPECT_DOUBLE_EQ(0, planner.feet[1 - planner.stance].lift);
}

}  // namespace
