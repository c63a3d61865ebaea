/*
 * Checks what updateState decides for a hand-set world, and in which pass of agentLoop a decision
 * is taken. The fixtures build on one another: each SetUp runs its parent's first and then changes
 * the scene. Results are read from three places: the text printed, the action stack listed top
 * first, and the kick or motion file still running. Tables of cases share one agent, so
 * restoreState runs before each case to remove what the previous one left.
 */
#include <string>

#include "behaviour/BehaviourTestFixture.h"

namespace {

// Play-on, upright, the ball ahead on the x axis and nobody near.
class DecisionTest : public BehaviourTest {
 protected:
  // The game time of 100 s lies far beyond the 2.5 s in which a kick-off kick is due. whoseBall
  // runs after the placing, so that ballState and the closest-player fields belong to this scene.
  void SetUp() override {
    BehaviourTest::SetUp();
    world->cycle = 300;
    world->playMode = "PlayOn";
    world->teamSide = "left";
    world->gameTime = 100;
    agent->accelerometer = VecPosition(0, 0, 9.81);
    place(-8, 0, 0);
    agent->whoseBall();
  }
};

TEST_F(DecisionTest, EachRoleDecidesByItsUniformNumber) {
  struct Case {
    int unum;
    double ballX;
    const char* printed;
    States after;
  };
  // The limits are exclusive: at x = -4.0 player 2 stays, at -4.1 it goes for the ball, and player
  // 4 does the same around 0.0. Player 7 has no role, so even a ball at -5 moves nothing.
  const Case cases[] = {
      {1, 3, "!isbehindball\n", {goBehindBall_state, backward_state}},  // keeps its place
      {2, -4.0, "", {}},
      {2, -4.1, "!isbehindball\n", {goBehindBall_state}},
      {3, -4.1, "!isbehindball\n", {goBehindBall_state}},
      {4, 0.0, "", {}},
      {4, -0.1, "!isbehindball\n", {goBehindBall_state}},
      {5, 3, "", {goBehindBall_state}},
      {6, 3, "", {goBehindBall_state}},
      {7, -5, "", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.unum);
    SCOPED_TRACE(c.ballX);
    // A goBehindBall_state left by the row before would turn the next push into a "pushed nothing"
    // line.
    agent->restoreState();
    agent->unum = c.unum;
    ballAt(c.ballX, 0);
    EXPECT_EQ(c.printed, printedBy([this] { agent->updateState(); }));
    EXPECT_EQ(c.after, stack());
  }
}

TEST_F(DecisionTest, PlayerSixKicksAtOnceAtItsOwnKickOff) {
  struct Case {
    double gameTime;
    const char* side;
    const char* playMode;
    int unum;
    bool kicks;
  };
  // The kick needs player 6, its own side's kick-off mode and less than 2.5 s since the start,
  // here time 0: 2.48 s still kicks, 2.5 s does not.
  const Case cases[] = {
      {2.48, "left", "KickOff_Left", 6, true}, {2.5, "left", "KickOff_Left", 6, false},
      {0, "right", "KickOff_Right", 6, true},  {0, "right", "KickOff_Left", 6, false},
      {0, "left", "KickOff_Right", 6, false},  {0, "left", "KickOff_Left", 5, false},
  };
  ballAt(0, 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.gameTime);
    SCOPED_TRACE(c.playMode);
    // This sets slowKick back to 0; otherwise the kick of the first row would still be counted in
    // the second.
    agent->restoreState();
    world->gameTime = c.gameTime;
    world->teamSide = c.side;
    world->playMode = c.playMode;
    agent->unum = c.unum;
    std::string printed = printedBy([this] { agent->updateState(); });
    EXPECT_EQ(c.kicks ? 1 : 0, agent->slowKick);
    if (c.kicks) {
      // updateState returns straight after starting the kick, so no approach is printed or pushed.
      EXPECT_EQ("", printed);
      EXPECT_EQ(300, agent->sequenceStartCycle);
      EXPECT_TRUE(agent->actionStack.empty());
    }
  }
}

