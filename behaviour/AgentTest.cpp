#include <string>
#include <vector>

#include "body/BodyTestFixture.h"

namespace {

using Frames = std::vector<std::string>;

// A defender after kick-off, upright, with the ball free in the other half,
// where it leaves it alone, and one pending action that stays on the stack
// while it runs: the approach, which walks towards the distant ball.
class AgentLoopTest : public BodyTest {
 protected:
  void SetUp() override {
    BodyTest::SetUp();
    agent->unum = 2;
    world->playMode = "PlayOn";
    agent->accelerometer = VecPosition(0, 0, 9.81);
    world->ballByMate[0].distance = 5;
    world->ballByMate[0].pos = VecPosition(5, 0);
    world->ballPos = VecPosition(5, 0);
    world->cycle = 41;
    agent->whoseBall();
  }
  void pushPending() { agent->pushActionToStack(goBehindBall_state); }
  bool pending() const { return !agent->actionStack.empty(); }

  // Player 4 passes a cycle in play mode `from`, then one in `to`: what it
  // sends in the second; what it prints there goes to `printed`.
  Frames switchPlayMode(const char* from, const char* to, std::string& printed) {
    agent->unum = 4;
    world->playMode = from;
    agentCycle(41);
    world->playMode = to;
    Frames frames;
    printed = printedBy([&] { frames = agentCycle(60); });
    return frames;
  }
};

TEST_F(AgentLoopTest, KickOffAfterAnotherPlayModeReBeamsAndEndsThePass) {
  link();
  std::string printed;
  const Frames frames = switchPlayMode("Goal_Left", "KickOff_Right", printed);
  EXPECT_EQ("number of distribution particles is: 400\nBEAAM (beam -3 3 -0)\n", printed);
  EXPECT_EQ(Frames{filled("(beam -3 3 -0)")}, frames);  // no body cycle, no position message
  EXPECT_EQ("KickOff_Right", agent->lastPlayMode);
  EXPECT_EQ((Frames{filled("(he1 1.28026)"), filled("(say P,4,0,0)")}), agentCycle(80));
}

// When play stops for half time or after a goal the player takes a pose first
// and is beamed once it stands in it: beamed at once, it would keep the pose
// play stopped in. Legs straight, in 49 cycles, unless the other team kicks
// off next: then the stance (a file of two cycles here). The server takes
// beams in both, but not at the kick-off that follows a goal. A fresh player
// is beamed at once.
TEST_F(AgentLoopTest, PlayStoppingUntilAKickOffBeamsThePlayerOnceItStandsInItsPose) {
  link();
  writeFile("initialstate.txt", "LKP 0.5 MOVE 0.04");
  const std::string beam = filled("(beam -3 3 -0)");
  struct Case {
    const char* playMode;
    const char* side;
    int poseCycles;
  };
  const Case cases[] = {
      {"BeforeKickOff", "left", 49},
      {"Goal_Left", "left", 2},
      {"Goal_Right", "left", 49},
      {"Goal_Right", "right", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.playMode);
    SCOPED_TRACE(c.side);
    agent->restoreState();
    agent->unum = 4;
    world->teamSide = c.side;
    world->playMode = "PlayOn";
    agentCycle(41);
    pushPending();
    world->playMode = c.playMode;
    int cycle = 42;
    Frames frames;
    for (; cycle < 42 + c.poseCycles - 1; ++cycle) {
      printedBy([&] { frames = agentCycle(cycle); });
      EXPECT_EQ(1u, frames.size()) << cycle;  // the pose, no beam
    }
    EXPECT_FALSE(pending());
    printedBy([&] { frames = agentCycle(cycle); });
    ASSERT_EQ(2u, frames.size());
    EXPECT_EQ(beam, frames[1]);
    EXPECT_FALSE(agent->beamAfterPose);
  }
  agent->lastPlayMode.clear();
  world->playMode = "BeforeKickOff";
  printedBy([&] { EXPECT_EQ(Frames{beam}, agentCycle(101)); });
}

TEST_F(AgentLoopTest, FirstPassNeverReBeams) {
  link();
  world->playMode = "KickOff_Left";
  EXPECT_EQ(Frames{kFill}, agentCycle(41));
  EXPECT_EQ("KickOff_Left", agent->lastPlayMode);
  world->playMode = "KickOff_left";  // not the exact text
  EXPECT_EQ(Frames{kFill}, agentCycle(43));
}

// Player 6 kicks off within 2.5 s of its team's kick-off: the game's first
// from 0, a later one, as at half time, from when it began.
TEST_F(AgentLoopTest, PlayerSixKicksOffAtHalfTimeToo) {
  link();
  struct Case {
    double secondsIntoKickOff;
    int slowKick;
  };
  const Case cases[] = {{0.4, 1}, {2.6, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.secondsIntoKickOff);
    agent->restoreState();
    agent->unum = 6;
    world->teamSide = "left";
    world->gameTime = 300;
    world->playMode = "BeforeKickOff";
    agentCycle(141);
    world->playMode = "KickOff_Left";
    agentCycle(142);  // the re-beam
    world->gameTime = 300 + c.secondsIntoKickOff;
    agentCycle(143);
    EXPECT_EQ(c.slowKick, agent->slowKick);
  }
}

TEST_F(AgentLoopTest, PositionJumpResetsTheBehaviour) {
  link();
  agent->myPos = VecPosition(-5, 0);
  printedBy([this] { agentCycle(41); });  // the first pass takes the position as it is
  pushPending();
  agent->myPos = VecPosition(-4.1, 0);
  printedBy([this] { agentCycle(43); });
  EXPECT_TRUE(pending());
  agent->slowKick = 1;
  agent->myPos = VecPosition(-2.9, 0);
  EXPECT_EQ("", printedBy([this] { agentCycle(45); }));
  EXPECT_FALSE(pending());
  EXPECT_EQ(0, agent->slowKick);
}

TEST_F(AgentLoopTest, PositionJumpWhileLyingLeavesTheGetUpRunning) {
  link();
  agent->myPos = VecPosition(-5, 0);
  printedBy([this] { agentCycle(41); });
  agent->fallState = 2;
  printedBy([this] { agentCycle(43); });  // the get-up from the front starts
  ASSERT_FALSE(agent->sequenceIdle);
  const int started = agent->sequenceStartCycle;
  agent->myPos = VecPosition(-5, -1.3);
  printedBy([this] { agentCycle(45); });
  EXPECT_EQ(2, agent->fallState);
  EXPECT_EQ(started, agent->sequenceStartCycle);
}

TEST_F(AgentLoopTest, IdleMotionPlayerAtTheFirstPositionResetsTheBehaviour) {
  link();
  printedBy([this] { agentCycle(41); });
  pushPending();
  printedBy([this] { agentCycle(500); });  // the last motion step, at 0, is not below 0
  EXPECT_TRUE(pending());
  printedBy([this] { agentCycle(501); });
  EXPECT_FALSE(pending());

  pushPending();
  agent->myPos = VecPosition(0.06, 0);
  printedBy([this] { agentCycle(502); });
  EXPECT_TRUE(pending());
}

TEST_F(AgentLoopTest, RunningKickEndsThePass) {
  link();
  pushPending();
  agent->slowKick = 1;
  Frames frames;
  EXPECT_EQ("kickR slow\n", printedBy([&] { frames = agentCycle(40); }));
  EXPECT_EQ(Frames{kFill}, frames);  // no position message
  agent->slowKick = 2;
  EXPECT_EQ("kickL slow\n", printedBy([&] { agentCycle(41); }));
  EXPECT_TRUE(pending());  // no action ran
}

TEST_F(AgentLoopTest, ActionRunsOnlyWhileUpright) {
  link();
  pushPending();
  EXPECT_EQ("0\ndest to ball: 5 accuracy+0.2: 0.6\ngoBehindBall calling goToPos\n",
            printedBy([this] { agentCycle(41); }));
  agent->fallState = 1;
  agent->sequenceIdle = false;
  agent->sequenceStartCycle = 42;
  EXPECT_EQ("", printedBy([this] { agentCycle(43); }));
  EXPECT_TRUE(pending());
}

// A field player in play looks down at a ball within 0.8 m, so that the camera
// sees it at the feet, kicking too; the goalkeeper, and everybody out of play,
// keeps the head level.
TEST_F(AgentLoopTest, LooksDownAtANearBallInPlay) {
  const struct {
    int unum;
    const char* playMode;
    double ballAhead;  // metres
    int slowKick;
    double pitch;  // degrees
  } cases[] = {
      {6, "PlayOn", 0.2, 0, BasicAgent::kHeadPitch}, {3, "PlayOn", 0.79, 0, BasicAgent::kHeadPitch},
      {6, "PlayOn", 0.81, 0, 0},                     {6, "PlayOn", 0.2, 2, BasicAgent::kHeadPitch},
      {1, "PlayOn", 0.2, 0, 0},                      {6, "KickOff_Left", 0.2, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.unum << " " << c.playMode << " " << c.ballAhead << " " << c.slowKick);
    agent->unum = c.unum;
    agent->slowKick = c.slowKick;
    world->playMode = c.playMode;
    agent->myPos = VecPosition(1, 1);
    world->ballPos = VecPosition(1 + c.ballAhead, 1);
    agent->lookDownNearBall();
    EXPECT_EQ(c.pitch, agent->headPitchTarget);
  }
}

TEST_F(AgentLoopTest, PositionMessageEveryTwentyCyclesAlsoWhileLying) {
  link();
  agent->myPos = VecPosition(-6.15, -0.5);
  EXPECT_EQ(Frames{filled("(say P,2,-6.15,-0.5)")}, agentCycle(40)) << "said by the motion step";
  EXPECT_EQ(Frames{kFill}, agentCycle(41));
  agent->fallState = 1;
  agent->sequenceIdle = false;
  agent->sequenceStartCycle = 59;
  agent->myPos = VecPosition(-6.15 - 1.0 / 3, -0.5 + 1e-7);
  EXPECT_EQ(Frames{filled("(say P,2,-6.48333,-0.5)")}, agentCycle(60));
}

TEST_F(AgentLoopTest, SendMyInfoSaysAFreshBallOnly) {
  link();
  world->cycle = 50;
  world->ballPos = VecPosition(1.5, -2, 0);
  world->vision.ball.cycle = 49;
  EXPECT_EQ(Frames{filled("(say (o 1.5:-2:0))")}, sentBy([this] { agent->sendMyInfo(); }));
  world->vision.ball.cycle = 48;
  EXPECT_EQ(Frames{}, sentBy([this] { agent->sendMyInfo(); }));
}

}  // namespace
