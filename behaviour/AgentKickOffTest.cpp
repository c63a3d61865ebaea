/*
 * Plays through the hold-off that keeps a player away from the ball after a kick-off: what begins
 * it, what the held player does meanwhile and what ends it. The tests set the world by hand and
 * read the outcome from the agent's flags and its action stack. KickOffTest starts a real kick in
 * SetUp and steps it cycle by cycle, because checkKickOffTouch answers by how far the kick has
 * come. KickOffEndTest needs no kick and sets the previous and the current play mode directly.
 */
#include <functional>
#include <string>

#include "behaviour/BehaviourTestFixture.h"

namespace {

// Player 6 at its kick-off, the ball 0.15 m ahead; its kick-off kick starts
// at cycle 200.
class KickOffTest : public BehaviourTest {
 protected:
  void SetUp() override {
    BehaviourTest::SetUp();
    startKickOff();
  }
  void startKickOff() {
    agent->unum = 6;
    agent->accelerometer = VecPosition(0, 0, 9.81);
    world->teamSide = "left";
    world->playMode = "KickOff_Left";
    world->gameTime = 0.5;
    world->cycle = 200;
    place(-0.15, 0.05, 0);
    ballAt(0, 0);
    // Cycle, play mode and positions must be in place before this call, which begins the kick and
    // so fixes its start at 200. The swing flag then clears in cycle 300, the first one beyond 200
    // + 99.
    agent->updateState();
  }
  /// Runs the kick up to `cycle`, where the play mode becomes `playMode`.
  std::string kickUntil(int cycle, const char* playMode) {
    // The touch check goes before the kick step, so that a kick it stops loads no further file in
    // that cycle. kickR() is left out once slowKick is 0, because on an idle sequence it would
    // start a new kick.
    for (world->cycle = 201; world->cycle < cycle; ++world->cycle) {
      agent->checkKickOffTouch();
      if (agent->slowKick != 0) agent->kickR();
    }
    world->playMode = playMode;
    return printedBy([this] {
      agent->checkKickOffTouch();
      if (agent->slowKick != 0) agent->kickR();
    });
  }
  /// The ball touched by the lifted foot, then the decision at cycle 330.
  void holdAfterTouch() {
    // Before the swing the kick is dropped, and the hold starts with no limit in cycles and with
    // the ball's place (0, 0) as its reference.
    kickUntil(270, "PlayOn");
    world->cycle = 330;
    world->gameTime = 3.1;
  }
  States decide() {
    agent->whoseBall();
    agent->updateState();
    return stack();
  }
};

TEST_F(KickOffTest, TheKickOffKickIsNoted) {
  EXPECT_EQ(1, agent->slowKick);
  EXPECT_TRUE(agent->kickingOff);
  EXPECT_EQ(200, agent->kickOffCycle);
}

TEST_F(KickOffTest, ATouchDuringTheKickOffKickHoldsTheTakerOffAndStopsAKickNotYetSwinging) {
  struct Case {
    int cycle;
    const char* playMode;
    bool stops;
    bool holds;
  };
  const Case cases[] = {
      {270, "KickOff_Left", false, false},  // not touched yet
      {270, "PlayOn", true, true},          // touched while the foot was lifted
      {302, "PlayOn", false, true},         // touched by the swing itself
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cycle);
    SCOPED_TRACE(c.playMode);
    agent->restoreState();
    startKickOff();
    std::string printed = kickUntil(c.cycle, c.playMode);
    EXPECT_EQ(c.stops ? 0 : 1, agent->slowKick);
    EXPECT_EQ(c.holds, agent->holdingOff);
    EXPECT_EQ(c.stops, printed == "kick-off kick touched the ball before its swing: stopped\n") << printed;
  }
}

TEST_F(KickOffTest, APlayOnAfterAKickThatMissedTheBallHoldsNobodyOff) {
  // The kick runs out in cycle 322; one cycle later checkKickOffTouch finds slowKick at 0 and
  // clears kickingOff, so the play-on that follows is no longer taken for a touch.
  kickUntil(330, "KickOff_Left");
  ASSERT_EQ(0, agent->slowKick);
  world->cycle = 331;
  agent->checkKickOffTouch();
  world->playMode = "PlayOn";  // the referee's drop ball
  world->gameTime = 40;
  world->vision.ball.cycle = 300;  // seen on its way below the camera
  // The ball is 0.15 m ahead and 0.05 m to the side, just within the window of ballBeforeAFoot,
  // and the player is left of the ball's line, which selects the right foot.
  States decided = decide();
  // The ball lies before its right foot: it shoots, neither held off nor stepping back.
  EXPECT_EQ(1, agent->slowKick);
  EXPECT_NE(States{backward_state}, decided);
  EXPECT_FALSE(agent->holdingOff);
}

