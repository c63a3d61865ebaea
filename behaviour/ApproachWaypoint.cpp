#include "behaviour/ApproachWaypoint.h"

#include <cmath>

#include "behaviour/BallApproach.h"
#include "geometry/Angles.h"

namespace {

// The waypoint lies this far behind the ball on its line to the goal. A walk
// arrives within some 0.3 m of its point, so from this far behind the last
// walk meets the ball near its line.
const double kBehind = 0.9;
// A player is off the ball's line when the direction from it to the ball is
// more than this many degrees off the line's.
const double kOffLineDegrees = 45;
// Nearer the ball than this, the player lines up by turns and steps at the
// ball: at the feet the direction to the ball swings with every centimetre
// of error in the positions.
const double kNearBall = 1;
// Nearer the waypoint than this, the player is there: the far accuracy of a
// walk and a margin.
const double kArrived = 0.5;
// A ball that has moved farther than this from where it lay has a new line.
const double kBallMoved = 0.3;

}  // namespace

VecPosition ApproachWaypoint::target(const VecPosition& ballPos, const VecPosition& mePos,
                                     bool mateNearBall) {
  const VecPosition ball(ballPos.x, ballPos.y, 0);
  const VecPosition me(mePos.x, mePos.y, 0);
  if (mateNearBall) {
    pending = false;
  } else if (pending && ball.getDistanceTo(ballThen) <= kBallMoved) {
    pending = me.getDistanceTo(point) > kArrived;
  } else {
    choose(ball, me);
  }
  return pending ? point : ballPos;
}

void ApproachWaypoint::choose(const VecPosition& ball, const VecPosition& me) {
  const double phi = azimuth360(ball, goalAimPoint(ball));
  const double ux = cosDeg(phi), uy = sinDeg(phi);
  const double along = (ball.x - me.x) * ux + (ball.y - me.y) * uy;
  const double d = me.getDistanceTo(ball);
  point = VecPosition(ball.x - kBehind * ux, ball.y - kBehind * uy, 0);
  ballThen = ball;
  const bool offLine = along > 0 && along <= d * cosDeg(kOffLineDegrees);
  pending = d > kNearBall && offLine && me.getDistanceTo(point) > kArrived;
}