TEST_F(DecisionTest, BeforeKickOffNothingIsDecided) {
  world->playMode = "BeforeKickOff";
  agent->unum = 2;
  // At x = -5 the ball is inside player 2's range, so in play-on it would be approached; the play
  // mode alone keeps the stack empty.
  ballAt(-5, 0);
  EXPECT_EQ("", printedBy([this] { agent->updateState(); }));
  EXPECT_TRUE(agent->actionStack.empty());
}

// Player 2 gives way to player 4, which stands between it and the ball.
class GivingWayTest : public DecisionTest {
 protected:
  void SetUp() override {
    DecisionTest::SetUp();
    agent->unum = 2;
    ballAt(-7, 0);
    // Index 3 is player 4, since the array counts from 0. Cycle 300 is the current one, which
    // makes the sighting fresh.
    world->players[3].info.cycle = 300;
    world->players[3].info.distance = 0.3;
    world->players[3].info.pos = VecPosition(-7.5, 0);
  }
};

TEST_F(GivingWayTest, GivingWayResetsThePlayerAndStepsAside) {
  agent->pushActionToStack(backward_state);
  agent->slowKick = 2;
  writeFile("walkloop2.txt", "");
  agent->actionFile.open("walkloop2.txt");
  agent->actionFileName = "walkloop2";
  EXPECT_EQ("", printedBy([this] { agent->updateState(); }));
  // The backward_state pushed at the start is gone: the reset comes before the side step is
  // pushed.
  EXPECT_EQ(States{sideStepL_state}, stack());  // off the teammate's line to the ball
  EXPECT_EQ(0, agent->slowKick);
  EXPECT_FALSE(agent->actionFile.is_open());
}

TEST_F(GivingWayTest, ASideStepGivingWayPlaysOut) {
  agent->pushActionToStack(backward_state);
  writeFile("sideL.txt", "");
  agent->actionFile.open("sideL.txt");
  agent->actionFileName = "sideL";
  agent->updateState();
  // With a side step already playing there is no reset: the older entry stays below the new one
  // and the file remains open.
  EXPECT_EQ((States{sideStepL_state, backward_state}), stack());
  EXPECT_TRUE(agent->actionFile.is_open());
}

