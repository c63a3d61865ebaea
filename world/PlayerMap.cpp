#include "world/PlayerMap.h"

#include <cmath>

namespace {

const int kPlacesPerTeam = 6;

double groundDistance(const VecPosition& a, const VecPosition& b) { return std::hypot(a.x - b.x, a.y - b.y); }

}  // namespace

// The place, not the sighting's own fields, tells team and number: a heard
// report writes only the position, `seen` and the cycle. A place never
// written holds cycle 0, which no sighting has: the clock has moved on
// before the first vision.
bool PlayerMap::fresh(Team team, int place) const {
  const int first = team == kOpponents ? kPlacesPerTeam : 0;
  if (place < first || place >= first + kPlacesPerTeam) return false;
  if (team == kTeammates && place + 1 == ownUnum_) return false;
  const int taken = players_[place].info.cycle;
  return taken > 0 && taken <= cycle_ && cycle_ - taken <= maxAgeCycles_;
}

int PlayerMap::nearest(Team team, const VecPosition& point) const {
  int nearest = -1;
  double best = 0;
  for (int place = 0; place < static_cast<int>(players_.size()); ++place) {
    if (!fresh(team, place)) continue;
    double d = groundDistance(players_[place].info.pos, point);
    if (nearest < 0 || d < best) {
      nearest = place;
      best = d;
    }
  }
  return nearest;
}

bool PlayerMap::inCorridor(Team team, const VecPosition& from, const VecPosition& to, double halfWidth) const {
  for (int place = 0; place < static_cast<int>(players_.size()); ++place) {
    if (fresh(team, place) && distanceToSegment(players_[place].info.pos, from, to) <= halfWidth) return true;
  }
  return false;
}

int PlayerMap::within(Team team, const VecPosition& point, double reach) const {
  int count = 0;
  for (int place = 0; place < static_cast<int>(players_.size()); ++place) {
    if (fresh(team, place) && groundDistance(players_[place].info.pos, point) <= reach) ++count;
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
