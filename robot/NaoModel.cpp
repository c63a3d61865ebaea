/*
 * Describes the robot's body in two constant tables, links and joints, and computes poses from
 * them. A pose starts as one angle per joint; each hinge's own motion is multiplied onto that of
 * its parent link, and the foot pose and the centre of mass are read off the resulting transforms.
 * The tables are tied together by position: row k of the joints moves row k + 1 of the links, and
 * parents come before children. Reordering either table therefore breaks the lookups, the leg
 * index ranges and the chain products.
 */
#include "robot/NaoModel.h"

#include <algorithm>

namespace robot {

namespace {

// Gives the tilted hip axes unit length (0.5 + 0.5 = 1). Mat3::axisAngle relies on that: with any
// other length its result is no rotation.
const double kHalfSqrt2 = 0.70710678118654752;

// name, shape, size, mass, centre (zero pose), collider.
const std::array<LinkInfo, kLinkCount> kLinks = {{
    {"torso", Shape::Box, {0.1, 0.1, 0.18}, 1.2171, {0, 0, 0}, true},
    {"neck", Shape::Capsule, {0.015, 0.08, 0}, 0.05, {0, 0, 0.09}, true},
    {"head", Shape::Sphere, {0.065, 0, 0}, 0.35, {0, 0, 0.155}, true},
    {"rshoulder", Shape::Sphere, {0.01, 0, 0}, 0.07, {0.098, 0, 0.075}, false},
    {"rupperarm", Shape::Box, {0.07, 0.08, 0.06}, 0.15, {0.108, 0.02, 0.075}, true},
    {"relbow", Shape::Sphere, {0.01, 0, 0}, 0.035, {0.098, 0.09, 0.084}, false},
    {"rlowerarm", Shape::Box, {0.05, 0.11, 0.05}, 0.2, {0.098, 0.14, 0.084}, true},
    {"lshoulder", Shape::Sphere, {0.01, 0, 0}, 0.07, {-0.098, 0, 0.075}, false},
    {"lupperarm", Shape::Box, {0.07, 0.08, 0.06}, 0.15, {-0.108, 0.02, 0.075}, true},
    {"lelbow", Shape::Sphere, {0.01, 0, 0}, 0.035, {-0.098, 0.09, 0.084}, false},
    {"llowerarm", Shape::Box, {0.05, 0.11, 0.05}, 0.2, {-0.098, 0.14, 0.084}, true},
    {"rhip1", Shape::Sphere, {0.01, 0, 0}, 0.09, {0.055, -0.01, -0.115}, false},
    {"rhip2", Shape::Sphere, {0.01, 0, 0}, 0.125, {0.055, -0.01, -0.115}, false},
    {"rthigh", Shape::Box, {0.07, 0.07, 0.14}, 0.275, {0.055, 0, -0.155}, true},
    {"rshank", Shape::Box, {0.08, 0.07, 0.11}, 0.225, {0.055, 0.005, -0.28}, true},
    {"rankle", Shape::Sphere, {0.01, 0, 0}, 0.125, {0.055, -0.005, -0.335}, false},
    {"rfoot", Shape::Box, {0.08, 0.16, 0.02}, 0.2, {0.055, 0.025, -0.375}, true},
    {"lhip1", Shape::Sphere, {0.01, 0, 0}, 0.09, {-0.055, -0.01, -0.115}, false},
    {"lhip2", Shape::Sphere, {0.01, 0, 0}, 0.125, {-0.055, -0.01, -0.115}, false},
    {"lthigh", Shape::Box, {0.07, 0.07, 0.14}, 0.275, {-0.055, 0, -0.155}, true},
    {"lshank", Shape::Box, {0.08, 0.07, 0.11}, 0.225, {-0.055, 0.005, -0.28}, true},
    {"lankle", Shape::Sphere, {0.01, 0, 0}, 0.125, {-0.055, -0.005, -0.335}, false},
    {"lfoot", Shape::Box, {0.08, 0.16, 0.02}, 0.2, {-0.055, 0.025, -0.375}, true},
}};

// perceptor, effector, keyframe and action names, file sign, mirror joint and
// sign, parent link, axis, anchor, stops (degrees), speed limit. The stops are
// those the real server for the 18 m field installs with its own robot files,
// the wider ranges the player's motions were made for.
const std::array<Joint, kJointCount> kJoints = {{
    {"hj1", "he1", "", "", 1, 0, -1, kTorso, {0, 0, 1}, {0, 0, 0.09}, -120, 120, kMotorSpeed},
    {"hj2", "he2", "", "", -1, 1, 1, kNeck, {1, 0, 0}, {0, 0, 0.15}, -45, 45, kMotorSpeed},

    {"raj1", "rae1", "RSP", "RShoulderPitchCommand", -1, 6, 1, kTorso, {1, 0, 0}, {0.098, 0, 0.075}, -120, 120, kMotorSpeed},
    {"raj2", "rae2", "RSR", "", 1, 7, -1, kRShoulder, {0, 0, 1}, {0.098, 0, 0.075}, -95, 1, kMotorSpeed},
    {"raj3", "rae3", "REY", "", 1, 8, -1, kRUpperArm, {0, 1, 0}, {0.098, 0.09, 0.084}, -120, 120, kMotorSpeed},
    {"raj4", "rae4", "RER", "", 1, 9, -1, kRElbow, {0, 0, 1}, {0.098, 0.09, 0.084}, -1, 90, kMotorSpeed},

    {"laj1", "lae1", "LSP", "LShoulderPitchCommand", -1, 2, 1, kTorso, {1, 0, 0}, {-0.098, 0, 0.075}, -120, 120, kMotorSpeed},
    {"laj2", "lae2", "LSR", "", 1, 3, -1, kLShoulder, {0, 0, 1}, {-0.098, 0, 0.075}, -1, 95, kMotorSpeed},
    {"laj3", "lae3", "LEY", "", 1, 4, -1, kLUpperArm, {0, 1, 0}, {-0.098, 0.09, 0.084}, -120, 120, kMotorSpeed},
    {"laj4", "lae4", "LER", "", 1, 5, -1, kLElbow, {0, 0, 1}, {-0.098, 0.09, 0.084}, -90, 1, kMotorSpeed},

    {"rlj1", "rle1", "RHY", "RHipYawPitchCommand", 1, 16, 1, kTorso, {-kHalfSqrt2, 0, kHalfSqrt2}, {0.055, -0.01, -0.115}, -90, 1, kMotorSpeed},
    {"rlj2", "rle2", "RHR", "RHipRollCommand", 1, 17, -1, kRHip1, {0, 1, 0}, {0.055, -0.01, -0.115}, -45, 25, kMotorSpeed},
    {"rlj3", "rle3", "RHP", "RHipPitchCommand", -1, 18, 1, kRHip2, {1, 0, 0}, {0.055, -0.01, -0.115}, -25, 100, kMotorSpeed},
    {"rlj4", "rle4", "RKP", "RKneePitchCommand", -1, 19, 1, kRThigh, {1, 0, 0}, {0.055, -0.005, -0.235}, -130, 1, kMotorSpeed},
    {"rlj5", "rle5", "RAP", "RAnklePitchCommand", -1, 20, 1, kRShank, {1, 0, 0}, {0.055, -0.005, -0.335}, -45, 75, kAnkleSpeed},
    {"rlj6", "rle6", "RAR", "RAnkleRollCommand", 1, 21, -1, kRAnkle, {0, 1, 0}, {0.055, -0.005, -0.34}, -25, 45, kAnkleSpeed},

    {"llj1", "lle1", "LHY", "LHipYawPitchCommand", 1, 10, 1, kTorso, {-kHalfSqrt2, 0, -kHalfSqrt2}, {-0.055, -0.01, -0.115}, -90, 1, kMotorSpeed},
    {"llj2", "lle2", "LHR", "LHipRollCommand", 1, 11, -1, kLHip1, {0, 1, 0}, {-0.055, -0.01, -0.115}, -25, 45, kMotorSpeed},
    {"llj3", "lle3", "LHP", "LHipPitchCommand", -1, 12, 1, kLHip2, {1, 0, 0}, {-0.055, -0.01, -0.115}, -25, 100, kMotorSpeed},
    {"llj4", "lle4", "LKP", "LKneePitchCommand", -1, 13, 1, kLThigh, {1, 0, 0}, {-0.055, -0.005, -0.235}, -130, 1, kMotorSpeed},
    {"llj5", "lle5", "LAP", "LAnklePitchCommand", -1, 14, 1, kLShank, {1, 0, 0}, {-0.055, -0.005, -0.335}, -45, 75, kAnkleSpeed},
    {"llj6", "lle6", "LAR", "LAnkleRollCommand", 1, 15, -1, kLAnkle, {0, 1, 0}, {-0.055, -0.005, -0.34}, -45, 25, kAnkleSpeed},
}};

// Any side that is not positive means the left foot, the same split as in legJoints.
const LinkInfo& foot(int side) { return kLinks[side > 0 ? kRFoot : kLFoot]; }

}  // namespace

const std::array<LinkInfo, kLinkCount>& links() { return kLinks; }

double totalMass() {
  double mass = 0;
  for (const LinkInfo& l : kLinks) mass += l.mass;
  return mass;
}

const std::array<Joint, kJointCount>& joints() { return kJoints; }

// The match is exact and case-sensitive. Check for -1 before using the result as an index.
int jointIndex(std::string_view perceptor) {
  for (int k = 0; k < kJointCount; ++k)
    if (perceptor == kJoints[k].perceptor) return k;
  return -1;
}

int effectorIndex(std::string_view effector) {
  for (int k = 0; k < kJointCount; ++k)
    if (effector == kJoints[k].effector) return k;
  return -1;
}

// Relies on the joint table holding the right leg in rows 10 to 15 and the left in 16 to 21, both
// from the hip down to the ankle roll.
std::array<int, 6> legJoints(int side) {
  int first = side > 0 ? 10 : 16;
  return {first, first + 1, first + 2, first + 3, first + 4, first + 5};
}

// The mirror column pairs each joint with exactly one other or with itself, so every entry of the
// result gets written. Mirroring left to right keeps turns about x and reverses those about y and
// z: a right hip roll (joint 11) of 0.2 becomes -0.2 at joint 17. The hip yaw-pitch axes are
// already mirrored in the table, so their sign stays 1.
Angles mirrored(const Angles& a) {
  Angles m{};
  for (int k = 0; k < kJointCount; ++k) m[kJoints[k].mirror] = kJoints[k].mirrorSign * a[k];
  return m;
}

std::array<Rigid, kJointCount> linkTransforms(const Angles& a) {
  std::array<Rigid, kJointCount> t;
  for (int k = 0; k < kJointCount; ++k) {
    const Joint& j = kJoints[k];
    Mat3 r = Mat3::axisAngle(j.axis, a[k]);
    // A turn about the anchor instead of the origin: r * (p - anchor) + anchor, which leaves the
    // anchor in place.
    Rigid own{r, j.anchor - r * j.anchor};
    // Axes and anchors are given in the zero pose, so the joint's own turn acts first and the
    // parent's motion carries the result along. The parent's entry is already filled because its
    // joint has a lower index: joint 12 hangs from link 12, which joint 11 moves.
    t[k] = j.parent == kTorso ? own : t[movingJoint(j.parent)] * own;
  }
  return t;
}

// Each leg joint hangs from the link moved by the one before it, so the previous entry is the
// parent. Keep the arithmetic the same as in linkTransforms; the tests compare the two with zero
// tolerance.
std::array<Rigid, 6> legTransforms(const Angles& a, int side) {
  std::array<int, 6> leg = legJoints(side);
  std::array<Rigid, 6> t;
  for (int i = 0; i < 6; ++i) {
    const Joint& j = kJoints[leg[i]];
    Mat3 r = Mat3::axisAngle(j.axis, a[leg[i]]);
    Rigid own{r, j.anchor - r * j.anchor};
    t[i] = i == 0 ? own : t[i - 1] * own;
  }
  return t;
}

Vec3 centreOfMass(const Angles& a) {
  std::array<Rigid, kJointCount> t = linkTransforms(a);
  Vec3 sum;
  double mass = 0;
  for (int l = 0; l < kLinkCount; ++l) {
    const LinkInfo& link = kLinks[l];
    // The torso has no moving joint (movingJoint gives -1), so its centre is taken as it stands,
    // without indexing the transforms.
    Vec3 c = l == kTorso ? link.centre : t[movingJoint(static_cast<Link>(l))] * link.centre;
    sum = sum + c * link.mass;
    mass += link.mass;
  }
  return sum * (1 / mass);
}

// The sole lies under the ankle axes, at the bottom of the foot box.
Vec3 solePoint(int side) {
  const LinkInfo& f = foot(side);
  // Right foot: x is 0.055, y is the ankle's -0.005 rather than the box centre's 0.025, and z is
  // -0.375 - 0.02 / 2 = -0.385.
  return {f.centre.x, joints()[legJoints(side)[5]].anchor.y, f.centre.z - f.size.z / 2};
}

Rigid footPose(const Angles& a, int side) {
  Rigid t = legTransforms(a, side)[5];
  // The transform's own shift is where the torso origin would land, not the foot, so the zero-pose
  // sole point has to be sent through it.
  return {t.rotation, t * solePoint(side)};
}

std::array<Vec3, 4> soleCorners() {
  const LinkInfo& f = foot(1);
  double halfWidth = f.size.x / 2, halfLength = f.size.y / 2;
  // 0.025 - (-0.005) = 0.03, so the sole runs from 0.05 behind the sole point to 0.11 ahead of it.
  // The corners go counter-clockwise seen from above, starting at the back left.
  double ahead = f.centre.y - solePoint(1).y;  // foot box centre ahead of the sole point
  double back = ahead - halfLength, front = ahead + halfLength;
  return {Vec3(-halfWidth, back, 0), Vec3(halfWidth, back, 0), Vec3(halfWidth, front, 0),
          Vec3(-halfWidth, front, 0)};
}

// A hip pitch stop of -25 gives -22 degrees. A stop of -1 would give +2 and shut out the built
// pose, so the result is capped at 0.
double lowestTarget(int k) { return deg2rad(std::min(kJoints[k].minDeg + kStopMarginDeg, 0.0)); }

// The knee's stop of 1 degree would give -2, so 0 is used; a stop of 100 gives 97.
double highestTarget(int k) { return deg2rad(std::max(kJoints[k].maxDeg - kStopMarginDeg, 0.0)); }

}  // namespace robot
