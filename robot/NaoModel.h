#ifndef VELMARK_ROBOT_NAOMODEL_H
#define VELMARK_ROBOT_NAOMODEL_H

#include <array>
#include <string_view>

#include "robot/Rigid.h"
#include "robot/Vec3.h"

// The simulated Nao (robot type 0) as the server builds it: joints with their
// axes, anchors and stops, links with their masses, the feet; and its forward
// kinematics.
//
// Frame: the torso frame, origin at the torso centre, +x to the robot's right,
// +y forward, +z up; lengths in metres. Axes and anchors are those of the zero
// pose (all joints 0, the robot standing straight). Angles are radians in the
// perceptor's sign convention: positive turns the child link by the right-hand
// rule about the joint's axis. Nothing here allocates.
namespace robot {

// The 23 rigid links; right links sit at +x, left ones at -x.
enum Link {
  kTorso, kNeck, kHead,
  kRShoulder, kRUpperArm, kRElbow, kRLowerArm,
  kLShoulder, kLUpperArm, kLElbow, kLLowerArm,
  kRHip1, kRHip2, kRThigh, kRShank, kRAnkle, kRFoot,
  kLHip1, kLHip2, kLThigh, kLShank, kLAnkle, kLFoot,
  kLinkCount
};

enum class Shape { Box, Sphere, Capsule };

struct LinkInfo {
  const char* name;  // "rfoot", as the vision names the parts it reports
  Shape shape;
  Vec3 size;         // box: lengths x, y, z; sphere: radius in x; capsule: radius, length along z
  double mass;       // kg
  Vec3 centre;
  bool collides;     // has a collider; the small joint spheres have none
};

const std::array<LinkInfo, kLinkCount>& links();

/// Mass of the whole robot, kg.
double totalMass();

// The 22 hinge joints, indexed in the order of the player's command table and
// of the perceptor messages (head, right arm, left arm, right leg, left leg).
// Joint k moves link k + 1.
constexpr int kJointCount = 22;

using Angles = std::array<double, kJointCount>;

struct Joint {
  const char* perceptor;    // "llj3"
  const char* effector;     // "lle3"
  const char* keyframeKey;  // "LHP", or "" for the head joints
  const char* actionKey;    // "LHipPitchCommand", or "" where action files cannot move it
  int fileSign;             // a motion file holds fileSign * perceptor angle
  int mirror;               // index of the same joint on the other side
  int mirrorSign;           // the mirrored motion uses mirrorSign * angle on the other side
  Link parent;              // the link the moved link hangs from
  Vec3 axis;                // unit vector
  Vec3 anchor;
  double minDeg, maxDeg;    // stops, perceptor degrees
  double maxSpeed;          // rad/s; a faster command is clipped to it
};

const std::array<Joint, kJointCount>& joints();

/// Index of the joint with the given perceptor name, -1 if there is none.
int jointIndex(std::string_view perceptor);
/// Index of the joint with the given effector name, -1 if there is none.
int effectorIndex(std::string_view effector);

/// Joint indices of one leg, hip yaw-pitch first, ankle roll last; side +1 right, -1 left.
std::array<int, 6> legJoints(int side);

/// The same motion on the other side of the body.
Angles mirrored(const Angles& a);

/// Pose of each joint's child link relative to its zero pose; joints hanging
/// from the torso start from the identity.
std::array<Rigid, kJointCount> linkTransforms(const Angles& a);

/// The same for the six joints of one leg, in legJoints order: only the leg's
/// angles are read.
std::array<Rigid, 6> legTransforms(const Angles& a, int side);

/// Centre of mass of the whole robot.
Vec3 centreOfMass(const Angles& a);

/// Pose of a foot: its sole point (on the sole, under the ankle axes) and the
/// foot's orientation; side +1 right, -1 left.
Rigid footPose(const Angles& a, int side);

/// Zero-pose sole point of a foot.
Vec3 solePoint(int side);

/// Corners of a foot's sole relative to the sole point, in the foot's frame (the same for both feet).
std::array<Vec3, 4> soleCorners();

/// The link joint k moves, and the joint that moves link l (-1 for the torso).
inline Link movedLink(int k) { return static_cast<Link>(k + 1); }
inline int movingJoint(Link l) { return l - 1; }

/// Speed limits, rad/s: 351.77 degrees a second, the fastest motor of the real
/// robot; the ankle joints take theirs from the server's robot-type table.
constexpr double kMotorSpeed = 6.13954;
constexpr double kAnkleSpeed = 6.1395;

/// The speed every joint reaches, rad/s, and the share of it a motion may use.
constexpr double kSpeedLimit = kAnkleSpeed;
constexpr double kSpeedShare = 0.95;

/// Distance a motion keeps from the stops, degrees. A joint may still rest at
/// its built pose 0 where a stop lies closer than that.
constexpr double kStopMarginDeg = 3;

/// Lowest and highest target a motion may give joint k, radians.
double lowestTarget(int k);
double highestTarget(int k);

}  // namespace robot

#endif
