#include "tools/motiongen/Gait.h"

#include <algorithm>
#include <cmath>

namespace motiongen {

namespace {

Place blend(const Place& a, const Place& b, double s) {
  return {a.x + (b.x - a.x) * s, a.y + (b.y - a.y) * s, a.yaw + (b.yaw - a.yaw) * s};
}

FootPlacement relative(const Place& torso, const Place& foot, double height) {
  double dx = foot.x - torso.x, dy = foot.y - torso.y;
  double c = std::cos(torso.yaw), s = std::sin(torso.yaw);
  FootPlacement f;
  f.sole = Vec3(c * dx + s * dy, -s * dx + c * dy, height);
  f.yaw = foot.yaw - torso.yaw;
  return f;
}

}  // namespace

double smoother(double t) {
  t = std::clamp(t, 0.0, 1.0);
  return t * t * t * (t * (t * 6 - 15) + 10);
}

Place placeFrom(const Place& origin, double x, double y, double yaw) {
  double c = std::cos(origin.yaw), s = std::sin(origin.yaw);
  return {origin.x + c * x - s * y, origin.y + s * x + c * y, origin.yaw + yaw};
}

Stance standing(double footWidth, double footForward) {
  Stance s;
  s.foot[0] = {-footWidth, footForward, 0};
  s.foot[1] = {footWidth, footForward, 0};
  return s;
}

std::vector<BodyPose> sampleSteps(const Stance& start, const std::vector<Step>& steps, const GaitTiming& timing,
                                  int perFrame, Stance* end) {
  std::vector<BodyPose> poses;
  Stance now = start;
  for (const Step& step : steps) {
    int support = 1 - step.swing;
    double towardsSupport = support == 1 ? 1 : -1;
    // The torso has finished turning when the swing foot comes down, so no
    // hip has to turn its toes inwards afterwards.
    auto torsoYaw = [&](double t) {
      return now.torso.yaw + (step.torsoTo.yaw - now.torso.yaw) * smoother(t / timing.liftEnd);
    };
    double liftOffYaw = now.foot[step.swing].yaw - torsoYaw(timing.liftStart);
    double touchDownYaw = step.to.yaw - torsoYaw(timing.liftEnd);
    int samples = timing.stepFrames * perFrame;
    for (int i = 1; i <= samples; ++i) {
      double t = double(i) / samples;
      double advance = (1 - timing.torsoFlow) * smoother(t) + timing.torsoFlow * t;
      Place torso = blend(now.torso, step.torsoTo, advance);
      torso.yaw = torsoYaw(t);
      double shift = towardsSupport * timing.sway * std::pow(std::sin(M_PI * t), 2);
      torso = placeFrom(torso, shift, 0, 0);

      double u = (t - timing.liftStart) / (timing.liftEnd - timing.liftStart);
      Place swing = blend(now.foot[step.swing], step.to, smoother(u));
      if (u > 0 && u < 1) swing.yaw = torsoYaw(t) + liftOffYaw + (touchDownYaw - liftOffYaw) * smoother(u);
      double lift = timing.stepHeight * std::pow(std::sin(M_PI * std::clamp(u, 0.0, 1.0)), 2);

      BodyPose pose;
      pose.torsoHeight = timing.torsoHeight;
      pose.lean = timing.lean;
      pose.foot[support] = relative(torso, now.foot[support], 0);
      pose.foot[step.swing] = relative(torso, swing, lift);
      poses.push_back(pose);
    }
    now.foot[step.swing] = step.to;
    now.torso = step.torsoTo;
  }
  if (end) *end = now;
  return poses;
}

}  // namespace motiongen
