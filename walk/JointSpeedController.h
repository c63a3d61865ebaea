#ifndef VELMARK_WALK_JOINTSPEEDCONTROLLER_H
#define VELMARK_WALK_JOINTSPEEDCONTROLLER_H

/// Turns joint targets into speed commands for a server whose perceptions are
/// one step old: a speed sent now acts over the step after the one already
/// under way, in which the speed sent last cycle still acts. So the joint is
/// aimed two steps ahead from where the last speed takes it:
///   speed = gain * (target - (angle + lastSpeed * 0.02)) / 0.02,
/// limited to the joint's fastest speed. Radians and rad/s throughout.
class JointSpeedController {
 public:
  static constexpr double kCycleSeconds = 0.02;

  /// `gain` is the share of the predicted error closed per step; `speedLimit`
  /// bounds every command.
  JointSpeedController(double gain, double speedLimit);

  /// The speed that brings a joint now at `angle`, which was last sent
  /// `lastSpeed`, to `target` two steps from now. A non-finite input gives 0.
  double speed(double angle, double lastSpeed, double target) const;

 private:
  double gain_;
  double speedLimit_;
};

#endif
