/*
 * Checks that a game result survives the trip through JSON, that other text is refused with a
 * reason, and that goals are picked from the play modes.
 */
#include "game/GameResult.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(GameResult, ReadsBackWhatItWrites) {
  GameResult r;
  r.game = 7;
  r.seconds = 180.02;
  r.leftKickedOff = false;
  r.left.name = "Karvenlo";
  r.left.what = "this build";
  r.left.goals = 2;
  r.left.playerMinutes = 18;
  PlayerResult p;
  p.unum = 4;
  p.figures.walked = 12.5;
  p.figures.falls = 3;
  p.figures.reports = 90;
  p.figures.downAtEnd = true;
  p.ended = "killed";
  r.left.players.push_back(p);
  r.right.name = "Karvenlo-3dc779d";
  r.goals = {{30.5, true}, {99, false}};
  r.playersEnded = "left 4 killed";
  r.logs = "logs/game-7";
  r.error = "the server ended";

  GameResult back;
  std::string error;
  ASSERT_TRUE(GameResult::fromJson(r.toJson(), back, error)) << error;
  // Comparing the two texts covers every field toJson() writes, including those not set above.
  EXPECT_EQ(r.toJson(), back.toJson());
  EXPECT_EQ(3, back.left.falls());
  EXPECT_EQ("killed", back.left.players[0].ended);
  EXPECT_FALSE(back.goals[1].left);
  EXPECT_FALSE(back.leftKickedOff);
}

TEST(GameResult, RefusesTextThatIsNotAGame) {
  // In turn: nothing to parse, an array, an object without the other keys, a wrong type under the
  // first key read, and no JSON at all.
  const char* texts[] = {"", "[]", "{\"game\": 1}", "{\"game\": \"one\"}", "not json"};
  for (const char* text : texts) {
    GameResult r;
    std::string error;
    EXPECT_FALSE(GameResult::fromJson(text, r, error)) << text;
    EXPECT_FALSE(error.empty());
  }
}

TEST(GameResult, GoalsComeFromThePlayModesAfterTheKickOff) {
  MatchRecord record;
  record.playModes = {{5, "Goal_Left"}, {10, "KickOff_Left"}, {40, "Goal_Left"}, {41, "KickOff_Right"},
                      {70.5, "Goal_Right"}, {200, "Goal_Right"}};
  // The goals at 5 and 200 fall outside the window, and the kick-off modes are no goals; 40 and
  // 70.5 become 30 and 60.5.
  std::vector<Goal> goals = GameResult::goalsOf(record, 10, 190);
  ASSERT_EQ(2u, goals.size());
  EXPECT_DOUBLE_EQ(30, goals[0].time);
  EXPECT_TRUE(goals[0].left);
  EXPECT_DOUBLE_EQ(60.5, goals[1].time);
  EXPECT_FALSE(goals[1].left);
}

}  // namespace
