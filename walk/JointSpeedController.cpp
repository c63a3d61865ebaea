/*
 * Predicts where the last speed takes the joint, then turns the remaining error into a limited
 * speed.
 */
#include "walk/JointSpeedController.h"

#include <algorithm>
#include <cmath>

JointSpeedController::JointSpeedController(double gain, double speedLimit)
    : gain_(gain), speedLimit_(speedLimit) {}

double JointSpeedController::speed(double angle, double lastSpeed, double target) const {
  const double predicted = angle + lastSpeed * kCycleSeconds;
  const double wanted = gain_ * (target - predicted) / kCycleSeconds;
  // Clamping would pass NaN on and turn an infinity into full speed.
  if (!std::isfinite(wanted)) return 0;
  return std::clamp(wanted, -speedLimit_, speedLimit_);
}
