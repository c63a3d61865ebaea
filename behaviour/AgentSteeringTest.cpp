/*
 * Tests the agent steering by a walk computed every cycle, where pending states become a walk
 * request with a velocity instead of action files. The usual path is to fill in a state, make one
 * pass of the stack and look at the request, in which forward, left and a turn to the left are
 * positive. The later tests cover what holds the walk back: a fall, the time after a get-up, and a
 * kick or dive, which must wait until the walk stands.
 */
#include <memory>

#include "behaviour/BehaviourTestFixture.h"
#include "walk/WalkEngine.h"
#include "walk/WalkTestParameters.h"

namespace {

// The player with the walk computed every cycle.
class SteeringTest : public BehaviourTest {
 protected:
  void SetUp() override {
    BehaviourTest::SetUp();
    agent->walkEngine = std::make_unique<WalkEngine>(walkTestParameters());
    world->cycle = 200;
  }

  // The walk engaged and stepping, not at rest.
  void walkEngaged() {
    WalkSensors sensors;
    WalkVelocity ahead;
    ahead.forward = 0.2;
    for (int k = 0; k < 5; ++k) agent->walkEngine->cycle(sensors, ahead, true);
    ASSERT_FALSE(agent->walkAtRest());
  }

  // One pass of the stack with the walk's hold applied, a cycle later than the last.
  void pass() {
    ++world->cycle;
    agent->doAction();
    // Comes after doAction, since only then is it known whether this pass asked for a walk.
    agent->standWhenUnasked();
  }

