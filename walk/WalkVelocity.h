#ifndef VELMARK_WALK_WALKVELOCITY_H
#define VELMARK_WALK_WALKVELOCITY_H

/// A wished walking velocity: forward and to the left in m/s, turning to the
/// left in rad/s, in the robot's own frame.
struct WalkVelocity {
  double forward = 0, left = 0, turn = 0;
};

/// What the behaviour asks of the walk: to walk at `velocity`, or, with
/// `walk` false, to come to a stand.
struct WalkRequest {
  WalkVelocity velocity;
  bool walk = false;
};

#endif
