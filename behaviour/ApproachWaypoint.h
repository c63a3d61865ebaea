#ifndef VELMARK_BEHAVIOUR_APPROACHWAYPOINT_H
#define VELMARK_BEHAVIOUR_APPROACHWAYPOINT_H

#include "geometry/VecPosition.h"

/// Where an attacker walks on its way to the ball. One that comes from behind
/// the ball but well off its line to the goal would walk into it from the side
/// (a walk runs on some 0.2-0.45 m beyond its stop) and push it across the
/// field. Unless a teammate is near the ball to take it up, such a player
/// first walks to a point behind the ball on that line. The point holds until
/// the player is there or the ball has moved away from where it lay when the
/// point was chosen. Field coordinates in metres.
class ApproachWaypoint {
 public:
  /// The point to walk to: the waypoint, or `ball`.
  VecPosition target(const VecPosition& ball, const VecPosition& me, bool mateNearBall);
  /// Forgets the waypoint.
  void clear() { pending = false; }

  bool pending = false;
  VecPosition point;     // the waypoint, z = 0
  VecPosition ballThen;  // the ball when the waypoint was chosen, z = 0

 private:
  void choose(const VecPosition& ball, const VecPosition& me);
};

#endif