TEST_F(KickOffTest, TheTakerStepsBackFromTheBallInsteadOfApproachingIt) {
  holdAfterTouch();
  // The ball is 0.16 m away at a bearing of about -18 degrees, so stepBackFromBallAhead applies
  // before any walk to the support point.
  EXPECT_EQ(States{backward_state}, decide());
  EXPECT_TRUE(agent->holdingOff);
}

// Far enough from the ball, or with the ball behind it (a step back would
// touch it), the taker walks on to where a teammate's kick will send the ball.
TEST_F(KickOffTest, MeanwhileTheTakerWalksAheadOfTheBallBesideItsLine) {
  struct Case {
    const char* what;
    VecPosition me;
    VecPosition ball;
    VecPosition support;
  };
  // The support point is 3 m ahead of the ball and 1.5 m to its right, cut off at x = 7.5 and y =
  // -5: from a ball at (6.5, -4.5) it would be (9.5, -6) and becomes (7.5, -5). In that case the
  // ball is 0.707 m away, barely beyond the 0.7 m at which the player would step back.
  const Case cases[] = {
      {"0.8 m behind the ball", {-0.8, 0.05}, {0, 0}, {3, -1.5}},
      {"the ball behind it", {0.3, 0.05}, {0, 0}, {3, -1.5}},
      {"the ball far ahead", {0.5, -0.5}, {3.8, -0.13}, {6.8, -1.63}},
      {"near the goal and the side line", {6, -4}, {6.5, -4.5}, {7.5, -5}},
  };
  holdAfterTouch();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    clearStack();
    place(c.me.x, c.me.y, 0);
    ballAt(c.ball.x, c.ball.y);
    agent->holdBallPos = c.ball;  // not moved since the touch
    printedBy([this] { decide(); });
    EXPECT_EQ(States{goToPos_state}, stack());
    EXPECT_FALSE(agent->walkDestFollowsBall);
    EXPECT_NEAR(c.support.x, agent->walkDest().x, 1e-9);
    EXPECT_NEAR(c.support.y, agent->walkDest().y, 1e-9);
    EXPECT_EQ(Agent::kFarAccuracy, agent->walkdestAccuracy);
    EXPECT_TRUE(agent->holdingOff);
  }
}

