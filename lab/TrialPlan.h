#ifndef VELMARK_LAB_TRIALPLAN_H
#define VELMARK_LAB_TRIALPLAN_H

#include <optional>
#include <string>
#include <vector>

/// How a trial drives the player.
enum class TrialKind {
  kChain,   // motions one after another as the behaviour chains them (TrialChain)
  kMotion,  // one action file started by name, as the behaviour starts it
  kKick,    // the kick timeline of one foot
  kWalkKick,  // a walk, cut for the kick timeline of one foot as a shot cuts it
  kGetUp,   // the robot is put down; the player's fall detection and get-up run
  kDive,    // the goalkeeper's dive, then the player's own get-up
  kWalkEngine,  // the walk engine follows a schedule of wished velocities (WalkSchedule), then stands
  kCourse,  // the player's goToPos walks to five target points in turn (TargetCourse)
};

/// Which way the lab tips the robot over for a get-up trial.
enum class FallSide { kNone, kBack, kFront, kLeft, kRight };

/// Where the ball lies when the command line places it: metres ahead of the
/// torso centre and out to the trial's side (the kicking foot's).
struct BallPlace {
  double ahead = 0;
  double out = 0;
};

/// The pose that tips the robot over, when the command line gives it: radians
/// in the motion files' sign convention (a forward thigh negative, toes down
/// negative; hip and ankle rolls of -0.6 tip it onto its left side). The
/// pitches tip it onto its back or front, or one onto a side a little towards
/// one of them; the roll, given, sets both hip and ankle rolls, so a fall onto
/// the back or front goes off straight.
struct TipPose {
  double hipPitch = 0;
  double anklePitch = 0;
  std::optional<double> roll;  // empty: the side's own
};

/// One kind of trial, by name.
struct TrialPlan {
  const char* name;
  TrialKind kind;
  // Motion name, kick foot ("kickL"/"kickR"), dive ("JumpL"/"JumpR"), a
  // chain's steps ("walk walkend turnL40 walk walkend") or a walk schedule.
  const char* motion;
  FallSide fall;
  int unum;              // the goalkeeper dives; the others are a field player
  bool ball;             // the ball lies where the approach leaves it
  double ballLeft;       // its offset to the robot's left, metres
  const char* summary;   // for the README and --list

  /// The trial of this name, or null.
  static const TrialPlan* find(const std::string& name);
  /// Every trial, in the order the lab runs them when none is named.
  static const std::vector<TrialPlan>& all();
};

#endif
