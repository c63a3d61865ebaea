/*
 * Checks the action stack through its printed output and its contents after each push or run. The
 * tests fill the stack with a helper, call one stack method and compare what is left; the lists of
 * states run from the top of the stack to the bottom. Agent and world model are shared by the
 * cases of a table, so each loop first puts back what the case before it changed. The last tests
 * cover what a reset clears, what it leaves alone and the state after construction.
 */
#include <string>
#include <vector>

#include "behaviour/BehaviourTestFixture.h"

namespace {

using ActionStackTest = BodyTest;

TEST_F(ActionStackTest, PushRules) {
  struct Case {
    const char* what;
    States before;
    MyState pushed;
    States after;
    const char* printed;
  };
  // The numbers in the printed text are the states' enum values: 5 is goToPos_state, 23 is
  // turnToDeg_state.
  const Case cases[] = {
      {"onto an empty stack", {}, walk_state, {walk_state}, ""},
      {"a new action replaces a walk on top",
       {walk_state, goBehindBall_state},
       turnToDeg_state,
       {turnToDeg_state, goBehindBall_state},
       ""},
      {"a walk deeper down is kept",
       {goBehindBall_state, walk_state},
       turnToDeg_state,
       {turnToDeg_state, goBehindBall_state, walk_state},
       ""},
      {"walk again comes to the top",
       {goToPos_state, walk_state, backward_state},
       walk_state,
       {walk_state, goToPos_state, backward_state},
       ""},
      {"a pending action is not pushed again",
       {backward_state, goToPos_state},
       goToPos_state,
       {backward_state, goToPos_state},
       "pushed nothing 5\n"},
      {"nor when it is on top",
       {turnToDeg_state, goBehindBall_state},
       turnToDeg_state,
       {turnToDeg_state, goBehindBall_state},
       "pushed nothing 23\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    while (!agent->actionStack.empty()) agent->actionStack.pop();
    // The ball state given here has no effect on the result, since a push compares states only.
    fill(agent, c.before, 0);
    EXPECT_EQ(c.printed, printedBy([&] { agent->pushActionToStack(c.pushed); }));
    EXPECT_EQ(c.after, contents(agent->actionStack));
  }
}

TEST_F(ActionStackTest, EntryRemembersTheBallState) {
  agent->ballState = myBall;
  agent->pushActionToStack(goBehindBall_state);
  EXPECT_EQ(myBall, agent->actionStack.top().ballState);
}

TEST_F(ActionStackTest, EmptyStackDoesNothing) {
  EXPECT_EQ("", printedBy([this] { agent->doAction(); }));
}

TEST_F(ActionStackTest, ChangedBallStateClearsTheStack) {
  // The entries carry myBall while the agent now has mateBall, so the first run drops all three,
  // and goToPos_state prints no number because the check comes before it.
  fill(agent, {goToPos_state, walk_state, backward_state}, myBall);
  agent->ballState = mateBall;
  EXPECT_EQ("stack cleared by doACtion\n", printedBy([this] { agent->doAction(); }));
  EXPECT_TRUE(agent->actionStack.empty());
}

// With the ball 5 m ahead and a motion file playing, no skill can finish:
// the entries that stay are back on the stack under what their skill pushed.
TEST_F(ActionStackTest, ActionsRunOnceOrStayUntilTheSkillPopsThem) {
  struct Case {
    MyState state;
    const char* printed;
    States after;
  };
  // The 0.6 in the approach's output is the far accuracy 0.4 plus 0.2. State 3 has no row in the
  // action table, so its number is printed and the entry is gone.
  const Case cases[] = {
      {goToPos_state,
       "5\ndoAction -> goToPos_state\ngotoPos function!!!\ngotopos starting walk\n",
       {walk_state, goToPos_state, backward_state}},
      {goBehindBall_state,
       "0\ndest to ball: 5 accuracy+0.2: 0.6\ngoBehindBall calling goToPos\n",
       {goToPos_state, goBehindBall_state, backward_state}},
      {turnToDeg_state, "23\nturnToDeg returned fileOpen\n", {turnToDeg_state, backward_state}},
      {kickR_state, "1\n", {kickR_state, backward_state}},
      {sideStepL_state, "18\n", {backward_state}},
      {faceBall_state, "22\n", {backward_state}},
      {static_cast<MyState>(3), "3\n", {backward_state}},
  };
  // An empty file is enough, because a motion counts as playing while the file is open.
  writeFile("walkloop2.txt", "");
  world->ballPos = VecPosition(5, 0);
  // An error of 90 degrees lies outside [-14, 14), so turnToDeg_state may not pop itself; likewise
  // 0.5 m is above the 0.08 m from which a side step is made.
  agent->turnDest = 90;
  agent->sideStepDist = 0.5;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state);
    agent->restoreState();
    // Opened after restoreState, which closes the motion file. The reset also runs whoseBall, so
    // the entries below take the ballState it leaves; another value would clear the stack instead
    // of running the action.
    agent->actionFile.open("walkloop2.txt");
    fill(agent, {c.state, backward_state}, agent->ballState);
    EXPECT_EQ(c.printed, printedBy([this] { agent->doAction(); }));
    EXPECT_EQ(c.after, contents(agent->actionStack));
  }
}

