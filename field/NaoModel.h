#ifndef VELMARK_FIELD_NAOMODEL_H
#define VELMARK_FIELD_NAOMODEL_H

#include "robot/NaoModel.h"

// What the practice server adds to the robot of robot/NaoModel.h: where the
// vision and the foot sensors sit in the perceptor messages, the parts other
// robots see, and the figures of a robot without physics.
namespace nao {

// Positions in the perceptor messages: the vision follows the two head joints,
// each foot's force sensor follows its ankle pitch joint.
const int kVisionAfterJoint = 1;
const int kRightFootAfterJoint = 14;
const int kLeftFootAfterJoint = 20;

const int kPartCount = 5;
/// The links the vision reports, head first, by their link names.
extern const robot::Link kParts[kPartCount];

/// Torso centre above the ground standing in the built pose, metres.
double torsoHeightStanding();
const double kTorsoHeightLying = 0.05;
const double kGravity = 9.81;
/// Each foot's share of the robot's weight, newtons.
double footForce();

}  // namespace nao

#endif
