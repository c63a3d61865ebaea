#ifndef VELMARK_BEHAVIOUR_APPROACHWAYPOINT_H
#define VELMARK_BEHAVIOUR_APPROACHWAYPOINT_H

#include "geometry/VecPosition.h"

/// Where an attacker walks on its way to the ball. One that comes from well
/// off the ball's line to the goal would walk into it from the side or from
/// the goal side (a walk runs on some 0.2-0.45 m beyond its stop) and push it
/// across the field or back. Unless a teammate is near the ball to take it
/// up, such a player first walks to a point behind it on that line, by a
/// point beside it when the straight way there would pass too near the ball,
/// and then to the ball. A point holds until the player is there or the ball
/// has moved away from where it lay when the point was chosen. Field
/// coordinates in metres.
class ApproachWaypoint {
 public:
  /// The point to walk to: the waypoint, or `ball`.
  VecPosition target(const VecPosition& ball, const VecPosition& me, bool mateNearBall);
  /// Forgets the waypoint.
  void clear() { pending = false; }

  bool pending = false;
  bool besideBall = false;  // `point` is beside the ball, the point behind it comes next
  VecPosition point;        // the waypoint, z = 0
  VecPosition ballThen;     // the ball when the waypoint was chosen, z = 0

 private:
  void follow(const VecPosition& ball, const VecPosition& me);
  void choose(const VecPosition& ball, const VecPosition& me);
};

#endif
