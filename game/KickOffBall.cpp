/*
 * Finds where the ball first came to rest after the kick-off, by three scans over its samples: to
 * the kick-off, to the first sample kPlayed away from the spot, and from there to the first still
 * stretch.
 */
#include "game/KickOffBall.h"

#include <cmath>

#include "game/MatchRecord.h"

namespace {

double groundDistance(const VecPosition& a, const VecPosition& b) {
  return std::hypot(a.getX() - b.getX(), a.getY() - b.getY());
}

}  // namespace

KickOffBall KickOffBall::of(const MatchRecord& record, double kickOff) {
  KickOffBall result;
  const std::vector<BallSample>& path = record.ball;
  size_t first = 0;
  while (first < path.size() && path[first].time < kickOff) ++first;
  if (first == path.size()) return result;
  const VecPosition spot = path[first].pos;
  size_t played = first;
  while (played < path.size() && groundDistance(path[played].pos, spot) < kPlayed) ++played;
  // The ball rests at sample i when every sample of the next kStillSeconds
  // lies within kStill of it.
  for (size_t i = played; i < path.size(); ++i) {
    size_t j = i + 1;
    while (j < path.size() && path[j].time - path[i].time < kStillSeconds &&
           groundDistance(path[j].pos, path[i].pos) < kStill) {
      ++j;
    }
    // Reaching the end of the path means the still time was not fully seen, so a ball that stops
    // just before the end counts as not found.
    if (j == path.size() || path[j].time - path[i].time < kStillSeconds) continue;
    result.found = true;
    result.rest = path[i].pos;
    result.seconds = path[i].time - kickOff;
    return result;
  }
  return result;
}