// An attacker at the origin facing along x, within 1 m of the ball, with the
// other attacker (or another teammate) seen near it but more than 0.5 m from
// this player, so that nobody gives way.
TEST_F(DecisionTest, AnAttackerLeavesTheBallToTheOtherOneNearerIt) {
  struct Case {
    const char* what;
    int unum;
    VecPosition ball;
    int mateIndex;
    VecPosition mate;
    int mateAge;
    bool leaves;
    // Compared only when `leaves` is true; the empty lists in the other rows are not read.
    States after;
  };
  // A step back is expected for a ball 0.6 m ahead but not at 0.8 m or behind the player. In the
  // two "as near" rows the other attacker is 0.55 m from the ball against 0.6 m, yet only player 6
  // leaves it, so one of the pair always goes on.
  const Case cases[] = {
      {"the other 0.36 m from the ball, this one 0.8 m", 6, {0.8, 0}, 4, {1, 0.3}, 0, true, {}},
      {"the ball 0.6 m ahead: a step back", 6, {0.6, 0}, 4, {0.8, 0.3}, 0, true, {backward_state}},
      {"the ball 0.6 m behind", 6, {-0.6, 0}, 4, {-0.8, 0.3}, 0, true, {}},
      {"this one 1 m from the ball", 6, {1, 0}, 4, {1.2, 0.3}, 0, false, {}},
      {"the other farther", 6, {0.6, 0}, 4, {1.4, 0.3}, 0, false, {}},
      {"the other nearer, 0.61 m from the ball", 6, {0.8, 0}, 4, {1.41, 0}, 0, false, {}},
      {"the other seen 50 cycles ago", 5, {0.8, 0}, 5, {1, 0.3}, 50, true, {}},
      {"the other seen 51 cycles ago", 5, {0.8, 0}, 5, {1, 0.3}, 51, false, {}},
      {"as near: player 6 leaves it to player 5", 6, {0.6, 0}, 4, {0.6, 0.55}, 0, true, {backward_state}},
      {"as near: player 5 goes on", 5, {0.6, 0}, 5, {0.6, 0.55}, 0, false, {}},
      {"a midfielder nearer", 6, {0.8, 0}, 3, {1, 0.3}, 0, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    agent->restoreState();
    // Something must be pending, so that an emptied stack shows that the attacker stopped what it
    // was doing.
    agent->pushActionToStack(goBehindBall_state);
    // The rows use different teammates, and one seen in an earlier row would otherwise still stand
    // near the ball.
    for (PlayerSighting& player : world->players) player.info = PolarInfo();
    world->players[c.mateIndex].info.pos = c.mate;
    world->players[c.mateIndex].info.cycle = world->cycle - c.mateAge;
    world->players[c.mateIndex].info.distance = 1;
    agent->unum = c.unum;
    place(0, 0, 0);
    ballAt(c.ball.x, c.ball.y);
    EXPECT_EQ(c.leaves, agent->leaveBallToOtherAttacker());
    if (c.leaves) {
      EXPECT_EQ(c.after, stack());
    }
  }

  // Through the decision; a step back already playing goes on.
  agent->restoreState();
  writeFile("back.txt", "");
  agent->actionFile.open("back.txt");
  // The open stream does not tell which motion it holds, so the name is set by hand.
  agent->actionFileName = "backward";
  agent->pushActionToStack(goBehindBall_state);
  ballAt(0.6, 0);
  world->players[4].info.pos = VecPosition(0.8, 0.3);
  world->players[4].info.cycle = world->cycle;
  world->players[4].info.distance = 1;
  agent->unum = 6;
  EXPECT_EQ("", printedBy([this] { agent->updateState(); }));
  // Unlike in the table's row with the ball 0.6 m ahead, goBehindBall_state survives, because a
  // step back in progress is not reset.
  EXPECT_EQ((States{backward_state, goBehindBall_state}), stack());
  EXPECT_TRUE(agent->actionFile.is_open());
}

// The decision cycle on a scripted link: a defender with the ball, as it
// reported it, deep in its own half.
class DecisionCycleTest : public DecisionTest {
 protected:
  void SetUp() override {
    DecisionTest::SetUp();
    agent->unum = 2;
    // Index 1 is player 2 itself. The ball at -5 is behind the defenders' limit of -4 and 3 m from
    // the player at -8, the distance printed below.
    world->ballByMate[1].distance = 5;
    world->ballByMate[1].pos = VecPosition(-5, 0);
  }
};

TEST_F(DecisionCycleTest, DecisionsStartAtCycleHundred) {
  link();
  // A value that whoseBall would replace: still there after pass 99, it shows that ownership was
  // not worked out, and pass 100 turns it into freeBall.
  agent->ballState = myBall;  // as whoseBall left it earlier
  EXPECT_EQ("", printedBy([this] { agentCycle(99); }));
  EXPECT_EQ(myBall, agent->ballState);
  EXPECT_TRUE(agent->actionStack.empty());

  // Decision and action share the pass: updateState pushes goBehindBall_state, then doAction
  // prints its number, 0, and runs it. The 0.6 is the far accuracy of 0.4 plus 0.2.
  EXPECT_EQ("!isbehindball\n0\ndest to ball: 3 accuracy+0.2: 0.6\ngoBehindBall calling goToPos\n",
            printedBy([this] { agentCycle(100); }));
  EXPECT_EQ(freeBall, agent->ballState);
  EXPECT_EQ((States{goToPos_state, goBehindBall_state}), stack());
}

TEST_F(DecisionCycleTest, TheDecisionRunsInThePassWhereTheKickEnds) {
  link();
  world->cycle = 1000;
  agent->kickR();
  // With a last move more than 500 cycles back and the robot unmoved, checkJumpAndIdle would reset
  // the player and abandon the kick.
  agent->lastMoveCycle = 1121;  // not idle
  EXPECT_EQ("kickR slow\n", printedBy([this] { agentCycle(1121); }));
  // At 121 cycles after its start the kick still runs and agentLoop returns early. At 122 it ends
  // inside continueSlowFunction, which still prints its line, and the same pass goes on to decide.
  EXPECT_EQ(
      "eror action not compatible in kickR function\nkickR slow\n!isbehindball\n0\n"
      "dest to ball: 3 accuracy+0.2: 0.6\ngoBehindBall calling goToPos\n",
      printedBy([this] { agentCycle(1122); }));
  EXPECT_EQ(0, agent->slowKick);
}

}  // namespace
