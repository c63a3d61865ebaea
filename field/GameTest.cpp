/*
 * Steps a Game cycle by cycle and checks in which step its play mode changes, along with the
 * clock, the score and the beam and ball flags. Where a delay matters, the loop stops one step
 * short, checks the old mode, then takes the last step and checks the new one. Fifty steps move
 * the clock by 1.0 s, so one step is 0.02 s.
 */
#include "field/Game.h"

#include <gtest/gtest.h>

namespace {

TEST(Game, KicksOffWhenEveryoneIsReadyAndTheWaitIsOver) {
  Game game(0.1);  // five cycles
  for (int i = 0; i < 10; ++i) game.step(false);
  EXPECT_EQ("BeforeKickOff", game.playMode());
  for (int i = 0; i < 4; ++i) game.step(true);
  game.step(false);  // a new robot joined: the wait starts again
  // Four ready steps are one short of the five needed; without the restart, the four before the
  // interruption would count too and the kick-off would come here.
  for (int i = 0; i < 4; ++i) game.step(true);
  EXPECT_EQ("BeforeKickOff", game.playMode());
  EXPECT_TRUE(game.beamAllowed());
  EXPECT_DOUBLE_EQ(0, game.time());
  game.step(true);
  EXPECT_EQ("KickOff_Left", game.playMode());
  EXPECT_FALSE(game.beamAllowed());
  for (int i = 0; i < 49; ++i) game.step(true);
  EXPECT_EQ("KickOff_Left", game.playMode());
  game.step(true);
  EXPECT_EQ("PlayOn", game.playMode());
  EXPECT_NEAR(1.0, game.time(), 1e-9);
}

TEST(Game, ScriptedPlayModeEndsTheAutomaticFlow) {
  Game game(0);
  game.setPlayMode("Goal_Left");
  EXPECT_TRUE(game.beamAllowed());
  for (int i = 0; i < 100; ++i) game.step(true);
  EXPECT_EQ("Goal_Left", game.playMode());
  game.setPlayMode("corner_kick_right");
  EXPECT_FALSE(game.beamAllowed());
  EXPECT_TRUE(Game::known("free_kick_left"));
  // Case matters: the mode is spelled "BeforeKickOff".
  EXPECT_FALSE(Game::known("beforekickoff"));
}

TEST(Game, AGoalCountsPausesAndTheOtherTeamKicksOff) {
  Game game(0);
  game.setPlayMode("PlayOn");
  EXPECT_TRUE(game.ballInPlay());
  game.scoreGoal(true);
  EXPECT_EQ("Goal_Left", game.playMode());
  EXPECT_EQ(1, game.scoreLeft());
  EXPECT_EQ(0, game.scoreRight());
  EXPECT_TRUE(game.beamAllowed()) << "the players may beam to their start";
  EXPECT_FALSE(game.ballInPlay());
  // The pause lasts 150 steps, 3 s at 0.02 s each: step 149 still shows the goal, and step 150
  // gives the kick-off to the team that conceded.
  for (int i = 0; i < 149; ++i) game.step(true);
  EXPECT_EQ("Goal_Left", game.playMode());
  game.step(true);
  EXPECT_EQ("KickOff_Right", game.playMode());
  for (int i = 0; i < 50; ++i) game.step(true);
  EXPECT_EQ("PlayOn", game.playMode());
  game.scoreGoal(false);
  EXPECT_EQ("Goal_Right", game.playMode());
  EXPECT_EQ(1, game.scoreRight());
}

TEST(Game, WithATouchableBallAKickOffEndsAtTheFirstTouchOrTheDroppedBall) {
  const struct {
    const char* name;
    int touchAt;  // kick-off cycle of the first touch; 0: none
    int playOnAt;
    bool dropped;
  } cases[] = {{"touched at once", 1, 1, false}, {"touched late", 600, 600, false}, {"never touched", 0, 750, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Game game(0, true);
    game.setPlayMode("KickOff_Left");
    int cycle = 0;
    // The limit ends the loop if the kick-off never does; it lies above 750, the latest end
    // expected here.
    while (game.playMode() == "KickOff_Left" && cycle < 1000) {
      ++cycle;
      // The count is at least 1 here, so a touchAt of 0 matches no step.
      game.step(true, cycle == c.touchAt);
      EXPECT_EQ(c.dropped && cycle == c.playOnAt, game.ballDropped()) << "cycle " << cycle;
    }
    EXPECT_EQ("PlayOn", game.playMode());
    EXPECT_EQ(c.playOnAt, cycle);
    game.step(true);
    EXPECT_FALSE(game.ballDropped()) << "only in the step that dropped it";
  }
}

TEST(Game, TheClockRunsThroughAGoalsPauseAndTheBallGoesBackAfterIt) {
  Game game(0, true);
  EXPECT_TRUE(game.ballOnCentreSpot()) << "before the kick-off";
  game.setPlayMode("PlayOn");
  EXPECT_FALSE(game.ballOnCentreSpot());
  game.scoreGoal(true);
  for (int i = 0; i < 149; ++i) {
    game.step(true);
    ASSERT_FALSE(game.ballOnCentreSpot()) << "the ball stays in the goal during the pause";
  }
  game.step(true);
  EXPECT_EQ("KickOff_Right", game.playMode());
  EXPECT_TRUE(game.ballOnCentreSpot());
  EXPECT_NEAR(3.0, game.time(), 1e-9);
  // One step later the flag is down although the kick-off goes on, so the mode alone does not
  // decide it.
  game.step(true);
  EXPECT_FALSE(game.ballOnCentreSpot());
  EXPECT_EQ("KickOff_Right", game.playMode()) << "nobody touched the ball";
}

}  // namespace
