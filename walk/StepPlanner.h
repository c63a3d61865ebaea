#ifndef VELMARK_WALK_STEPPLANNER_H
#define VELMARK_WALK_STEPPLANNER_H

#include "walk/Pose2.h"
#include "walk/WalkParameters.h"
#include "walk/WalkVelocity.h"

/// One foot where the plan wants it this cycle: its place on the ground
/// relative to the torso's (the ground point under the torso centre, facing
/// as the torso faces), and how high its sole is lifted, metres.
struct FootTarget {
  Pose2 place;
  double lift = 0;
};

/// Plans the steps and the torso's path from a wished velocity, one cycle at
/// a time. Each step the swing foot moves from where it was to a place set,
/// at the step's start, relative to the standing foot: forward by the step's
/// length, sideways and turning by the leading foot only (the other closes up
/// to side by side), so the feet never cross or toe in. The torso follows an
/// inverted pendulum over the standing foot: from the middle between the
/// feet at the step's start to the middle at its end, slow over the foot and
/// fast between, swaying towards the standing foot. The wished velocity is
/// followed at limited rates and cut to the longest steps allowed.
class StepPlanner {
 public:
  static constexpr double kCycleSeconds = 0.02;
  static const int kLeft = 0;
  static const int kRight = 1;

  explicit StepPlanner(const WalkParameters& parameters);

  /// Standing still, the feet side by side under the hips.
  void reset();

  /// One cycle. `walk` false brings the walk to a stand: the velocity runs
  /// down at its rates and the feet close up. `swingLanded` says the swing
  /// foot carries weight; late enough in a step that ends the step early.
  /// `stepShift` moves the next step's place (metres, radians) beyond what
  /// the velocity asks, within the step limits.
  void advance(const WalkVelocity& wished, bool walk, bool swingLanded, const Pose2& stepShift);

  /// True while standing: no step under way and none planned.
  bool standing() const { return standing_; }

  /// The commanded turn's share of the fastest turn the steps allow, 0 to 1.
  double turnShare() const;

  WalkVelocity commanded;  // the velocity the steps follow, after the rate limits
  FootTarget feet[2];      // [kLeft], [kRight]
  int stance = kRight;     // the foot that bears the weight
  double phase = 0;        // share of the current step done
  double sway = 0;         // the torso's sideways shift towards the standing foot now, metres

 private:
  void followVelocity(const WalkVelocity& wished, bool walk);
  void beginStep(const Pose2& stepShift);
  void place();
  /// The swing foot's place for the commanded velocity, in the standing foot's frame.
  Pose2 nextSwingPlace(const Pose2& stepShift) const;
  bool commandIsZero() const;
  /// The next step's seconds: the usual, slower when turning, quicker when sprinting.
  double stepSecondsNow() const;
  /// The fastest turn the steps allow, rad/s.
  double turnSpeedLimit() const;

  const WalkParameters& p_;
  int stepCycles_;
  int cycle_ = 0;          // cycles into the current step
  bool standing_ = true;
  bool closing_ = false;   // the step under way was planned with no velocity left
  // The ground frame is the standing foot's at the start of the step.
  Pose2 foot_[2];          // feet at the step's start
  Pose2 swingTarget_;
  Pose2 torsoStart_, torsoEnd_;
  Pose2 feetOnGround_[2];  // where the feet are now
  Pose2 torsoOnGround_;    // where the torso is now, sway included
  double pendulumRate_;    // sqrt(g / pendulum height), 1/s
};

#endif
