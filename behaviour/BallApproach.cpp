/*
 * Works out in one pass how a player stands to the ball's line to the goal, each value built from
 * those before it.
 */
#include "behaviour/BallApproach.h"

#include <algorithm>
#include <cmath>

#include "geometry/Angles.h"

namespace {

const double kGoalX = 9;
const double kGoalY = 0;
const double kAimBeyondBall = 3;

}  // namespace

VecPosition goalAimPoint(const VecPosition& ball) {
  // Keeps the aim at least 3 m ahead in x, so the slope `m` never divides by zero: a ball at x = 8
  // aims at x = 11.
  return VecPosition(std::max(kGoalX, ball.x + kAimBeyondBall), kGoalY, 0);
}

double azimuth360(const VecPosition& from, const VecPosition& to) {
  double angle = Rad2Deg(std::atan2(to.y - from.y, to.x - from.x));
  if (angle < 0) angle += 360;
  return angle;
}

// Members initialize in the header's declaration order, so reordering them there could read one
// before it is set.
BallApproach::BallApproach(const VecPosition& ballPos, const VecPosition& myPos, double heading,
                           double accuracy)
    : ball(ballPos.x, ballPos.y, 0),
      me(myPos.x, myPos.y, 0),
      aim(goalAimPoint(ball)),
      phi(azimuth360(ball, aim)),
      m((aim.y - ball.y) / (aim.x - ball.x)),
      l1(1, -m, aim.x * m),
      t(ball.x - accuracy * cosDeg(phi), ball.y - accuracy * sinDeg(phi), 0),
      l2(1, 1 / m, -(1 / m) * t.x - t.y),
      e(l2.getDistanceWithPoint(me)),
      q(l1.getPointOnLineClosestTo(me)),
      psi(azimuth360(me, aim)),
      delta(std::fabs(heading - psi)) {}
