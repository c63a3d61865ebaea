#ifndef VELMARK_BODY_BASICAGENT_H
#define VELMARK_BODY_BASICAGENT_H

#include <atomic>
#include <string>

#include "body/HingJoint.h"
#include "body/jointsFlag.h"
#include "geometry/VecPosition.h"

/// The robot's body: joints, motions, init and beam, getting up, head scan.
class BasicAgent {
 public:
  static const int kJointCount = 22;

  BasicAgent();
  ~BasicAgent();
  BasicAgent(const BasicAgent&) = delete;
  BasicAgent& operator=(const BasicAgent&) = delete;

  /// Sends the init command that registers the uniform number and team.
  void sendPlayerInfo();
  /// Says `payload` to the team: one message carrying "(say <payload>)".
  void sendSay(const std::string& payload);

  /// The entry of `joints` with this perceptor name (exact), or null.
  HingJoint* findJoint(const std::string& perceptor);

  // Command operations: each makes its joint active with the given target,
  // radians. Pitch joints store the negated value, so callers and motion files
  // give pitch angles with the sign opposite to the perceptor's.
  void HeadYawCommand(long double value);
  void HeadPitchCommand(long double value);
  void RShoulderPitchCommand(long double value);
  void RShoulderRollCommand(long double value);
  void RElbowYawCommand(long double value);
  void RElbowRollCommand(long double value);
  void LShoulderPitchCommand(long double value);
  void LShoulderRollCommand(long double value);
  void LElbowYawCommand(long double value);
  void LElbowRollCommand(long double value);
  void RHipYawPitchCommand(long double value);
  void RHipRollCommand(long double value);
  void RHipPitchCommand(long double value);
  void RKneePitchCommand(long double value);
  void RAnklePitchCommand(long double value);
  void RAnkleRollCommand(long double value);
  void LHipYawPitchCommand(long double value);
  void LHipRollCommand(long double value);
  void LHipPitchCommand(long double value);
  void LKneePitchCommand(long double value);
  void LAnklePitchCommand(long double value);
  void LAnkleRollCommand(long double value);

  /// Targets 0 for every joint but the head and the shoulder rolls, with the
  /// gains of the get-up poses.
  void zeroJoints();

  /// Sends one message: a zero speed for each joint but the head yaw, then
  /// `text`.
  void sendCommand(const std::string& text);
  std::string getCommands() const { return commandBuffer; }

  // Written by the SIGINT handler and read by the main loop.
  std::atomic<bool> running;
  int unum;

  // Sensor values written by the perceptor parsers.
  VecPosition accelerometer;  // m/s²
  VecPosition gyro;
  std::string gyroName;
  VecPosition leftFootCenter;
  VecPosition leftFootForce;
  VecPosition rightFootCenter;
  VecPosition rightFootForce;

  VecPosition myPos;      // own position on the field, metres
  double myDegree;        // own heading, degrees in [0, 360)

  std::string commandBuffer;  // commands queued for the next message
  jointsFlag jointCommands[kJointCount];

  HingJoint torso, neck, head, lShoulder, rShoulder, lUpperArm, rUpperArm, lElbow, rElbow,
      lLowerArm, rLowerArm, lHip1, rHip1, lHip2, rHip2, lThigh, rThigh, lShank, rShank, lAnkle,
      rAnkle, lFoot, rFoot;
  HingJoint joints[kJointCount];  // the joint table of record, degrees

  double kP, kI, kD;  // gains of the joint controller

 private:
  void buildJointTables();
  void setCommand(int entry, long double value);

  std::string message_;  // reused by sendCommand
  std::string sayText_;  // reused by sendSay
};

static_assert(std::atomic<bool>::is_always_lock_free, "the interrupt flag must be lock-free");

#endif
