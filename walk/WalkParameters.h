#ifndef VELMARK_WALK_WALKPARAMETERS_H
#define VELMARK_WALK_WALKPARAMETERS_H

#include <string>

/// The numbers that shape the walk, read from a text file of "key value"
/// lines (motions/walk.txt, documented in motions/README.md). Lengths in
/// metres, angles in radians, times in seconds.
struct WalkParameters {
  double stepSeconds;      // one step, lift to landing and the double support
  double sprintStepSeconds;  // one step when walking straight ahead faster than stepSeconds allows
  double doubleSupport;    // share of a step with both feet down
  double torsoHeight;      // torso centre above the soles
  double torsoForward;     // torso centre ahead of the middle between the feet
  double torsoLean;        // forward pitch of the torso
  double standHeight;      // torso centre above the soles when standing, as the motion files' stance has it
  double standLean;        // forward pitch of the torso when standing
  double footWidth;        // half the distance between the feet's centres
  double stepHeight;       // swing foot lift at mid-step
  double sway;             // sideways shift of the torso towards the standing foot at mid-step
  double pendulumHeight;   // height of the pendulum that shapes the torso's path
  double maxStepForward;   // longest step forward, per step
  double maxStepBackward;  // longest step backward, per step
  double maxStepSide;      // longest step sideways, per step
  double maxStepTurn;      // largest turn, per step
  double forwardRate;      // change of the wished forward speed, m/s per second
  double sideRate;         // change of the wished sideways speed, m/s per second
  double turnRate;         // change of the wished turning speed, rad/s per second
  double gyroPitch;        // ankle pitch added per rad/s of the torso's pitch rate
  double gyroRoll;         // hip and ankle roll added per rad/s of the torso's roll rate
  double captureGain;      // share of the measured capture point's offset that moves the next step
  double landingForce;     // newtons on the swing foot that count as its landing
  double earliestLanding;  // share of a step before which a landing does not end it
  double armSwing;         // shoulder pitch per metre the other foot is ahead
  double startSeconds;     // from any standing pose into the walk's own
  double controllerGain;   // share of the joint error the speed controller closes each cycle

  /// Reads every key from `path`; false with one line in `error` (naming the
  /// file, the line and what is wrong) when the file cannot be read, a key
  /// is unknown, repeated or missing, or a value is no finite number inside
  /// its range. `out` is only written on success.
  static bool read(const std::string& path, WalkParameters& out, std::string& error);
};

#endif
