#include <functional>
#include <string>

#include "behaviour/BehaviourTestFixture.h"

namespace {

// Player 6 has kicked off at cycle 200 and the ball lies just ahead of it in
// play-on: the referee would punish its next touch.
class KickOffTest : public BehaviourTest {
 protected:
  void SetUp() override {
    BehaviourTest::SetUp();
    kickOff();
  }
  void kickOff() {
    agent->unum = 6;
    agent->accelerometer = VecPosition(0, 0, 9.81);
    world->teamSide = "left";
    world->playMode = "KickOff_Left";
    world->gameTime = 0.5;
    world->cycle = 200;
    place(-0.15, 0.05, 0);
    ballAt(0, 0);
    agent->updateState();
    agent->restoreState();  // the kick's run is not what is looked at here
    world->cycle = 330;
    world->gameTime = 3.1;
    world->playMode = "PlayOn";
  }
  States decide() {
    agent->whoseBall();
    agent->updateState();
    return stack();
  }
};

TEST_F(KickOffTest, TheKickOffKickMarksTheTaker) {
  EXPECT_TRUE(agent->kickOffTaken);
  EXPECT_EQ(200, agent->kickOffCycle);
}

TEST_F(KickOffTest, TheTakerStepsBackFromTheBallInsteadOfApproachingIt) {
  EXPECT_EQ(States{backward_state}, decide());
  clearStack();
  place(-0.8, 0.05, 0);  // far enough
  EXPECT_EQ(States{}, decide());
  place(0.3, 0.05, 0);  // the ball behind it: a step back would touch it
  EXPECT_EQ(States{}, decide());
  EXPECT_TRUE(agent->kickOffTaken);
}

TEST_F(KickOffTest, TheTakerPlaysAgainOnceAnotherPlayerWasAtTheBall) {
  struct Case {
    const char* what;
    std::function<void(WorldModel*)> event;
    bool released;
  };
  const Case cases[] = {
      {"nothing", [](WorldModel*) {}, false},
      {"teammate seen at the ball",
       [](WorldModel* w) { w->players[4].info = {0.5, 0, 0, 329, true, VecPosition(0.1, 0.2)}; }, true},
      {"teammate seen at the ball long ago",
       [](WorldModel* w) { w->players[4].info = {0.5, 0, 0, 320, true, VecPosition(0.1, 0.2)}; }, false},
      {"teammate seen away from the ball",
       [](WorldModel* w) { w->players[4].info = {0.5, 0, 0, 329, true, VecPosition(0.2, 0.3)}; }, false},
      {"opponent seen at the ball",
       [](WorldModel* w) { w->players[8].info = {0.5, 0, 0, 330, true, VecPosition(0.2, -0.1)}; }, true},
      {"teammate reports the ball at its feet",
       [](WorldModel* w) { w->ballByMate[4] = {0.55, 0, 0, 300, true, VecPosition(0, 0)}; }, true},
      {"teammate report from before the kick-off",
       [](WorldModel* w) { w->ballByMate[4] = {0.55, 0, 0, 150, true, VecPosition(0, 0)}; }, false},
      {"own ball report",
       [](WorldModel* w) { w->ballByMate[5] = {0.5, 0, 0, 329, true, VecPosition(0, 0)}; }, false},
      {"the referee's free kick", [](WorldModel* w) { w->playMode = "free_kick_right"; }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Agent::freeSingleton();
    WorldModel::freeSingleton();
    agent = Agent::getSingleton();
    world = WorldModel::getSingleton();
    kickOff();
    c.event(world);
    printedBy([this] { decide(); });
    EXPECT_EQ(!c.released, agent->kickOffTaken);
    if (c.released) {
      EXPECT_NE(States{backward_state}, stack());
    }
  }
}

TEST_F(KickOffTest, AKickOffKickThatMissedTheBallMayBeTakenAgain) {
  world->playMode = "KickOff_Left";
  EXPECT_FALSE(agent->holdOffAfterKickOff());
  EXPECT_TRUE(agent->kickOffTaken);
}

}  // namespace

namespace {

// The kick-off kick, started at cycle 200, when the play mode says the ball
// was touched.
TEST_F(KickOffTest, TheKickOffKickStopsWhenTheBallWasTouchedBeforeItsSwing) {
  struct Case {
    const char* playMode;
    int cycle;
    bool kickOff;
    bool stops;
  };
  const Case cases[] = {
      {"KickOff_Left", 270, true, false},   // not touched yet
      {"PlayOn", 270, true, true},          // touched while the foot was lifted
      {"PlayOn", 302, true, false},         // touched by the swing itself
      {"PlayOn", 270, false, false},        // a kick in play
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.playMode);
    SCOPED_TRACE(c.cycle);
    agent->restoreState();
    agent->kickOffTaken = c.kickOff;
    world->cycle = 200;
    agent->kickR();
    for (world->cycle = 201; world->cycle <= c.cycle; ++world->cycle) agent->kickR();
    world->playMode = c.playMode;
    std::string printed = printedBy([this] { agent->stopKickOffKickTouchedEarly(); });
    EXPECT_EQ(c.stops ? 0 : 1, agent->slowKick);
    EXPECT_EQ(c.stops, agent->sequenceIdle);
    EXPECT_EQ(c.stops ? "kick-off kick touched the ball before its swing: stopped\n" : "", printed);
  }
}

}  // namespace
