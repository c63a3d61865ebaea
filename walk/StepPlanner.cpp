#include "walk/StepPlanner.h"

#include <algorithm>
#include <cmath>

namespace {

const double kGravity = 9.81;
// Velocities below this count as none, m/s and rad/s.
const double kStill = 1e-6;

double moveTowards(double from, double to, double most) {
  return from + std::clamp(to - from, -most, most);
}

Pose2 middle(const Pose2& a, const Pose2& b) { return a.towards(b, 0.5); }

int other(int foot) { return 1 - foot; }

double finiteOrNone(double value) { return std::isfinite(value) ? value : 0; }

int cyclesOf(double seconds) {
  return std::max(1, static_cast<int>(std::lround(seconds / StepPlanner::kCycleSeconds)));
}

}  // namespace

StepPlanner::StepPlanner(const WalkParameters& parameters)
    : p_(parameters),
      stepCycles_(cyclesOf(parameters.stepSeconds)),
      pendulumRate_(std::sqrt(kGravity / parameters.pendulumHeight)) {
  reset();
}

void StepPlanner::reset() {
  commanded = WalkVelocity();
  stepCycles_ = cyclesOf(p_.stepSeconds);
  standing_ = true;
  closing_ = false;
  cycle_ = 0;
  phase = 0;
  sway = 0;
  stance = kRight;
  foot_[kLeft] = {0, p_.footWidth, 0};
  foot_[kRight] = {0, -p_.footWidth, 0};
  place();
}

void StepPlanner::advance(const WalkVelocity& wished, bool walk, bool swingLanded, const Pose2& stepShift) {
  followVelocity(wished, walk);
  if (standing_) {
    if (!walk) {
      place();
      return;
    }
    standing_ = false;
    // The foot on the side the walk goes leads, so it steps first.
    const bool leftFirst = wished.left > kStill || (std::fabs(wished.left) <= kStill && wished.turn > kStill);
    stance = leftFirst ? kRight : kLeft;
    torsoStart_ = torsoOnGround_;
    beginStep(stepShift);
  } else if (cycle_ >= stepCycles_ || (swingLanded && phase >= p_.earliestLanding)) {
    const int swing = other(stance);
    foot_[swing] = feetOnGround_[swing];
    torsoStart_ = torsoOnGround_;
    if (closing_ && !walk && commandIsZero()) {
      standing_ = true;
      place();
      return;
    }
    stance = swing;
    beginStep(stepShift);
  }
  ++cycle_;
  phase = static_cast<double>(cycle_) / stepCycles_;
  place();
}

// A wish beyond the longest steps is cut to them first, so that the rates
// act on the velocity the steps can give and a stop from full speed is short.
void StepPlanner::followVelocity(const WalkVelocity& wished, bool walk) {
  const double seconds = p_.stepSeconds;
  const double sprintSeconds = std::min(p_.stepSeconds, p_.sprintStepSeconds);
  WalkVelocity target;
  if (walk) {
    const double side = p_.maxStepSide / (2 * seconds);
    const double turn = p_.maxStepTurn / (2 * seconds);
    const double forward = wished.forward < 0 ? p_.maxStepBackward / seconds : p_.maxStepForward / sprintSeconds;
    target.forward = std::clamp(finiteOrNone(wished.forward), -forward, forward);
    target.left = std::clamp(finiteOrNone(wished.left), -side, side);
    target.turn = std::clamp(finiteOrNone(wished.turn), -turn, turn);
    // Each share of its own longest step is safe alone, not all at once:
    // together the shares add up to one at most. Walking fast while turning
    // hard tipped the robot over backwards in play.
    const double shares = (forward > 0 ? std::fabs(target.forward) / forward : 0) +
                          (side > 0 ? std::fabs(target.left) / side : 0) + (turn > 0 ? std::fabs(target.turn) / turn : 0);
    if (shares > 1) {
      target.forward /= shares;
      target.left /= shares;
      target.turn /= shares;
    }
  }
  commanded.forward = moveTowards(commanded.forward, target.forward, p_.forwardRate * kCycleSeconds);
  commanded.left = moveTowards(commanded.left, target.left, p_.sideRate * kCycleSeconds);
  commanded.turn = moveTowards(commanded.turn, target.turn, p_.turnRate * kCycleSeconds);
}

bool StepPlanner::commandIsZero() const {
  return std::fabs(commanded.forward) <= kStill && std::fabs(commanded.left) <= kStill &&
         std::fabs(commanded.turn) <= kStill;
}

