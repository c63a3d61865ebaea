#include "world/PlayerMap.h"

#include <cmath>

namespace {

double groundDistance(const VecPosition& a, const VecPosition& b) { return std::hypot(a.x - b.x, a.y - b.y); }

}  // namespace

bool PlayerMap::freshOpponent(const PlayerSighting& s) const {
  // A place never written holds unum 0 and cycle 0.
  return s.isOpponent == 1 && s.unum != 0 && s.info.cycle <= cycle_ && cycle_ - s.info.cycle <= maxAgeCycles_;
}

const PlayerSighting* PlayerMap::nearestOpponent(const VecPosition& point) const {
  const PlayerSighting* nearest = nullptr;
  double best = 0;
  for (const PlayerSighting& s : players_) {
    if (!freshOpponent(s)) continue;
    double d = groundDistance(s.info.pos, point);
    if (nearest == nullptr || d < best) {
      nearest = &s;
      best = d;
    }
  }
  return nearest;
}

bool PlayerMap::opponentInCorridor(const VecPosition& from, const VecPosition& to, double halfWidth) const {
  for (const PlayerSighting& s : players_) {
    if (freshOpponent(s) && distanceToSegment(s.info.pos, from, to) <= halfWidth) return true;
  }
  return false;
}

int PlayerMap::opponentsWithin(const VecPosition& point, double reach) const {
  int count = 0;
  for (const PlayerSighting& s : players_) {
    if (freshOpponent(s) && groundDistance(s.info.pos, point) <= reach) ++count;
  }
  return count;
}

double PlayerMap::distanceToSegment(const VecPosition& p, const VecPosition& a, const VecPosition& b) {
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double length2 = dx * dx + dy * dy;
  double t = length2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / length2 : 0;
  t = t < 0 ? 0 : (t > 1 ? 1 : t);
  return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}
