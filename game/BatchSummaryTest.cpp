/*
 * Checks the batch arithmetic against sums worked out by hand, then the exact wording of the
 * printed table. A small builder makes finished games from a score and the falls on each side, and
 * the tests alter single fields where they need a failed or shortened game. Expected rates and
 * errors are written as the calculation behind them where that is clearer than a decimal.
 */
#include "game/BatchSummary.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

// A game built here counts as played: it has seconds and no error. One player per side carries all
// the falls; push_back copies `p`, so it can be changed and used again for the right.
GameResult game(int number, int left, int right, int leftFalls = 0, int rightFalls = 0) {
  GameResult r;
  r.game = number;
  r.seconds = 180;
  r.left.goals = left;
  r.right.goals = right;
  PlayerResult p;
  p.figures.falls = leftFalls;
  r.left.players.push_back(p);
  p.figures.falls = rightFalls;
  r.right.players.push_back(p);
  r.left.playerMinutes = r.right.playerMinutes = 18;  // six players, three minutes
  r.logs = "logs/game-" + std::to_string(number);
  return r;
}

// In the last case the mean is 5 and the squares sum to 32, so the result is sqrt(32/7) over
// sqrt(8), about 0.756. Dividing by 8 instead of 7 would fail here.
TEST(BatchSummary, StandardErrorIsTheSampleDeviationOverTheRootOfTheCount) {
  const struct {
    std::vector<double> values;
    double expected;
  } cases[] = {
      {{}, 0},
      {{3}, 0},
      {{1, 1, 1}, 0},
      {{0, 2}, 1},                     // deviation sqrt(2), over sqrt(2)
      {{1, -1, 1, -1}, 0.5773502692},  // deviation sqrt(4/3), over 2
      {{2, 4, 4, 4, 5, 5, 7, 9}, 0.7559289460},
  };
  for (const auto& c : cases) EXPECT_NEAR(c.expected, BatchSummary::standardErrorOf(c.values), 1e-9);
}

TEST(BatchSummary, CountsWinsDrawsLossesAndGoalsFromTheLeftTeamsSide) {
  GameResult failed;
  failed.game = 5;
  failed.error = "gave up waiting for player 3 to register";
  // Has seconds of play as well as an error, so it shows that the error alone excludes a game.
  // Counted, it would make a third win and add nine falls to each side.
  GameResult cutShort = game(6, 4, 0, 9, 9);
  cutShort.seconds = 40;
  cutShort.error = "interrupted after 40 s of play";
  std::vector<GameResult> results = {game(1, 2, 0, 3, 1), game(2, 1, 1), game(3, 0, 3, 0, 5), game(4, 1, 0), failed,
                                     cutShort};
  BatchSummary s = BatchSummary::of(results);
  EXPECT_EQ(4, s.games);
  EXPECT_EQ(2, s.failed);
  EXPECT_EQ(2, s.wins);
  EXPECT_EQ(1, s.draws);
  EXPECT_EQ(1, s.losses);
  EXPECT_EQ(4, s.goalsFor);
  EXPECT_EQ(4, s.goalsAgainst);
  EXPECT_DOUBLE_EQ(0, s.meanDifference);
  // The goal differences of the four games that count, in order.
  EXPECT_NEAR(BatchSummary::standardErrorOf({2, 0, -3, 1}), s.standardError, 1e-12);
  // Four games of 18 player-minutes make 72; the left fell 3 times, the right 1 + 5.
  EXPECT_DOUBLE_EQ(3.0 / 72, s.leftFallsPerPlayerMinute);
  EXPECT_DOUBLE_EQ(6.0 / 72, s.rightFallsPerPlayerMinute);
}

TEST(BatchSummary, PrintsEveryGameAndWhereItsFilesAre) {
  std::vector<GameResult> results = {game(1, 2, 1), game(2, 0, 0)};
  // 12.5 is a tie and prints as 12, the even neighbour.
  results[0].goals = {{12.5, true}, {70, false}, {150.2, true}};
  results[1].playersEnded = "right 5 killed";
  std::ostringstream out;
  BatchSummary::print(results, out);
  std::string text = out.str();
  EXPECT_NE(std::string::npos, text.find("   1  2 : 1  left           0       0 12s L, 70s R, 150s L\n")) << text;
  EXPECT_NE(std::string::npos, text.find("ended during the game: right 5 killed")) << text;
  EXPECT_NE(std::string::npos, text.find("2 games (0 more failed or cut short): left won 1, drew 1, lost 0; goals 2 : 1\n"))
      << text;
  // The differences are 1 and 0: their mean is 0.5, their deviation sqrt(0.5), and over sqrt(2)
  // that is 0.5 again.
  EXPECT_NE(std::string::npos, text.find("goal difference per game (left - right): +0.50, standard error 0.50\n"))
      << text;
  // The line break right after the folder shows that an empty truth or picture path adds nothing.
  EXPECT_NE(std::string::npos, text.find("  game 2: logs/game-2\n")) << text;
}

}  // namespace
