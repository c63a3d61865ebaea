#ifndef VELMARK_GAME_KICKOFFBALL_H
#define VELMARK_GAME_KICKOFFBALL_H

#include "geometry/VecPosition.h"

class MatchRecord;

/// Where the kick-off sent the ball: the first place it came to rest after it
/// had left the spot it lay on at the kick-off. Comparing this between servers
/// shows whether the kick-off play (modes, timing, the kick) is the same.
struct KickOffBall {
  /// The ball has gone this far from its kick-off spot, metres: it was played.
  static constexpr double kPlayed = 0.3;
  /// At rest: it moved less than kStill metres in kStillSeconds.
  static constexpr double kStill = 0.02;
  static constexpr double kStillSeconds = 0.5;

  /// From the ball's path in `record` after game time `kickOff`; `found` false
  /// when the ball was never played or never came to rest.
  static KickOffBall of(const MatchRecord& record, double kickOff);

  bool found = false;
  VecPosition rest;
  double seconds = 0;  // after the kick-off
};

#endif
