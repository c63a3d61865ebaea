#include "tools/motiongen/JointController.h"

#include <algorithm>
#include <cmath>

namespace motiongen {

namespace {

// A target change this small keeps the controller far from the speed limit,
// so the response measured with it is the linear one.
const double kProbe = 1e-3;

// Fastest speed a planned frame may command, rad/s: a little below the share
// a motion may use, since each file is planned from rest while the player
// plays the files one after the other.
double speedCeiling() { return robot::kSpeedLimit * (robot::kSpeedShare - 0.03); }

}  // namespace

JointController::JointController(const robot::Angles& start, int latency)
    : angles_(start), latency_(std::clamp(latency, 0, kMaxLatency)) {}

void JointController::frame(const robot::Angles& target, Cycles& after, Cycles& speeds) {
  robot::Angles integral{};
  for (int c = 0; c < kCyclesPerFrame; ++c) {
    int cyclesLeft = kCyclesPerFrame - c;
    robot::Angles acting{};
    for (int k = 0; k < robot::kJointCount; ++k) {
      double error = (target[k] - angles_[k]) / cyclesLeft;
      integral[k] += error * kCycle;
      speeds[c][k] = (kP * error + kI * integral[k]) / kCycle;
      acting[k] = latency_ == 0 ? speeds[c][k] : pending_[0][k];
    }
    if (latency_ > 0) {
      std::rotate(pending_.begin(), pending_.begin() + 1, pending_.begin() + latency_);
      pending_[latency_ - 1] = speeds[c];
    }
    for (int k = 0; k < robot::kJointCount; ++k)
      angles_[k] += std::clamp(acting[k], -robot::kSpeedLimit, robot::kSpeedLimit) * kCycle;
    after[c] = angles_;
  }
}

std::vector<robot::Angles> followTargets(const robot::Angles& start, const std::vector<robot::Angles>& wanted,
                                         double inversion, int latency) {
  const int n = JointController::kCyclesPerFrame;
  std::vector<robot::Angles> targets;
  JointController controller(start, latency);
  latency = std::clamp(latency, 0, JointController::kMaxLatency);
  for (size_t f = 0; f + 1 < wanted.size(); f += n) {
    const robot::Angles& end = wanted[f + n - 1];
    robot::Angles here = controller.angles(), probe = here;
    for (double& a : probe) a += kProbe;
    // A frame's speeds act in its cycles `latency` to `latency` + 1; the
    // frame after it, guessed to hold the same target, shows the late ones.
    std::array<JointController::Cycles, 2> base, shifted, baseSpeeds, shiftedSpeeds;
    JointController b(controller), s(controller);
    for (int i = 0; i < 2; ++i) {
      b.frame(here, base[i], baseSpeeds[i]);
      s.frame(probe, shifted[i], shiftedSpeeds[i]);
    }
    robot::Angles target;
    for (int k = 0; k < robot::kJointCount; ++k) {
      // Every angle and speed is affine in the target: the least-squares
      // target over the cycles the frame moves, then what the speed allows.
      double num = 0, den = 0, low = -1e9, high = 1e9;
      for (int c = latency; c < latency + n; ++c) {
        double slope = (shifted[c / n][c % n][k] - base[c / n][c % n][k]) / kProbe;
        size_t w = std::min(f + c, wanted.size() - 1);
        num += slope * (wanted[w][k] - base[c / n][c % n][k]);
        den += slope * slope;
      }
      for (int c = 0; c < n; ++c) {
        double speedSlope = (shiftedSpeeds[0][c][k] - baseSpeeds[0][c][k]) / kProbe;
        if (std::fabs(speedSlope) < 1e-12) continue;
        double x = (-speedCeiling() - baseSpeeds[0][c][k]) / speedSlope;
        double y = (speedCeiling() - baseSpeeds[0][c][k]) / speedSlope;
        low = std::max(low, std::min(x, y));
        high = std::min(high, std::max(x, y));
      }
      double inverted = den > 0 ? here[k] + num / den : end[k];
      double t = end[k] + inversion * (inverted - end[k]);
      t = here[k] + std::clamp(t - here[k], std::min(low, 0.0), std::max(high, 0.0));
      target[k] = std::clamp(t, robot::lowestTarget(k), robot::highestTarget(k));
    }
    JointController::Cycles after, speeds;
    controller.frame(target, after, speeds);
    targets.push_back(target);
  }
  return targets;
}

}  // namespace motiongen
