#ifndef VELMARK_PHYSICS_NAODESCRIPTION_H
#define VELMARK_PHYSICS_NAODESCRIPTION_H

#include "geometry/VecPosition.h"

// The simulated Nao as the real server builds it (robot type 0): its links
// with shape, size, mass and centre, and its 22 hinge joints with anchor, axis,
// stops and speed limit. Positions are in the torso frame of the zero pose,
// relative to the torso centre: x to the robot's right, y forward, z up; metres.
namespace physics {

enum class Shape { Box, Sphere, Capsule };

enum Link {
  kTorso, kNeck, kHead,
  kRShoulder, kRUpperArm, kRElbow, kRLowerArm,
  kLShoulder, kLUpperArm, kLElbow, kLLowerArm,
  kRHip1, kRHip2, kRThigh, kRShank, kRAnkle, kRFoot,
  kLHip1, kLHip2, kLThigh, kLShank, kLAnkle, kLFoot,
  kLinkCount
};

struct LinkInfo {
  const char* name;
  Shape shape;
  VecPosition size;  // box: lengths x, y, z; sphere: radius in x; capsule: radius, length along z
  double mass;       // kg
  VecPosition centre;
  bool collides;     // has a collider; the small joint spheres have none
};

struct JointInfo {
  const char* perceptor;
  const char* effector;
  Link child;   // the link the joint moves (ODE's first body)
  Link parent;  // the link it hangs from
  VecPosition anchor;
  VecPosition axis;  // a positive angle turns the child by the right-hand rule about it
  double minDeg, maxDeg;
  double maxSpeed;  // rad/s
};

extern const LinkInfo kLinks[kLinkCount];

const int kJointCount = 22;
/// In the order the perceptor messages list them: head, right arm, left arm, right leg, left leg.
extern const JointInfo kJoints[kJointCount];

/// Torso centre above the ground after init and beam (the server's agent radius), metres.
const double kPlacedHeight = 0.4;

}  // namespace physics

#endif