  const WalkRequest& request() const { return agent->walkRequest; }
};

TEST_F(SteeringTest, GoToPosWalksAndTurnsAtOnceWithoutATurnFirst) {
  place(0, 0, 0);
  agent->walkdestAccuracy = Agent::kFarAccuracy;
  // The target lies about 34 degrees to the left, so forward speed and a left turn are expected
  // together.
  agent->setwalkDest(VecPosition(3, 2));
  fill(agent, {goToPos_state}, agent->ballState);
  pass();
  EXPECT_EQ(States({goToPos_state}), stack());
  EXPECT_TRUE(request().walk);
  EXPECT_GT(request().velocity.forward, 0);
  EXPECT_GT(request().velocity.turn, 0);
  EXPECT_FALSE(agent->actionFile.is_open());
}

TEST_F(SteeringTest, ArrivalPopsGoToPosAndTheWalkComesToAStand) {
  place(0, 0, 0);
  agent->walkdestAccuracy = Agent::kFarAccuracy;
  agent->setwalkDest(VecPosition(1, 0));
  fill(agent, {goToPos_state}, agent->ballState);
  pass();
  ASSERT_TRUE(request().walk);
  // 0.3 m short of the target is within the far accuracy and counts as arrived.
  place(0.7, 0, 0);
  pass();
  EXPECT_TRUE(stack().empty());
  EXPECT_EQ(0, request().velocity.forward);
  // The speed drops to 0 at once, but the request to walk lasts until this many passes have gone
  // by without a new one.
  for (int k = 0; k < Agent::kWalkHoldCycles; ++k) pass();
  EXPECT_FALSE(request().walk);
}

TEST_F(SteeringTest, TurnToDegTurnsOnTheSpotAndPopsWhenFacing) {
  place(0, 0, 0);
  agent->turnDest = 90;
  fill(agent, {turnToDeg_state}, agent->ballState);
  pass();
  EXPECT_GT(request().velocity.turn, 0);
  EXPECT_EQ(0, request().velocity.forward);
  EXPECT_EQ(States({turnToDeg_state}), stack());
  place(0, 0, 85);
  pass();
  EXPECT_TRUE(stack().empty());
  EXPECT_EQ(0, request().velocity.turn);
}

TEST_F(SteeringTest, SideStepsAndBackwardAskTheWalkInsteadOfFiles) {
  place(0, 0, 0);
  agent->sideStepDist = 0.05;  // shorter than any side-step file
  fill(agent, {sideStepR_state}, agent->ballState);
  pass();
  EXPECT_LT(request().velocity.left, 0);
  fill(agent, {sideStepL_state}, agent->ballState);
  pass();
  EXPECT_GT(request().velocity.left, 0);
  fill(agent, {backward_state}, agent->ballState);
  pass();
  EXPECT_LT(request().velocity.forward, 0);
  EXPECT_FALSE(agent->actionFile.is_open());
}

TEST_F(SteeringTest, FarBehindTheBallTheApproachCurvesOntoItsLineWithoutAWalkToAPoint) {
  // The ball at (2, 0) to be played towards the goal at +x; the player off
  // to its left and behind, facing the goal.
  ballAt(2, 0);
  place(-1, 2, 0);
  agent->walkdestAccuracy = Agent::kFarAccuracy;
  fill(agent, {goBehindBall_state}, agent->ballState);
  pass();
  // The state is still alone: no goToPos_state was added for a point on the way.
  EXPECT_EQ(States({goBehindBall_state}), stack());
  EXPECT_TRUE(request().walk);
  EXPECT_GT(request().velocity.forward, 0);
  EXPECT_LT(request().velocity.turn, 0);  // towards the line, to the right
}

TEST_F(SteeringTest, CloseBehindTheBallTheLineUpStepsSidewaysWhileTurning) {
  ballAt(2, 0);
  place(1.6, 0.2, 20);  // left of the line, turned left of the goal
  agent->walkdestAccuracy = Agent::kFarAccuracy;
  fill(agent, {goBehindBall_state}, agent->ballState);
  pass();
  EXPECT_EQ(States({goBehindBall_state}), stack());
  EXPECT_LT(request().velocity.left, 0);
  EXPECT_LT(request().velocity.turn, 0);
  // 0.02 m off the line and 2 degrees off the goal are close enough to end the line-up.
  place(1.6, 0.02, 2);  // in place
  pass();
  EXPECT_TRUE(stack().empty());
}

TEST_F(SteeringTest, ATippedTorsoMakesTheWalkLetGoUntilUpright) {
  walkEngaged();
  agent->accelerometer = VecPosition(0, 9.81, 0.5);  // on its back
  // Starting at 1 gives kTippedCycles - 1 tipped calls that must leave the walk running; the call
  // after the loop is the one that stops it.
  for (int k = 1; k < Agent::kTippedCycles; ++k) {
    agent->askWalk(WalkVelocity{0.3, 0, 0});
    agent->letGoWhenTipped();
    EXPECT_TRUE(request().walk) << k;  // a step's jolt is no fall
  }
  agent->askWalk(WalkVelocity{0.3, 0, 0});
  agent->letGoWhenTipped();
  EXPECT_FALSE(request().walk);
  EXPECT_EQ(WalkEngine::State::kIdle, agent->walkEngine->state());
  // One upright reading is enough here, as no get-up came before; the next test shows the wait
  // after one.
  agent->accelerometer = VecPosition(0, 0, 9.81);
  agent->askWalk(WalkVelocity{0.3, 0, 0});
  agent->letGoWhenTipped();
  EXPECT_TRUE(request().walk);
}

TEST_F(SteeringTest, AfterAGetUpTheWalkWaitsASecond) {
  agent->accelerometer = VecPosition(0, 0, 9.81);
  agent->fallState = 1;
  // This call, made while fallState is set, starts the wait. The loop covers kSettleCycles - 1
  // refused cycles, and the one after it is granted.
  agent->letGoWhenTipped();
  agent->fallState = 0;  // the get-up has ended
  for (int k = 1; k < Agent::kSettleCycles; ++k) {
    ++world->cycle;
    agent->askWalk(WalkVelocity{0.3, 0, 0});
    agent->letGoWhenTipped();
    ASSERT_FALSE(request().walk) << k;
  }
  ++world->cycle;
  agent->askWalk(WalkVelocity{0.3, 0, 0});
  agent->letGoWhenTipped();
  EXPECT_TRUE(request().walk);
}

TEST_F(SteeringTest, AKickWaitsForTheWalkToStand) {
  walkEngaged();
  agent->askWalk(WalkVelocity{0.2, 0, 0});
  // The first call only withdraws the walk request. The kick has to be asked for again once the
  // loop below has stepped the engine to rest.
  agent->kickR();
  EXPECT_EQ(0, agent->slowKick);
  EXPECT_FALSE(request().walk);
  while (!agent->walkAtRest()) agent->walkEngine->cycle(WalkSensors(), request().velocity, request().walk);
  agent->kickR();
  EXPECT_EQ(1, agent->slowKick);
  EXPECT_EQ(WalkEngine::State::kIdle, agent->walkEngine->state());
}

TEST_F(SteeringTest, ADiveWaitsForTheWalkToStand) {
  walkEngaged();
  // A dive writes the current cycle into jumpCycle, so an unchanged value shows that none has
  // begun.
  const int jumpCycle = agent->jumpCycle;
  fill(agent, {jumpR_state}, agent->ballState);
  pass();
  EXPECT_EQ(jumpCycle, agent->jumpCycle);
  EXPECT_FALSE(request().walk);
  // Puts the engine to rest at once, where the kick test steps it down.
  agent->walkEngine->release();
  fill(agent, {jumpR_state}, agent->ballState);
  pass();
  EXPECT_EQ(world->cycle, agent->jumpCycle);
}

}  // namespace
