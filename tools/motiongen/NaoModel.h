#ifndef VELMARK_MOTIONGEN_NAOMODEL_H
#define VELMARK_MOTIONGEN_NAOMODEL_H

#include <array>
#include <string>

#include "tools/motiongen/Vec3.h"

namespace motiongen {

// The 22 hinge joints of the simulated Nao, indexed in the order of the player's
// command table (head, right arm, left arm, right leg, left leg).
constexpr int kJointCount = 22;

// Joint angles in radians, in the perceptor's sign convention (the angle the
// server reports), indexed like the joint table.
using Angles = std::array<double, kJointCount>;

struct Joint {
  const char* perceptor;    // "llj3"
  const char* keyframeKey;  // "LHP", or "" for the head joints
  const char* actionKey;    // "LHipPitchCommand", or "" where action files cannot move it
  int fileSign;             // a motion file holds fileSign * perceptor angle
  int mirror;               // index of the same joint on the other side
  int mirrorSign;           // the mirrored motion uses mirrorSign * angle on the other side
  int parent;               // joint whose link this joint hangs from, -1 for the torso
  Vec3 axis;                // zero pose, torso frame
  Vec3 anchor;              // zero pose, torso frame, metres
  double minDeg, maxDeg;    // stops, perceptor degrees
};

const std::array<Joint, kJointCount>& joints();

// Index of the joint with the given perceptor name, -1 if there is none.
int jointIndex(const std::string& perceptor);

// Joint indices of one leg, hip yaw-pitch first; side +1 right, -1 left.
std::array<int, 6> legJoints(int side);

// The same motion on the other side of the body.
Angles mirrored(const Angles& a);

// Transform of each joint's child link for the given angles; links of the
// torso have the identity.
std::array<Rigid, kJointCount> linkTransforms(const Angles& a);

// Centre of mass of the whole robot in the torso frame.
Vec3 centreOfMass(const Angles& a);

// The sole point of a foot (on the sole, under the ankle axes) in the torso
// frame, and the foot's orientation; side +1 right, -1 left.
Rigid footPose(const Angles& a, int side);

// Zero-pose sole point of a foot under the ankle, torso frame.
Vec3 solePoint(int side);

// Corners of a foot's sole relative to the sole point, in the foot's frame (the same for both feet).
std::array<Vec3, 4> soleCorners();

// Fastest joint speed of the standard Nao, rad/s, and the share of it a motion may use.
constexpr double kSpeedLimit = 6.1395;
constexpr double kSpeedShare = 0.95;

// Distance a motion keeps from the stops, degrees. A joint may still rest at
// its built pose 0 where a stop lies closer than that.
constexpr double kStopMarginDeg = 3;

// Lowest and highest target a motion may give joint k, perceptor radians.
double lowestTarget(int k);
double highestTarget(int k);

}  // namespace motiongen

#endif