TEST_F(KickOffTest, TheTakerPlaysAgainOnceAnotherPlayerWasAtTheBall) {
  struct Case {
    const char* what;
    std::function<void(WorldModel*)> event;
    bool released;
  };
  // At cycle 330 a sighting counts from cycle 326 on, so 329 is recent and 320 is not. A release
  // in play-on needs both signs: the ball more than 0.15 m from its old place (here 0.2 m) and a
  // player within 0.2 m of it, as the teammate at 0.11 m and the opponent at 0.14 m are.
  const Case cases[] = {
      {"nothing", [](WorldModel*) {}, false},
      {"teammate seen at the ball, which moved",
       [](WorldModel* w) {
         w->players[3].info = {0.5, 0, 0, 329, true, VecPosition(0.1, 0.05)};
         w->ballPos = VecPosition(0.2, 0);
       },
       true},
      {"teammate seen at the ball, which did not move",
       [](WorldModel* w) { w->players[4].info = {0.5, 0, 0, 329, true, VecPosition(0.1, 0.05)}; }, false},
      {"teammate seen at the ball long ago",
       [](WorldModel* w) {
         w->players[4].info = {0.5, 0, 0, 320, true, VecPosition(0.1, 0.05)};
         w->ballPos = VecPosition(0.2, 0);
       },
       false},
      {"the ball moved with nobody at it", [](WorldModel* w) { w->ballPos = VecPosition(0.6, 0); }, false},
      {"opponent seen at the ball, which moved",
       [](WorldModel* w) {
         w->players[8].info = {0.5, 0, 0, 330, true, VecPosition(0.3, -0.1)};
         w->ballPos = VecPosition(0.2, 0);
       },
       true},
      {"teammate reports the ball close by",
       [](WorldModel* w) {
         w->ballByMate[4] = {0.45, 0, 0, 329, true, VecPosition(0.2, 0)};
         w->ballPos = VecPosition(0.2, 0);
       },
       false},
      {"the referee's free kick", [](WorldModel* w) { w->playMode = "free_kick_right"; }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // New singletons for each case, or a player record written by one case would still count as a
    // recent sighting in the next. The fixture's pointers must be fetched again, and the kick-off
    // of SetUp repeated on the new objects.
    Agent::freeSingleton();
    WorldModel::freeSingleton();
    agent = Agent::getSingleton();
    world = WorldModel::getSingleton();
    startKickOff();
    holdAfterTouch();
    // The event comes after the touch, because the hold takes the ball's place at that moment as
    // its reference; a ball moved earlier would not count as moved.
    c.event(world);
    printedBy([this] { decide(); });
    EXPECT_EQ(!c.released, agent->holdingOff);
    if (c.released) {
      EXPECT_NE(States{backward_state}, stack());
    }
  }
}

// Player 6 at the centre spot when a kick-off turns into play-on at cycle
// 1000.
class KickOffEndTest : public BehaviourTest {
 protected:
  void SetUp() override {
    BehaviourTest::SetUp();
    agent->unum = 6;
    world->teamSide = "left";
    world->cycle = 1000;
    world->gameTime = 320;
    // This is 0.21 m from the ball, within the 0.4 m that count as a possible touch.
    place(-0.15, 0.05, 0);
    ballAt(0.05, 0);
  }
  void endKickOff(const char* from, const char* to) {
    agent->lastPlayMode = from;
    world->playMode = to;
    agent->checkKickOffEndTouch();
  }
};

TEST_F(KickOffEndTest, APlayerAtTheBallWhenAKickOffEndsHoldsOff) {
  struct Case {
    const char* what;
    const char* side;
    const char* from;
    const char* to;
    VecPosition me;
    int mateSeenCycle;  // teammate 5 at (0.1, 0.05), 0 never seen
    bool holds;
    bool kickingOff = false;
  };
  // The teammate's place is 0.07 m from the ball, nearer than the player's 0.21 m, but it counts
  // only if seen in cycle 996 or later: 999 does, 900 does not.
  const Case cases[] = {
      {"at the ball", "left", "KickOff_Right", "PlayOn", {-0.15, 0.05}, 0, true},
      {"playing from the right", "right", "KickOff_Left", "PlayOn", {-0.15, 0.05}, 0, true},
      {"0.45 m from the ball", "left", "KickOff_Right", "PlayOn", {-0.4, 0}, 0, false},
      {"a teammate seen nearer", "left", "KickOff_Right", "PlayOn", {-0.15, 0.05}, 999, false},
      {"a teammate nearer seen long ago", "left", "KickOff_Right", "PlayOn", {-0.15, 0.05}, 900, true},
      {"our kick-off ended by the referee", "left", "KickOff_Left", "PlayOn", {-0.15, 0.05}, 0,
       false},
      {"the ball put against a foot after our goal", "left", "Goal_Left", "PlayOn", {-0.15, 0.05},
       0, true},
      {"our kick-off kick touched it", "left", "KickOff_Left", "PlayOn", {-0.15, 0.05}, 0, false,
       true},
      {"a free kick ends", "left", "free_kick_left", "PlayOn", {-0.15, 0.05}, 0, false},
      {"the kick-off goes on", "left", "KickOff_Right", "KickOff_Right", {-0.15, 0.05}, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // checkKickOffEndTouch sets the flag but does not clear it, so a hold from the case before
    // would show up here.
    agent->holdingOff = false;
    agent->kickingOff = c.kickingOff;
    world->teamSide = c.side;
    place(c.me.x, c.me.y, 0);
    world->players[4].info = {0.5, 0, 0, c.mateSeenCycle, true, VecPosition(0.1, 0.05)};
    endKickOff(c.from, c.to);
    EXPECT_EQ(c.holds, agent->holdingOff);
  }
}

TEST_F(KickOffEndTest, TheHoldEndsAfterTwentySecondsWithNobodyElseAtTheBall) {
  endKickOff("KickOff_Right", "PlayOn");
  ASSERT_TRUE(agent->holdingOff);
  // With the old mode left in place, another checkKickOffEndTouch would begin a new hold and move
  // its end.
  agent->lastPlayMode = "PlayOn";
  // The hold began at 1000 and lasts up to and including cycle 2000; 2001 is the first cycle
  // beyond it.
  world->cycle = 2000;
  EXPECT_EQ(States{backward_state}, (agent->updateState(), stack()));
  // Without this the step back pushed at 2000 could still be on the stack when it is checked
  // again.
  clearStack();
  world->cycle = 2001;
  agent->updateState();
  EXPECT_FALSE(agent->holdingOff);
  EXPECT_NE(States{backward_state}, stack());
}

}  // namespace
