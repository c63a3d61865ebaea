#ifndef VELMARK_WORLD_PLAYERMAP_H
#define VELMARK_WORLD_PLAYERMAP_H

#include <array>

#include "geometry/VecPosition.h"
#include "world/PlayerSighting.h"

/// The other players where they were last seen, read from the world model's
/// player table: one place per player, teammates in places 0 to 5 and
/// opponents in 6 to 11 by uniform number, each holding the field position
/// the parser computed from the own pose and the camera's sighting, or a
/// teammate's heard report of it, with the cycle it was taken in. A place
/// keeps its last position until that player is seen or reported again, so
/// the map merges what the vision cycles brought and ages it. The parser
/// tells the teams apart by the world model's own team name.
///
/// Queries count only sightings at most `maxAgeCycles` old, leave out the
/// player's own number among its teammates (the camera shows its own arms
/// and feet as a player of its team) and allocate nothing.
class PlayerMap {
 public:
  typedef std::array<PlayerSighting, 12> Table;
  enum Team { kTeammates, kOpponents };
  /// A second: a walking robot moves some 0.3 m in it.
  static const int kDefaultMaxAgeCycles = 50;

  PlayerMap(const Table& players, int cycle, int ownUnum, int maxAgeCycles = kDefaultMaxAgeCycles)
      : players_(players), cycle_(cycle), ownUnum_(ownUnum), maxAgeCycles_(maxAgeCycles) {}

  /// The table place (uniform number - 1, plus 6 for an opponent) of the
  /// fresh player of `team` nearest `point`; -1 when none is fresh.
  int nearest(Team team, const VecPosition& point) const;
  /// Whether a fresh player of `team` stands within `halfWidth` metres of the
  /// segment from `from` to `to` (a shot or pass line: whether it is open).
  bool inCorridor(Team team, const VecPosition& from, const VecPosition& to, double halfWidth) const;
  /// How many fresh players of `team` stand within `reach` metres of `point`.
  int within(Team team, const VecPosition& point, double reach) const;

  /// Whether table place `place` (0 to 11) holds a sighting of `team` at most
  /// `maxAgeCycles` old, other than the player itself.
  bool fresh(Team team, int place) const;
  /// Ground distance from `p` to the segment from `a` to `b`.
  static double distanceToSegment(const VecPosition& p, const VecPosition& a, const VecPosition& b);

 private:
  const Table& players_;
  int cycle_;
  int ownUnum_;
  int maxAgeCycles_;
};

#endif
