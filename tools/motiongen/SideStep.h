#ifndef VELMARK_MOTIONGEN_SIDESTEP_H
#define VELMARK_MOTIONGEN_SIDESTEP_H

#include <vector>

#include "tools/motiongen/BodyPose.h"

namespace motiongen {

// A side step to the left: the left foot steps out by `distance`, the right
// one closes up. Before a foot leaves the ground the torso moves over the
// other foot, so the lifted foot carries no weight and is not dragged back;
// after it lands the torso moves to the middle of the feet.
struct SideStep {
  double distance = 0.04;    // metres the body moves to the left
  double footWidth = 0.055;  // sole point beside the torso centre in the stance
  double footForward = 0;
  int stepFrames = 12;       // frames of 0.04 s per foot
  double liftStart = 0.2;    // share of a foot's step spent moving the torso over the other foot
  double liftEnd = 0.8;      // share at which the foot is down again
  double stepHeight = 0.02;
  double weightShift = 0.8;  // how far the torso goes towards the standing foot's sole point (1: right over it)
  double torsoHeight = 0.35;  // in the stance, where the step starts and ends
  double crouch = 0;          // how much lower the torso goes while the feet move, so the outer foot reaches
  double lean = 0;

  // The body poses, `perFrame` per frame evenly in time, from the stance to
  // the stance `distance` to the left.
  std::vector<BodyPose> sample(int perFrame) const;
};

}  // namespace motiongen

#endif
