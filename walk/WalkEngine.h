#ifndef VELMARK_WALK_WALKENGINE_H
#define VELMARK_WALK_WALKENGINE_H

#include "robot/NaoModel.h"
#include "walk/JointSpeedController.h"
#include "walk/StepPlanner.h"
#include "walk/WalkParameters.h"

/// What the walk reads of the robot each cycle, in the units the server
/// sends them after conversion: joint angles in radians (perceptor sign,
/// indexed as robot::joints()), the torso's angular rate in rad/s and its
/// accelerometer in m/s², both in the torso frame (x right, y forward, z up),
/// and the vertical force on each foot in newtons (0 when it touches nothing).
struct WalkSensors {
  robot::Angles angles{};
  double gyroX = 0, gyroY = 0;
  double accX = 0, accY = 0, accZ = 0;
  double leftFootForce = 0, rightFootForce = 0;
};

/// The walk computed every cycle: from a wished velocity to joint speeds.
/// Engaged, it comes from whatever pose the robot holds into its own standing
/// pose, then steps as the StepPlanner plans, the legs by inverse kinematics
/// from the planned feet, the arms swinging against the legs, with the
/// gyro damping the torso's swing at the ankles, a landing swing foot ending
/// its step and the measured capture point moving the next step. Every
/// speed it gives is finite and within the joints' limit, and every target
/// within the joints' stops.
class WalkEngine {
 public:
  enum class State {
    kIdle,      // the legs belong to the motion files
    kStarting,  // going into the standing pose
    kWalking,   // stepping, or stopping towards the standing pose
    kStanding,  // holding the standing pose
  };

  explicit WalkEngine(const WalkParameters& parameters);

  /// One cycle: reads `sensors`, follows `wished` when `walk` (and stops
  /// otherwise), and fills `speeds` and `driven`. An idle walk engages here.
  void cycle(const WalkSensors& sensors, const WalkVelocity& wished, bool walk);

  /// Hands the legs back to the motion files; the next cycle starts again
  /// from the robot's pose.
  void release();

  State state() const { return state_; }
  /// True when standing still in the stance, ready for a motion file.
  bool standing() const { return state_ == State::kStanding; }

  const WalkParameters parameters;
  StepPlanner planner;
  double speeds[robot::kJointCount] = {};   // rad/s, for the joints in `driven`
  bool driven[robot::kJointCount] = {};
  robot::Angles targets{};                  // radians, where each driven joint is aimed

 private:
  void begin(const WalkSensors& sensors);
  void estimateTilt(const WalkSensors& sensors);
  Pose2 captureShift() const;
  /// Leg targets by inverse kinematics for the planner's feet.
  void legTargets();
  void armTargets();
  void dampSwing();
  void clipToStops();
  void sendSpeeds(const WalkSensors& sensors);

  State state_ = State::kIdle;
  JointSpeedController controller_;
  int startCycle_ = 0;
  int startCycles_;
  robot::Angles startAngles_{};  // the pose the start came from
  robot::Angles standAngles_{};  // the walk's standing pose
  robot::Angles legAngles_{};    // the last leg solution
  double lastSpeeds_[robot::kJointCount] = {};
  // From 0 standing to 1 walking: how far the torso's height and lean have
  // gone from the stance's to the walk's.
  double walking_ = 0;
  double pitch_ = 0, roll_ = 0;  // torso lean forward and to the right, radians
  double pitchRate_ = 0, rollRate_ = 0;
  double pendulumRate_;
};

#endif
