#ifndef VELMARK_FIELD_NAOMODEL_H
#define VELMARK_FIELD_NAOMODEL_H

#include <string>

#include "geometry/VecPosition.h"
#include "physics/NaoDescription.h"

// The simulated Nao as the practice server knows it: its hinge joints in body
// order with their limits, and where the parts other robots see sit on it.
namespace nao {

struct Joint {
  const char* perceptor;
  const char* effector;
  double minDeg;
  double maxDeg;
  double maxSpeed;  // rad/s
};

const int kJointCount = 22;
extern const Joint kJoints[kJointCount];

/// Index in kJoints of the joint with this effector name, or -1.
int findEffector(const std::string& name);

// Positions in the perceptor messages: the vision follows the two head joints,
// each foot's force sensor follows its ankle pitch joint.
const int kVisionAfterJoint = 1;
const int kRightFootAfterJoint = 14;
const int kLeftFootAfterJoint = 20;

struct Part {
  const char* name;
  VecPosition offset;  // from the torso centre, torso frame: x right, y forward, z up; metres
  physics::Link link;  // the rigid body's link
};

const int kPartCount = 5;
/// The parts the vision reports, head first.
extern const Part kParts[kPartCount];

const double kTorsoHeightStanding = 0.385;  // torso centre above the ground, metres
const double kTorsoHeightLying = 0.05;
const double kGravity = 9.81;
const double kFootForce = 22.60;  // each foot's share of the robot's weight, newtons

}  // namespace nao

#endif