// Everything is kept in the frame of the standing foot at the step's start,
// so the numbers stay small however far the robot walks.
void StepPlanner::beginStep(const Pose2& stepShift) {
  const Pose2 anchor = foot_[stance];
  foot_[kLeft] = anchor.seen(foot_[kLeft]);
  foot_[kRight] = anchor.seen(foot_[kRight]);
  torsoStart_ = anchor.seen(torsoStart_);
  stepCycles_ = cyclesOf(stepSecondsNow());
  swingTarget_ = nextSwingPlace(stepShift);
  torsoEnd_ = middle(foot_[stance], swingTarget_);
  closing_ = commandIsZero();
  cycle_ = 0;
}

// Walking straight ahead faster than the longest step allows at the usual
// step time, the steps quicken towards the sprint's; any sideways or turning
// share holds them back, since quick steps carry those badly.
double StepPlanner::stepSecondsNow() const {
  const double usual = p_.stepSeconds;
  const double forward = p_.maxStepForward > 0 ? commanded.forward * usual / p_.maxStepForward : 0;
  const double side = p_.maxStepSide > 0 ? std::fabs(commanded.left) * 2 * usual / p_.maxStepSide : 0;
  const double turn = p_.maxStepTurn > 0 ? std::fabs(commanded.turn) * 2 * usual / p_.maxStepTurn : 0;
  const double beyond = (p_.sprintStepSeconds < usual ? usual / p_.sprintStepSeconds - 1 : 0);
  if (beyond <= 0) return usual;
  const double sprint = std::clamp((forward - 1) / beyond - 2 * (side + turn), 0.0, 1.0);
  return usual + (p_.sprintStepSeconds - usual) * sprint;
}

Pose2 StepPlanner::nextSwingPlace(const Pose2& stepShift) const {
  const int swing = other(stance);
  const double side = swing == kLeft ? 1 : -1;
  const double seconds = stepCycles_ * kCycleSeconds;
  const double forward =
      std::clamp(commanded.forward * seconds + stepShift.x, -p_.maxStepBackward, p_.maxStepForward);
  // The leading foot takes the sideways step and the turn of two steps.
  const double sideways = 2 * commanded.left * seconds + stepShift.y;
  const double lateral = sideways * side > 0 ? std::clamp(sideways, -p_.maxStepSide, p_.maxStepSide) : 0;
  const double turning = 2 * commanded.turn * seconds + stepShift.yaw;
  const double yaw = turning * side > 0 ? std::clamp(turning, -p_.maxStepTurn, p_.maxStepTurn) : 0;
  // The turn pivots about the middle between the feet, so turning on the
  // spot does not walk the robot in a circle.
  const Pose2 toMiddle{0, side * p_.footWidth, 0};
  return toMiddle.then({0, 0, yaw}).then({forward, side * p_.footWidth + lateral, 0});
}

void StepPlanner::place() {
  const int swing = other(stance);
  if (standing_) {
    feetOnGround_[kLeft] = foot_[kLeft];
    feetOnGround_[kRight] = foot_[kRight];
    torsoOnGround_ = middle(foot_[kLeft], foot_[kRight]);
    sway = 0;
    feet[swing].lift = 0;
  } else {
    const double swingShare = std::clamp((phase - p_.doubleSupport / 2) / (1 - p_.doubleSupport), 0.0, 1.0);
    feetOnGround_[stance] = foot_[stance];
    // Half a cosine: at rest where it lifts and lands, and at its fastest only
    // pi/2 times its mean speed, which the hip's speed limit bounds.
    const double carried = (1 - std::cos(M_PI * swingShare)) / 2;
    feetOnGround_[swing] = foot_[swing].towards(swingTarget_, carried);
    feet[swing].lift = p_.stepHeight * (1 - std::cos(2 * M_PI * swingShare)) / 2;
    // The pendulum over the standing foot: x(t) follows sinh about mid-step,
    // its sideways swing cosh; both scaled to meet the step's ends.
    const double half = pendulumRate_ * stepCycles_ * kCycleSeconds / 2;
    const double fromMiddle = half * (2 * phase - 1);
    const double along = (std::sinh(fromMiddle) / std::sinh(half) + 1) / 2;
    const double swayShare = (std::cosh(half) - std::cosh(fromMiddle)) / (std::cosh(half) - 1);
    sway = p_.sway * swayShare;
    Pose2 torso = torsoStart_.towards(torsoEnd_, along);
    // Facing between the feet keeps each hip inside its yaw range.
    torso.yaw = (feetOnGround_[kLeft].yaw + feetOnGround_[kRight].yaw) / 2;
    torsoOnGround_ = torso.then({0, stance == kLeft ? sway : -sway, 0});
  }
  feet[stance].lift = 0;
  feet[kLeft].place = torsoOnGround_.seen(feetOnGround_[kLeft]);
  feet[kRight].place = torsoOnGround_.seen(feetOnGround_[kRight]);
}
