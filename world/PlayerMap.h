#ifndef VELMARK_WORLD_PLAYERMAP_H
#define VELMARK_WORLD_PLAYERMAP_H

#include <array>

#include "geometry/VecPosition.h"
#include "world/PlayerSighting.h"

/// The other players where the camera last put them, read from the world
/// model's player table (one place per player, kept across vision cycles, so
/// a sighting ages until that player is seen again). The parser tells the
/// teams apart by the world model's own team name. Queries look only at
/// sightings at most `maxAgeCycles` old and allocate nothing.
class PlayerMap {
 public:
  typedef std::array<PlayerSighting, 12> Table;

  PlayerMap(const Table& players, int cycle, int maxAgeCycles)
      : players_(players), cycle_(cycle), maxAgeCycles_(maxAgeCycles) {}

  /// The fresh opponent nearest `point`, or nullptr when none is fresh.
  const PlayerSighting* nearestOpponent(const VecPosition& point) const;
  /// Whether a fresh opponent stands within `halfWidth` metres of the segment
  /// from `from` to `to` (a pass or shot line: "is the line open").
  bool opponentInCorridor(const VecPosition& from, const VecPosition& to, double halfWidth) const;
  /// How many fresh opponents stand within `reach` metres of `point`.
  int opponentsWithin(const VecPosition& point, double reach) const;
  /// Whether the sighting is of an opponent and at most `maxAgeCycles` old.
  bool freshOpponent(const PlayerSighting& s) const;

  /// Ground distance from `p` to the segment from `a` to `b`.
  static double distanceToSegment(const VecPosition& p, const VecPosition& a, const VecPosition& b);

 private:
  const Table& players_;
  int cycle_;
  int maxAgeCycles_;
};

#endif
