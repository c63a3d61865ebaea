/*
 * Finds the six joint angles of a leg by Newton iteration from a fixed crouch. Each round computes
 * the sole's position and orientation from the current angles, compares them with the target, and
 * solves a 6x6 linear system for the joint changes that would remove the error. The loop ends with
 * success once the error is tiny, and with failure when the system is singular or the iterations
 * run out.
 */
#include "tools/motiongen/LegIK.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace motiongen {

namespace {

const int kMaxIterations = 100;
const double kTolerance = 1e-12;
const double kMaxStep = 0.3;  // radians

// Solves the 6x6 system m x = b by Gaussian elimination with partial pivoting.
bool solve6(double m[6][7], double x[6]) {
  for (int c = 0; c < 6; ++c) {
    int pivot = c;
    for (int r = c + 1; r < 6; ++r)
      if (std::fabs(m[r][c]) > std::fabs(m[pivot][c])) pivot = r;
    // No usable pivot means that some foot movement cannot be made by these joints in this pose;
    // solveLeg() then gives up.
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

}  // namespace

bool solveLeg(const Rigid& target, int side, Angles& angles) {
  std::array<int, 6> leg = legJoints(side);
  const double crouch[6] = {0, 0, deg2rad(30), deg2rad(-60), deg2rad(30), 0};
  for (int i = 0; i < 6; ++i) angles[leg[i]] = crouch[i];

  for (int iteration = 0; iteration < kMaxIterations; ++iteration) {
    std::array<Rigid, kJointCount> t = linkTransforms(angles);
    Rigid foot{t[leg[5]].rotation, t[leg[5]] * solePoint(side)};
    Vec3 dp = target.shift - foot.shift;
    // The turn still missing, expressed in the torso frame like dp, so that it matches the joint
    // axes in the matrix below.
    Vec3 dr = (target.rotation * foot.rotation.transposed()).rotationVector();
    if (dp.dot(dp) + dr.dot(dr) < kTolerance * kTolerance) return true;

    double m[6][7];
    for (int i = 0; i < 6; ++i) {
      const Joint& j = joints()[leg[i]];
      Rigid before = j.parent < 0 ? Rigid{} : t[j.parent];
      Vec3 axis = before.rotation * j.axis;
      Vec3 point = before * j.anchor;
      // Turning a joint moves the sole at right angles to the axis, in proportion to its distance
      // from it; the axis itself is the turning part of the column.
      Vec3 linear = axis.cross(foot.shift - point);
      const double column[6] = {linear.x, linear.y, linear.z, axis.x, axis.y, axis.z};
      for (int r = 0; r < 6; ++r) m[r][i] = column[r];
    }
    const double error[6] = {dp.x, dp.y, dp.z, dr.x, dr.y, dr.z};
    for (int r = 0; r < 6; ++r) m[r][6] = error[r];
    double step[6];
    if (!solve6(m, step)) return false;
    // Far from the solution a full Newton step can jump to the other knee branch.
    double largest = 0;
    for (double s : step) largest = std::max(largest, std::fabs(s));
    // One factor for all six joints keeps the direction of the step: a largest change of 0.6
    // halves them all.
    double scale = largest > kMaxStep ? kMaxStep / largest : 1.0;
    for (int i = 0; i < 6; ++i) angles[leg[i]] += scale * step[i];
  }
  return false;
}

}  // namespace motiongen
