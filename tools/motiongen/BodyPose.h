#ifndef VELMARK_MOTIONGEN_BODYPOSE_H
#define VELMARK_MOTIONGEN_BODYPOSE_H

#include <string>

#include "robot/NaoModel.h"

namespace motiongen {

// Where a foot's sole point is, relative to the point on the ground under the
// torso centre, in a level frame turned with the torso (+x right, +y forward,
// +z up), metres; and how the foot is turned there, radians.
struct FootPlacement {
  robot::Vec3 sole;
  double yaw = 0;    // toes to the left is positive
  double pitch = 0;  // toes up is positive
  double roll = 0;   // right edge down is positive
};

// A body pose described by the torso and the two feet; the legs follow by
// inverse kinematics.
struct BodyPose {
  double torsoHeight = 0.35;  // torso centre above the ground, metres
  double lean = 0;            // torso pitched forward, radians
  FootPlacement foot[2];      // [0] left, [1] right
  // Shoulder pitch of each arm beyond the stance's, forward positive, radians.
  double armSwing[2] = {0, 0};
};

// Sets the twelve leg joints of `angles` for the pose; false with `error` set
// when a foot is out of reach.
bool solveBody(const BodyPose& pose, robot::Angles& angles, std::string& error);

}  // namespace motiongen

#endif
