#include "robot/NaoModel.h"

#include <algorithm>

namespace robot {

namespace {

const double kHalfSqrt2 = 0.70710678118654752;

// Axes, anchors and stops of the standard Nao (robot type 0).
const std::array<Joint, kJointCount> kJoints = {{
    {"hj1", "", "", 1, 0, -1, -1, {0, 0, 1}, {0, 0, 0.09}, -120, 120},
    {"hj2", "", "", -1, 1, 1, 0, {1, 0, 0}, {0, 0, 0.15}, -45, 45},
    {"raj1", "RSP", "RShoulderPitchCommand", -1, 6, 1, -1, {1, 0, 0}, {0.098, 0, 0.075}, -120, 120},
    {"raj2", "RSR", "", 1, 7, -1, 2, {0, 0, 1}, {0.098, 0, 0.075}, -95, 1},
    {"raj3", "REY", "", 1, 8, -1, 3, {0, 1, 0}, {0.098, 0.09, 0.084}, -120, 120},
    {"raj4", "RER", "", 1, 9, -1, 4, {0, 0, 1}, {0.098, 0.09, 0.084}, -1, 90},
    {"laj1", "LSP", "LShoulderPitchCommand", -1, 2, 1, -1, {1, 0, 0}, {-0.098, 0, 0.075}, -120, 120},
    {"laj2", "LSR", "", 1, 3, -1, 6, {0, 0, 1}, {-0.098, 0, 0.075}, -1, 95},
    {"laj3", "LEY", "", 1, 4, -1, 7, {0, 1, 0}, {-0.098, 0.09, 0.084}, -120, 120},
    {"laj4", "LER", "", 1, 5, -1, 8, {0, 0, 1}, {-0.098, 0.09, 0.084}, -90, 1},
    {"rlj1", "RHY", "RHipYawPitchCommand", 1, 16, 1, -1, {-kHalfSqrt2, 0, kHalfSqrt2}, {0.055, -0.01, -0.115}, -90, 1},
    {"rlj2", "RHR", "RHipRollCommand", 1, 17, -1, 10, {0, 1, 0}, {0.055, -0.01, -0.115}, -45, 25},
    {"rlj3", "RHP", "RHipPitchCommand", -1, 18, 1, 11, {1, 0, 0}, {0.055, -0.01, -0.115}, -25, 100},
    {"rlj4", "RKP", "RKneePitchCommand", -1, 19, 1, 12, {1, 0, 0}, {0.055, -0.005, -0.235}, -130, 1},
    {"rlj5", "RAP", "RAnklePitchCommand", -1, 20, 1, 13, {1, 0, 0}, {0.055, -0.005, -0.335}, -45, 75},
    {"rlj6", "RAR", "RAnkleRollCommand", 1, 21, -1, 14, {0, 1, 0}, {0.055, -0.005, -0.34}, -25, 45},
    {"llj1", "LHY", "LHipYawPitchCommand", 1, 10, 1, -1, {-kHalfSqrt2, 0, -kHalfSqrt2}, {-0.055, -0.01, -0.115}, -90, 1},
    {"llj2", "LHR", "LHipRollCommand", 1, 11, -1, 16, {0, 1, 0}, {-0.055, -0.01, -0.115}, -25, 45},
    {"llj3", "LHP", "LHipPitchCommand", -1, 12, 1, 17, {1, 0, 0}, {-0.055, -0.01, -0.115}, -25, 100},
    {"llj4", "LKP", "LKneePitchCommand", -1, 13, 1, 18, {1, 0, 0}, {-0.055, -0.005, -0.235}, -130, 1},
    {"llj5", "LAP", "LAnklePitchCommand", -1, 14, 1, 19, {1, 0, 0}, {-0.055, -0.005, -0.335}, -45, 75},
    {"llj6", "LAR", "LAnkleRollCommand", 1, 15, -1, 20, {0, 1, 0}, {-0.055, -0.005, -0.34}, -45, 25},
}};

struct Link {
  int joint;  // the joint that moves it, -1 for the torso
  Vec3 centre;
  double mass;
};

// Link centres (zero pose, torso frame) and masses.
const Link kLinks[] = {
    {-1, {0, 0, 0}, 1.2171},
    {0, {0, 0, 0.09}, 0.05},
    {1, {0, 0, 0.155}, 0.35},
    {2, {0.098, 0, 0.075}, 0.07},
    {3, {0.108, 0.02, 0.075}, 0.15},
    {4, {0.098, 0.09, 0.084}, 0.035},
    {5, {0.098, 0.14, 0.084}, 0.2},
    {6, {-0.098, 0, 0.075}, 0.07},
    {7, {-0.108, 0.02, 0.075}, 0.15},
    {8, {-0.098, 0.09, 0.084}, 0.035},
    {9, {-0.098, 0.14, 0.084}, 0.2},
    {10, {0.055, -0.01, -0.115}, 0.09},
    {11, {0.055, -0.01, -0.115}, 0.125},
    {12, {0.055, 0, -0.155}, 0.275},
    {13, {0.055, 0.005, -0.28}, 0.225},
    {14, {0.055, -0.005, -0.335}, 0.125},
    {15, {0.055, 0.025, -0.375}, 0.2},
    {16, {-0.055, -0.01, -0.115}, 0.09},
    {17, {-0.055, -0.01, -0.115}, 0.125},
    {18, {-0.055, 0, -0.155}, 0.275},
    {19, {-0.055, 0.005, -0.28}, 0.225},
    {20, {-0.055, -0.005, -0.335}, 0.125},
    {21, {-0.055, 0.025, -0.375}, 0.2},
};

const double kSoleZ = -0.385;
const double kFootHalfWidth = 0.04;
const double kFootHalfLength = 0.08;
const double kFootCentreAhead = 0.03;  // foot box centre ahead of the ankle axes

}  // namespace

const std::array<Joint, kJointCount>& joints() { return kJoints; }

int jointIndex(std::string_view perceptor) {
  for (int k = 0; k < kJointCount; ++k)
    if (perceptor == kJoints[k].perceptor) return k;
  return -1;
}

std::array<int, 6> legJoints(int side) {
  int first = side > 0 ? 10 : 16;
  return {first, first + 1, first + 2, first + 3, first + 4, first + 5};
}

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
    Rigid own{r, j.anchor - r * j.anchor};
    t[k] = j.parent < 0 ? own : t[j.parent] * own;
  }
  return t;
}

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
  for (const Link& l : kLinks) {
    Vec3 c = l.joint < 0 ? l.centre : t[l.joint] * l.centre;
    sum = sum + c * l.mass;
    mass += l.mass;
  }
  return sum * (1 / mass);
}

Vec3 solePoint(int side) { return {side * 0.055, -0.005, kSoleZ}; }

Rigid footPose(const Angles& a, int side) {
  Rigid t = legTransforms(a, side)[5];
  return {t.rotation, t * solePoint(side)};
}

std::array<Vec3, 4> soleCorners() {
  double back = kFootCentreAhead - kFootHalfLength, front = kFootCentreAhead + kFootHalfLength;
  return {Vec3(-kFootHalfWidth, back, 0), Vec3(kFootHalfWidth, back, 0), Vec3(kFootHalfWidth, front, 0),
          Vec3(-kFootHalfWidth, front, 0)};
}

double lowestTarget(int k) { return deg2rad(std::min(kJoints[k].minDeg + kStopMarginDeg, 0.0)); }

double highestTarget(int k) { return deg2rad(std::max(kJoints[k].maxDeg - kStopMarginDeg, 0.0)); }

}  // namespace robot
