/*
 * Generates the body poses of a side step as two foot crossings, left foot then right, sampled
 * evenly in time. Positions are worked out along the ground from the torso's starting place, then
 * turned into soles relative to the moving torso. Torso, swing foot and crouch follow separate
 * eased ramps that share one lift window.
 */
#include "tools/motiongen/SideStep.h"

#include <algorithm>
#include <cmath>

#include "tools/motiongen/Gait.h"

namespace motiongen {

namespace {

// Positions across the ground (metres, +x right) of one foot's step.
struct Crossing {
  int swing;          // 0 left, 1 right
  double swingFrom, swingTo;
  double support;     // the standing foot
  double torsoFrom, torsoTo;
};

}  // namespace

std::vector<BodyPose> SideStep::sample(int perFrame) const {
  const double left = -footWidth, right = footWidth;
  const Crossing crossings[2] = {
      {0, left, left - distance, right, 0, -distance / 2},
      {1, right, right - distance, left - distance, -distance / 2, -distance},
  };
  std::vector<BodyPose> poses;
  const int samples = stepFrames * perFrame;
  for (const Crossing& c : crossings) {
    const bool first = &c == &crossings[0];
    // With the defaults the first crossing aims at 0 + 0.8 * 0.055 = 0.044 m, and the torso holds
    // there between liftStart and liftEnd.
    const double over = c.torsoFrom + weightShift * (c.support - c.torsoFrom);
    for (int i = 1; i <= samples; ++i) {
      const double t = double(i) / samples;
      double torso = over;
      if (t < liftStart) torso = c.torsoFrom + (over - c.torsoFrom) * smoother(t / liftStart);
      if (t > liftEnd) torso = over + (c.torsoTo - over) * smoother((t - liftEnd) / (1 - liftEnd));
      const double u = std::clamp((t - liftStart) / (liftEnd - liftStart), 0.0, 1.0);
      const double swing = c.swingFrom + (c.swingTo - c.swingFrom) * smoother(u);
      BodyPose pose;
      // The crouch fades in before the first lift, holds across both steps and fades out after the
      // second landing.
      double down = 1;
      if (first && t < liftStart) down = smoother(t / liftStart);
      if (!first && t > liftEnd) down = 1 - smoother((t - liftEnd) / (1 - liftEnd));
      pose.torsoHeight = torsoHeight - crouch * down;
      pose.lean = lean;
      pose.foot[1 - c.swing].sole = robot::Vec3(c.support - torso, footForward, 0);
      pose.foot[c.swing].sole =
          robot::Vec3(swing - torso, footForward, stepHeight * std::pow(std::sin(M_PI * u), 2));
      poses.push_back(pose);
    }
  }
  return poses;
}

}  // namespace motiongen
