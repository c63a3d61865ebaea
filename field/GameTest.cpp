/*
 * Drives the game cycle by cycle and checks the mode around its timed changes, often one step
 * before and on the step itself, which pins the counters exactly. The tests cover the automatic
 * start, a scripted mode and a goal, and each builds its own game, so no state passes between
 * them.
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
  // The ready count goes 4, 0, 4, one short of the five cycles needed.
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
  // Adding 0.02 fifty times gathers rounding error, hence the tolerance.
  EXPECT_NEAR(1.0, game.time(), 1e-9);
}

TEST(Game, ScriptedPlayModeEndsTheAutomaticFlow) {
  Game game(0);
  game.setPlayMode("Goal_Left");
  EXPECT_TRUE(game.beamAllowed());
  // A scripted goal mode sets no pause, so no kick-off follows even with a wait of 0.
  for (int i = 0; i < 100; ++i) game.step(true);
  EXPECT_EQ("Goal_Left", game.playMode());
  game.setPlayMode("corner_kick_right");
  EXPECT_FALSE(game.beamAllowed());
  EXPECT_TRUE(Game::known("free_kick_left"));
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
  // Takes the pause from 150 down to 1; the next step ends it.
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

}  // namespace
