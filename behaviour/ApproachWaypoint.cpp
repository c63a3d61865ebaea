#include "behaviour/ApproachWaypoint.h"

#include <cmath>

#include "behaviour/BallApproach.h"
#include "geometry/Angles.h"

namespace {

const VecPosition kGoalCentre(9, 0, 0);

// The waypoints lie this far from the ball: behind it on its line to the
// goal, or beside it, square to that line. A walk arrives within some 0.3 m of
// its point, so from farther behind the last walk meets the ball nearer its
// line.
const double kBehind = 0.9;
const double kBeside = 0.6;
// The way to the point behind the ball goes straight when it passes the
// ball at least this far off, and by the point beside the ball otherwise;
// metres. A walk wanders some 0.1-0.2 m to the side.
const double kClearance = 0.45;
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

// The unit vector along the ball's line to the goal.
VecPosition lineDirection(const VecPosition& ball) {
  const double phi = azimuth360(ball, kGoalCentre);
  return VecPosition(cosDeg(phi), sinDeg(phi), 0);
}

double distanceToSegment(const VecPosition& p, const VecPosition& a, const VecPosition& b) {
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double length2 = dx * dx + dy * dy;
  double t = length2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / length2 : 0;
  t = std::fmax(0, std::fmin(1, t));
  return p.getDistanceTo(VecPosition(a.x + t * dx, a.y + t * dy, 0));
}

VecPosition behindPoint(const VecPosition& ball) {
  const VecPosition u = lineDirection(ball);
  return VecPosition(ball.x - kBehind * u.x, ball.y - kBehind * u.y, 0);
}

}  // namespace

VecPosition ApproachWaypoint::target(const VecPosition& ballPos, const VecPosition& mePos,
                                     bool mateNearBall) {
  const VecPosition ball(ballPos.x, ballPos.y, 0);
  const VecPosition me(mePos.x, mePos.y, 0);
  if (mateNearBall) {
    pending = false;
  } else if (pending && ball.getDistanceTo(ballThen) <= kBallMoved) {
    follow(ball, me);
  } else {
    choose(ball, me);
  }
  return pending ? point : ballPos;
}

void ApproachWaypoint::follow(const VecPosition& ball, const VecPosition& me) {
  if (me.getDistanceTo(point) > kArrived) return;
  pending = besideBall && me.getDistanceTo(behindPoint(ball)) > kArrived;
  point = behindPoint(ball);
  besideBall = false;
}

void ApproachWaypoint::choose(const VecPosition& ball, const VecPosition& me) {
  pending = false;
  const VecPosition u = lineDirection(ball);
  const double along = (ball.x - me.x) * u.x + (ball.y - me.y) * u.y;
  const double d = me.getDistanceTo(ball);
  if (d <= kNearBall || along > d * cosDeg(kOffLineDegrees)) return;
  point = behindPoint(ball);
  besideBall = false;
  if (distanceToSegment(ball, me, point) < kClearance) {
    // The straight way would meet the ball: round it on the player's own side
    // of its line.
    const double side = (me.x - ball.x) * -u.y + (me.y - ball.y) * u.x < 0 ? -1 : 1;
    const VecPosition beside(ball.x - side * kBeside * u.y, ball.y + side * kBeside * u.x, 0);
    besideBall = me.getDistanceTo(beside) > kArrived;
    if (besideBall) point = beside;
  }
  pending = me.getDistanceTo(point) > kArrived;
  ballThen = ball;
}
