/*
 * Derives the whole geometry of an approach once, at construction; nothing is updated when ball or
 * player moves.
 */
#include "behaviour/BallApproach.h"

#include <cmath>

#include "geometry/Angles.h"

namespace {

const double kGoalX = 9;
const double kGoalY = 0;

double directionToGoal(const VecPosition& from) {
  return azimuth360(from, VecPosition(kGoalX, kGoalY));
}

}  // namespace

double azimuth360(const VecPosition& from, const VecPosition& to) {
  double angle = Rad2Deg(std::atan2(to.y - from.y, to.x - from.x));
  // atan2 yields -180 to 180 degrees; -90, for instance, becomes 270.
  if (angle < 0) angle += 360;
  return angle;
}

// Members initialise in the header's declaration order, and later ones read earlier ones: `t`
// needs `phi`, `l2` needs `m` and `t`, `e` needs `l2`.
BallApproach::BallApproach(const VecPosition& ballPos, const VecPosition& myPos, double heading,
                           double accuracy)
    : ball(ballPos.x, ballPos.y, 0),
      me(myPos.x, myPos.y, 0),
      phi(directionToGoal(ball)),
      m((kGoalY - ball.y) / (kGoalX - ball.x)),
      l1(1, -m, kGoalX * m),
      t(ball.x - accuracy * cosDeg(phi), ball.y - accuracy * sinDeg(phi), 0),
      l2(1, 1 / m, -(1 / m) * t.x - t.y),
      e(l2.getDistanceWithPoint(me)),
      q(l1.getPointOnLineClosestTo(me)),
      psi(directionToGoal(me)),
      delta(std::fabs(heading - psi)) {}
