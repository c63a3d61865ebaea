#ifndef VELMARK_GAME_GAMESUMMARY_H
#define VELMARK_GAME_GAMESUMMARY_H

#include <ostream>
#include <string>
#include <vector>

#include "field/SvgPicture.h"
#include "game/MatchRecord.h"

/// The first player whose torso came within GameSummary::kReach of the ball.
struct BallReach {
  int unum = -1;       // -1 when nobody did
  double seconds = 0;  // game seconds after `from`
};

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
  /// Who reached the ball first between `from` and `to`, and when: a player
  /// alone at a ball far ahead shows how fast it gets there.
  static BallReach firstReach(const MatchRecord& record, double from, double to);

  static constexpr double kReach = 0.3;  // metres on the ground, torso centre to ball centre
};

#endif
