#ifndef VELMARK_GAME_BATCHSUMMARY_H
#define VELMARK_GAME_BATCHSUMMARY_H

#include <ostream>
#include <vector>

#include "game/GameResult.h"

/// The sums of a batch of two-team games, from the left team's side: games
/// that failed or were cut short (an error) count apart.
struct BatchSummary {
  int games = 0;  // played
  int failed = 0;
  int wins = 0, draws = 0, losses = 0;
  double meanDifference = 0;  // goals for minus against, per game
  double standardError = 0;   // of that mean; 0 below two games
  int goalsFor = 0, goalsAgainst = 0;
  double leftFallsPerPlayerMinute = 0, rightFallsPerPlayerMinute = 0;

  static BatchSummary of(const std::vector<GameResult>& results);
  /// The sample standard deviation of `values` over the square root of their count; 0 below two.
  static double standardErrorOf(const std::vector<double>& values);
  /// One line per game, then the sums.
  static void print(const std::vector<GameResult>& results, std::ostream& out);
  /// "game 3 of 10: 2 : 1; so far W 2 D 0 L 1, goals 5 : 3".
  static void printProgress(const GameResult& result, int total, const std::vector<GameResult>& sofar,
                            std::ostream& out);
};

#endif
