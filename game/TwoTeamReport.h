#ifndef VELMARK_GAME_TWOTEAMREPORT_H
#define VELMARK_GAME_TWOTEAMREPORT_H

#include <ostream>
#include <string>

#include "game/GameResult.h"

class RealGame;

/// The summary of a game of two teams: which team played on which side, the
/// score with the goals' times, each team's players, the players that ended
/// during the game; the picture of both teams and each team's ground truth.
class TwoTeamReport {
 public:
  /// Prints the summary to `out`, saves the picture to `svg` and the ground
  /// truth to `truth` (the right team's beside it, "-right" before ".csv"),
  /// and returns the game's result. `playersEnded` as RealGame::playersEnded
  /// gave it before the game was stopped.
  static GameResult report(RealGame& game, const std::string& playersEnded, const std::string& svg,
                           const std::string& truth, std::ostream& out);
  /// "X-right.csv" for "X.csv", "X-right" for "X".
  static std::string rightTruthPath(const std::string& truth);
};

#endif