TEST_F(ActionStackTest, DiveActionsStartTheDive) {
  writeFile("JumpL1.txt", "LKP 0.4 MOVE 0.5");
  world->cycle = 300;
  fill(agent, {jumpL_state}, agent->ballState);
  EXPECT_EQ("21\n", printedBy([this] { agent->doAction(); }));
  EXPECT_EQ(300, agent->jumpCycle);
  // The 0.4 given for LKP in the file arrives as -0.4 in joint command 19.
  EXPECT_EQ(-0.4, agent->jointCommands[19].target);
}

TEST_F(ActionStackTest, RestoreStateResetsTheBehaviour) {
  writeFile("walkloop2.txt", "");
  fill(agent, {walk_state, goBehindBall_state}, 0);
  agent->actionFile.open("walkloop2.txt");
  agent->actionFileActive = true;
  agent->fallState = 2;
  agent->slowKick = 1;
  agent->walking = agent->shallWalk = true;
  // Differs from the constructor's 0.4, so that the check below shows the reset keeps the
  // accuracy.
  agent->walkdestAccuracy = 0.12;
  for (bool& flag : agent->sequenceFlags) flag = false;
  agent->restoreState();
  EXPECT_TRUE(agent->actionStack.empty());
  EXPECT_EQ(0, agent->fallState);
  EXPECT_FALSE(agent->actionFile.is_open());
  EXPECT_TRUE(agent->actionFileActive);  // the next frame read ends it
  EXPECT_EQ(0, agent->slowKick);
  EXPECT_FALSE(agent->walking);
  EXPECT_FALSE(agent->shallWalk);
  EXPECT_EQ(0.12, agent->walkdestAccuracy);
  for (bool flag : agent->sequenceFlags) EXPECT_TRUE(flag);
}

TEST_F(ActionStackTest, ConstructionLeavesTheBehaviourIdle) {
  EXPECT_TRUE(agent->actionStack.empty());
  EXPECT_TRUE(agent->walkDestFollowsBall);
  // Compares addresses: walkDest returns a reference to the world model's own ballPos, so later
  // ball updates reach it without another setwalkDest.
  EXPECT_EQ(&world->ballPos, &agent->walkDest());
  EXPECT_EQ(0.4, agent->walkdestAccuracy);
  // While this is empty, reBeamAtKickOff sends no beam, even when the first play mode seen is one
  // that beams.
  EXPECT_EQ("", agent->lastPlayMode);
  EXPECT_TRUE(agent->sequenceIdle);
}

}  // namespace
