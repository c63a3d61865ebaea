#include "robot/LegIK.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace robot {

namespace {

const int kMaxIterations = 100;
const double kTolerance = 1e-12;
const double kMaxStep = 0.3;  // radians

// The reach kept for a target out of reach, as knee bends: a straight knee
// makes the leg's Jacobian singular, a fully bent one sits on the stop.
const double kLeastKneeBend = deg2rad(10);
const double kMostKneeBend = deg2rad(125);

// Solves the 6x6 system m x = b by Gaussian elimination with partial pivoting.
bool solve6(double m[6][7], double x[6]) {
  for (int c = 0; c < 6; ++c) {
    int pivot = c;
    for (int r = c + 1; r < 6; ++r)
      if (std::fabs(m[r][c]) > std::fabs(m[pivot][c])) pivot = r;
    if (std::fabs(m[pivot][c]) < 1e-14) return false;
    for (int k = 0; k < 7; ++k) std::swap(m[c][k], m[pivot][k]);
    for (int r = c + 1; r < 6; ++r) {
      double f = m[r][c] / m[c][c];
      for (int k = c; k < 7; ++k) m[r][k] -= f * m[c][k];
    }
  }
  for (int r = 5; r >= 0; --r) {
    double s = m[r][6];
    for (int k = r + 1; k < 6; ++k) s -= m[r][k] * x[k];
    x[r] = s / m[r][r];
  }
  return true;
}

// Newton's method from a crouched leg. Returns whether it converged; if not,
// the leg holds the iterate that came nearest to the target.
bool newtonSolve(const Rigid& target, int side, Angles& angles) {
  std::array<int, 6> leg = legJoints(side);
  const double crouch[6] = {0, 0, deg2rad(30), deg2rad(-60), deg2rad(30), 0};
  for (int i = 0; i < 6; ++i) angles[leg[i]] = crouch[i];

  double nearest = INFINITY;
  double nearestAngles[6];
  std::copy(crouch, crouch + 6, nearestAngles);
  for (int iteration = 0; iteration < kMaxIterations; ++iteration) {
    std::array<Rigid, 6> t = legTransforms(angles, side);
    Rigid foot{t[5].rotation, t[5] * solePoint(side)};
    Vec3 dp = target.shift - foot.shift;
    Vec3 dr = (target.rotation * foot.rotation.transposed()).rotationVector();
    double error = dp.dot(dp) + dr.dot(dr);
    if (error < nearest) {
      nearest = error;
      for (int i = 0; i < 6; ++i) nearestAngles[i] = angles[leg[i]];
    }
    if (error < kTolerance * kTolerance) return true;

    double m[6][7];
    for (int i = 0; i < 6; ++i) {
      const Joint& j = joints()[leg[i]];
      Rigid before = i == 0 ? Rigid{} : t[i - 1];
      Vec3 axis = before.rotation * j.axis;
      Vec3 point = before * j.anchor;
      Vec3 linear = axis.cross(foot.shift - point);
      const double column[6] = {linear.x, linear.y, linear.z, axis.x, axis.y, axis.z};
      for (int r = 0; r < 6; ++r) m[r][i] = column[r];
    }
    const double rhs[6] = {dp.x, dp.y, dp.z, dr.x, dr.y, dr.z};
    for (int r = 0; r < 6; ++r) m[r][6] = rhs[r];
    double step[6];
    if (!solve6(m, step)) break;
    // Far from the solution a full Newton step can jump to the other knee branch.
    double largest = 0;
    for (double s : step) largest = std::max(largest, std::fabs(s));
    double scale = largest > kMaxStep ? kMaxStep / largest : 1.0;
    for (int i = 0; i < 6; ++i) angles[leg[i]] += scale * step[i];
  }
  for (int i = 0; i < 6; ++i) angles[leg[i]] = nearestAngles[i];
  return false;
}

// The ankle roll axis for a foot at `target`.
Vec3 ankleFor(const Rigid& target, int side) {
  return target * (joints()[legJoints(side)[5]].anchor - solePoint(side));
}

// The hip's pitch axis, whose point the leg's motion leaves in place.
const Vec3& hip(int side) { return joints()[legJoints(side)[2]].anchor; }

// Distance from the hip to the ankle roll axis with the knee bent by `bend`
// and the ankle straight.
double hipToAnkle(int side, double bend) {
  const Joint& knee = joints()[legJoints(side)[3]];
  const Vec3& ankle = joints()[legJoints(side)[5]].anchor;
  Mat3 r = Mat3::axisAngle(knee.axis, -bend);
  return (knee.anchor - hip(side) + r * (ankle - knee.anchor)).length();
}

// Whether the ankle roll axis of a foot at `target` lies nearer to the hip than
// the knee's stop lets it come, or farther than thigh and shank stretched in
// one line could put it; Newton's method would only fail slowly there.
bool plainlyOutOfReach(const Rigid& target, int side) {
  std::array<int, 6> leg = legJoints(side);
  const Vec3& knee = joints()[leg[3]].anchor;
  const Vec3& ankle = joints()[leg[4]].anchor;
  const Vec3& ankleRoll = joints()[leg[5]].anchor;
  double longest = (knee - hip(side)).length() + (ankle - knee).length() + (ankleRoll - ankle).length();
  double shortest = hipToAnkle(side, -deg2rad(joints()[leg[3]].minDeg));
  double distance = (ankleFor(target, side) - hip(side)).length();
  return distance < shortest || distance > longest;
}

// The target moved along the line from the hip to its ankle roll axis until
// the leg reaches it, its orientation kept.
Rigid withinReach(const Rigid& target, int side) {
  Vec3 ankle = ankleFor(target, side);
  Vec3 away = ankle - hip(side);
  double distance = away.length();
  Vec3 direction = distance > 1e-9 ? away * (1 / distance) : Vec3(0, 0, -1);
  double kept = std::clamp(distance, hipToAnkle(side, kMostKneeBend), hipToAnkle(side, kLeastKneeBend));
  return {target.rotation, target.shift + (hip(side) + direction * kept - ankle)};
}

double lowStop(int k) { return deg2rad(joints()[k].minDeg); }
double highStop(int k) { return deg2rad(joints()[k].maxDeg); }

}  // namespace

LegFit solveLegPastStops(const Rigid& target, int side, Angles& angles) {
  if (plainlyOutOfReach(target, side) || !newtonSolve(target, side, angles)) {
    newtonSolve(withinReach(target, side), side, angles);
    return LegFit::kOutOfReach;
  }
  for (int k : legJoints(side))
    if (angles[k] < lowStop(k) || angles[k] > highStop(k)) return LegFit::kPastStop;
  return LegFit::kReached;
}

LegFit solveLeg(const Rigid& target, int side, Angles& angles) {
  LegFit fit = solveLegPastStops(target, side, angles);
  for (int k : legJoints(side)) angles[k] = std::clamp(angles[k], lowStop(k), highStop(k));
  return fit;
}

}  // namespace robot
