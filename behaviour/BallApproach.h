#ifndef VELMARK_BEHAVIOUR_BALLAPPROACH_H
#define VELMARK_BEHAVIOUR_BALLAPPROACH_H

#include "geometry/Line.h"
#include "geometry/VecPosition.h"

/// Azimuth from `from` to `to` in degrees, in [0, 360). Plain std::atan2:
/// geometry's atan2Deg would give 0 for points a tenth of a millimetre apart.
double azimuth360(const VecPosition& from, const VecPosition& to);

/// The point a ball is lined up with: the opponent goal centre (9, 0), or for
/// a ball less than 3 m before the goal line the point 3 m beyond it on the
/// goal's axis. Close to the line the direction to the centre swings with every
/// centimetre of the ball's place (0.1 m before the line and 0.1 m aside it
/// lies 45 degrees off the axis), and a player lining up on it walked round a
/// ball it could have pushed straight in.
VecPosition goalAimPoint(const VecPosition& ball);

/// Where a player stands relative to the point behind the ball on the line
/// from the ball to its `goalAimPoint`. Field coordinates in metres, angles in
/// degrees. Plain double arithmetic: a ball on the x axis makes `l2` and `e`
/// not numbers.
class BallApproach {
 public:
  /// `accuracy` is how far behind the ball the target point lies; `heading`
  /// the player's body heading in [0, 360).
  BallApproach(const VecPosition& ball, const VecPosition& me, double heading, double accuracy);

  VecPosition ball;  // z = 0
  VecPosition me;    // z = 0
  VecPosition aim;   // goalAimPoint(ball)
  double phi;        // from the ball to `aim`, [0, 360)
  double m;          // slope of the ball-goal line
  Line l1;           // the line from the ball to `aim`
  VecPosition t;     // the target point, `accuracy` behind the ball
  Line l2;           // through `t`, perpendicular to `l1`
  double e;          // distance from `me` to `l2`
  VecPosition q;     // the point of `l1` closest to `me`
  double psi;        // from `me` to `aim`, [0, 360)
  double delta;      // |heading - psi|
};

#endif
