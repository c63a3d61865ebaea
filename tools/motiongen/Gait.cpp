/*
 * Turns a list of steps into body poses sampled evenly in time. For each sample it places the
 * torso and the swing foot on the ground, then expresses both feet relative to the torso, the form
 * BodyPose needs. The stance reached by one step is the start of the next, so steps must be given
 * in walking order.
 */
#include "tools/motiongen/Gait.h"

#include <algorithm>
#include <cmath>

#include "tools/motiongen/MotionText.h"

namespace motiongen {

namespace {

Place blend(const Place& a, const Place& b, double s) {
  return {a.x + (b.x - a.x) * s, a.y + (b.y - a.y) * s, a.yaw + (b.yaw - a.yaw) * s};
}

// Turns the ground offset by minus the torso's yaw. With the torso turned 90 degrees left, a foot
// 0.1 m along ground +x comes out at y = -0.1, behind the torso.
FootPlacement relative(const Place& torso, const Place& foot, double height) {
  double dx = foot.x - torso.x, dy = foot.y - torso.y;
  double c = std::cos(torso.yaw), s = std::sin(torso.yaw);
  FootPlacement f;
  f.sole = robot::Vec3(c * dx + s * dy, -s * dx + c * dy, height);
  f.yaw = foot.yaw - torso.yaw;
  return f;
}

const double kGravity = 9.81;

// The sway's rise over a step, 0 at both ends and 1 in the middle.
double swayProfile(double t, const GaitTiming& timing) {
  double eased = std::pow(std::sin(M_PI * t), 2);
  if (timing.swayShape == 0) return eased;
  // The pendulum's lateral path over one step: cosh about the middle, in
  // units of its time constant.
  double half = 0.5 * timing.stepFrames * kFrameSeconds / std::sqrt(timing.torsoHeight / kGravity);
  // Scaled to 0 at both ends and 1 at t = 0.5. With the default 10 frames and 0.35 m height, half
  // is about 1.06, so at t = 0.25 this gives about 0.77 where the eased curve gives 0.5.
  double swing = (std::cosh(half) - std::cosh(half * (2 * t - 1))) / (std::cosh(half) - 1);
  return eased + timing.swayShape * (swing - eased);
}

// From 0 to 1 over t in [0, 1], leaving 0 at `startSpeed` and arriving at 1
// at `endSpeed`, both as shares of the even speed 1 (cubic Hermite).
double flowing(double t, double startSpeed, double endSpeed) {
  double t2 = t * t, t3 = t2 * t;
  // With both speeds 1 the cubic reduces to t, an even advance.
  return (t3 - 2 * t2 + t) * startSpeed + (3 * t2 - 2 * t3) + (t3 - t2) * endSpeed;
}

}  // namespace

double smoother(double t) {
  // sampleSteps relies on this clamp: its arguments run below 0 before lift-off and above 1 after
  // touch-down.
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
  for (size_t n = 0; n < steps.size(); ++n) {
    const Step& step = steps[n];
    // Only the outer ends of the sequence use seamFlow; joins between steps run at speed 1.
    double startSpeed = n == 0 ? timing.seamFlow : 1, endSpeed = n + 1 == steps.size() ? timing.seamFlow : 1;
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
    // Starts at 1 because t = 0 is the pose the previous step ended with; the starting stance
    // itself is not emitted.
    for (int i = 1; i <= samples; ++i) {
      double t = double(i) / samples;
      double advance = (1 - timing.torsoFlow) * smoother(t) + timing.torsoFlow * flowing(t, startSpeed, endSpeed);
      Place torso = blend(now.torso, step.torsoTo, advance);
      torso.yaw = torsoYaw(t);
      double shift = towardsSupport * timing.sway * swayProfile(t, timing);
      // The shift is sideways in the torso's own frame, so the yaw must be set first.
      torso = placeFrom(torso, shift, 0, 0);

      // With the default lift times, t = 0.35 gives u = 0.25 and half the step height.
      double u = (t - timing.liftStart) / (timing.liftEnd - timing.liftStart);
      Place swing = blend(now.foot[step.swing], step.to, smoother(u));
      // In the air the foot's yaw is blended relative to the turning torso. The offsets taken at
      // lift-off and touch-down make it meet the ground yaws at both ends without a jump.
      if (u > 0 && u < 1) swing.yaw = torsoYaw(t) + liftOffYaw + (touchDownYaw - liftOffYaw) * smoother(u);
      double lift = timing.stepHeight * std::pow(std::sin(M_PI * std::clamp(u, 0.0, 1.0)), 2);

      BodyPose pose;
      pose.torsoHeight = timing.torsoHeight;
      pose.lean = timing.lean;
      pose.foot[support] = relative(torso, now.foot[support], 0);
      pose.foot[step.swing] = relative(torso, swing, lift);
      double rightLeads = pose.foot[1].sole.y - pose.foot[0].sole.y;
      pose.armSwing[0] = timing.armSwing * rightLeads;
      pose.armSwing[1] = -timing.armSwing * rightLeads;
      poses.push_back(pose);
    }
    now.foot[step.swing] = step.to;
    now.torso = step.torsoTo;
  }
  if (end) *end = now;
  return poses;
}

}  // namespace motiongen
