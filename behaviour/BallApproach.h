#ifndef VELMARK_BEHAVIOUR_BALLAPPROACH_H
#define VELMARK_BEHAVIOUR_BALLAPPROACH_H

#include "geometry/Line.h"
#include "geometry/VecPosition.h"

/// Azimuth from `from` to `to` in degrees, in [0, 360). Plain std::atan2:
/// geometry's atan2Deg would give 0 for points a tenth of a millimetre apart.
double azimuth360(const VecPosition& from, const VecPosition& to);

/// Where a player stands relative to the point behind the ball on the line
/// from the ball to the opponent goal centre (9, 0). Field coordinates in
/// metres, angles in degrees. Plain double arithmetic: a ball on the x axis
/// makes `l2` and `e` not numbers, a ball at x = 9 `l1` and `q`.
class BallApproach {
 public:
  /// `accuracy` is how far behind the ball the target point lies; `heading`
  /// the player's body heading in [0, 360).
  BallApproach(const VecPosition& ball, const VecPosition& me, double heading, double accuracy);

  VecPosition ball;  // z = 0
  VecPosition me;    // z = 0
  double phi;        // from the ball to the goal centre, [0, 360)
  double m;          // slope of the ball-goal line
  Line l1;           // the ball-goal line
  VecPosition t;     // the target point, `accuracy` behind the ball
  Line l2;           // through `t`, perpendicular to `l1`
  double e;          // distance from `me` to `l2`
  VecPosition q;     // the point of `l1` closest to `me`
  double psi;        // from `me` to the goal centre, [0, 360)
  double delta;      // |heading - psi|
};

#endif
