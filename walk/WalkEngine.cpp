#include "walk/WalkEngine.h"

#include <algorithm>
#include <cmath>

#include "robot/LegIK.h"
#include "robot/Rigid.h"

namespace {

const double kGravity = 9.81;
const double kCycleSeconds = JointSpeedController::kCycleSeconds;
// The accelerometer's share in the tilt estimate each cycle; the gyro carries
// the rest. Walking shakes the accelerometer, so it only corrects the drift.
const double kAccelerometerShare = 0.05;

// Joints of the command table the walk leaves alone: head yaw and pitch.
bool headJoint(int k) { return k < 2; }

int jointOf(const char* perceptor) { return robot::jointIndex(perceptor); }
const int kRightShoulderPitch = jointOf("raj1");
const int kLeftShoulderPitch = jointOf("laj1");
const int kRightAnklePitch = jointOf("rlj5");
const int kLeftAnklePitch = jointOf("llj5");
const int kRightAnkleRoll = jointOf("rlj6");
const int kLeftAnkleRoll = jointOf("llj6");

// 6t^5 - 15t^4 + 10t^3: from 0 to 1 with no speed or acceleration at either end.
double smoother(double t) { return t * t * t * (t * (6 * t - 15) + 10); }

}  // namespace

WalkEngine::WalkEngine(const WalkParameters& walkParameters)
    : parameters(walkParameters),
      planner(parameters),
      controller_(parameters.controllerGain, robot::kSpeedLimit),
      startCycles_(std::max(1, static_cast<int>(std::lround(parameters.startSeconds / kCycleSeconds)))),
      pendulumRate_(std::sqrt(kGravity / parameters.pendulumHeight)) {
  for (int k = 0; k < robot::kJointCount; ++k) driven[k] = !headJoint(k);
}

void WalkEngine::release() { state_ = State::kIdle; }

void WalkEngine::cycle(const WalkSensors& sensors, const WalkVelocity& wished, bool walk) {
  estimateTilt(sensors);
  if (state_ == State::kIdle) begin(sensors);
  if (state_ == State::kStarting) {
    const double share = smoother(static_cast<double>(++startCycle_) / startCycles_);
    for (int k = 0; k < robot::kJointCount; ++k) {
      targets[k] = startAngles_[k] + (standAngles_[k] - startAngles_[k]) * share;
    }
    if (startCycle_ >= startCycles_) state_ = State::kStanding;
  } else {
    if (state_ == State::kStanding && walk) state_ = State::kWalking;
    const int swing = planner.stance == StepPlanner::kLeft ? StepPlanner::kRight : StepPlanner::kLeft;
    const double swingForce = swing == StepPlanner::kLeft ? sensors.leftFootForce : sensors.rightFootForce;
    planner.advance(wished, walk, swingForce > parameters.landingForce, captureShift());
    const double toward = walk ? 1 : 0;
    walking_ += std::clamp(toward - walking_, -1.0 / startCycles_, 1.0 / startCycles_);
    if (planner.standing() && !walk && walking_ == 0) state_ = State::kStanding;
    legTargets();
    armTargets();
    dampSwing();
  }
  clipToStops();
  sendSpeeds(sensors);
}

void WalkEngine::begin(const WalkSensors& sensors) {
  state_ = State::kStarting;
  startCycle_ = 0;
  startAngles_ = sensors.angles;
  std::fill(std::begin(lastSpeeds_), std::end(lastSpeeds_), 0.0);
  planner.reset();
  walking_ = 0;
  targets = startAngles_;
  legTargets();
  standAngles_ = targets;
}

void WalkEngine::estimateTilt(const WalkSensors& sensors) {
  // One broken reading would stay in the estimate for good.
  const double readings[] = {sensors.gyroX, sensors.gyroY, sensors.accX, sensors.accY, sensors.accZ};
  for (double reading : readings) {
    if (!std::isfinite(reading)) return;
  }
  pitchRate_ = -sensors.gyroX;
  rollRate_ = sensors.gyroY;
  const double keep = 1 - kAccelerometerShare;
  pitch_ = keep * (pitch_ + pitchRate_ * kCycleSeconds) +
           kAccelerometerShare * std::atan2(-sensors.accY, sensors.accZ);
  roll_ = keep * (roll_ + rollRate_ * kCycleSeconds) + kAccelerometerShare * std::atan2(-sensors.accX, sensors.accZ);
}

// Where the centre of mass would come to rest, against where the plan has
// it: the torso's tilt beyond the planned lean and its rate, over the
// pendulum's height.
Pose2 WalkEngine::captureShift() const {
  const double height = parameters.pendulumHeight;
  const double planned = parameters.standLean + (parameters.torsoLean - parameters.standLean) * walking_;
  const double forward = height * ((pitch_ - planned) + pitchRate_ / pendulumRate_);
  const double left = -height * (roll_ + rollRate_ / pendulumRate_);
  return {parameters.captureGain * forward, parameters.captureGain * left, 0};
}

void WalkEngine::legTargets() {
  const double height = parameters.standHeight + (parameters.torsoHeight - parameters.standHeight) * walking_;
  const double pitch = parameters.standLean + (parameters.torsoLean - parameters.standLean) * walking_;
  const robot::Mat3 lean = robot::Mat3::rotX(pitch);
  for (int foot : {StepPlanner::kLeft, StepPlanner::kRight}) {
    const FootTarget& target = planner.feet[foot];
    // Ground frame (forward, left, up) to the torso's (right, forward, up),
    // then tilted by the torso's lean.
    const robot::Vec3 sole(-target.place.y, target.place.x - parameters.torsoForward,
                           target.lift - height);
    const robot::Rigid pose{lean * robot::Mat3::rotZ(target.place.yaw), lean * sole};
    robot::solveLeg(pose, foot == StepPlanner::kLeft ? -1 : 1, legAngles_);
  }
  for (int side : {-1, 1}) {
    for (int k : robot::legJoints(side)) targets[k] = legAngles_[k];
  }
}

// Each arm swings forward as the foot of the other side leads, turning the
// body against the legs; the rest of the arm stays as the start found it.
void WalkEngine::armTargets() {
  for (int k = 2; k < 10; ++k) targets[k] = startAngles_[k];
  const double lead = planner.feet[StepPlanner::kLeft].place.x - planner.feet[StepPlanner::kRight].place.x;
  targets[kRightShoulderPitch] += parameters.armSwing * lead;
  targets[kLeftShoulderPitch] -= parameters.armSwing * lead;
}

// Toes press down against a forward pitch, the feet's edges against a roll.
void WalkEngine::dampSwing() {
  const double pitch = -parameters.gyroPitch * pitchRate_;
  const double roll = parameters.gyroRoll * rollRate_;
  targets[kRightAnklePitch] += pitch;
  targets[kLeftAnklePitch] += pitch;
  targets[kRightAnkleRoll] += roll;
  targets[kLeftAnkleRoll] += roll;
}

void WalkEngine::clipToStops() {
  for (int k = 0; k < robot::kJointCount; ++k) {
    if (!driven[k]) continue;
    if (!std::isfinite(targets[k])) targets[k] = standAngles_[k];
    targets[k] = std::clamp(targets[k], robot::lowestTarget(k), robot::highestTarget(k));
  }
}

void WalkEngine::sendSpeeds(const WalkSensors& sensors) {
  for (int k = 0; k < robot::kJointCount; ++k) {
    if (!driven[k]) continue;
    speeds[k] = controller_.speed(sensors.angles[k], lastSpeeds_[k], targets[k]);
    lastSpeeds_[k] = speeds[k];
  }
}
