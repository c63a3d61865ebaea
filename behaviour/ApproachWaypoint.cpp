#include "behaviour/ApproachWaypoint.h"

#include <cmath>

#include "behaviour/BallApproach.h"
#include "geometry/Angles.h"

namespace {

const VecPosition kGoalCentre(9, 0, 0);

// The waypoints lie this far from the ball: behind it on its line to the
// goal, or beside it, square to that line.
const double kAround = 0.6;
// A player less than this far on the goal side of the ball counts as beside
// it and walks straight to the point behind it, passing the ball at 0.4 m.
const double kBesideTolerance = 0.1;
// A player is off the ball's line when the direction from it to the ball is
// more than this many degrees off the line's.
const double kOffLineDegrees = 45;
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
    return ballPos;
  }
  if (pending && stillPending(ball, me)) return point;
  pending = false;
  const double phi = azimuth360(ball, kGoalCentre);
  const double ux = cosDeg(phi), uy = sinDeg(phi);
  const double along = (ball.x - me.x) * ux + (ball.y - me.y) * uy;
  if (along > me.getDistanceTo(ball) * cosDeg(kOffLineDegrees)) return ballPos;
  VecPosition next(ball.x - kAround * ux, ball.y - kAround * uy, 0);
  if (along < -kBesideTolerance) {
    // On the goal side: round the ball on the player's own side of its line.
    const double side = (me.x - ball.x) * -uy + (me.y - ball.y) * ux < 0 ? -1 : 1;
    const VecPosition beside(ball.x - side * kAround * uy, ball.y + side * kAround * ux, 0);
    if (me.getDistanceTo(beside) > kArrived) next = beside;
  }
  if (me.getDistanceTo(next) <= kArrived) return ballPos;
  pending = true;
  point = next;
  ballThen = ball;
  return point;
}

bool ApproachWaypoint::stillPending(const VecPosition& ball, const VecPosition& me) const {
  return me.getDistanceTo(point) > kArrived && ball.getDistanceTo(ballThen) <= kBallMoved;
}
