#ifndef VELMARK_GAME_GAMESUMMARY_H
#define VELMARK_GAME_GAMESUMMARY_H

#include <ostream>
#include <string>
#include <vector>

#include "field/SvgPicture.h"
#include "game/MatchRecord.h"

/// The table printed after a game on the real server, from the monitor's
/// ground truth: one line per player, the score, the ball's path.
class GameSummary {
 public:
  /// Figures between game times `from` (the kick-off) and `to`; `ends` gives
  /// how each player ended ("exit 0", "killed" or "" while running) by number.
  static void print(const MatchRecord& record, double from, double to, int scoreLeft,
                    int scoreRight, const std::vector<std::string>& ends, std::ostream& out);
  /// The header line and one line per player of `record`, as print() writes them.
  static void printPlayers(const MatchRecord& record, double from, double to,
                           const std::vector<std::string>& ends, std::ostream& out);
  /// The tracks and the ball's path between `from` and `to`, for the picture.
  static std::vector<SvgTrack> tracks(const MatchRecord& record, double from, double to);
  static std::vector<VecPosition> ballPath(const MatchRecord& record, double from, double to);
  /// The ball's path, "ball: rolled ..." or "ball: not seen".
  static void printBall(const MatchRecord& record, double from, double to, std::ostream& out);
  /// Metres the ball rolled between `from` and `to`, sampled as the walks are.
  static double ballTravel(const MatchRecord& record, double from, double to);
};

#endif
