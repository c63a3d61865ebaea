/*
 * Measures how far the centre of mass lies inside the outline of the soles on the ground. Sole
 * corners and centre of mass are projected into the plane of the standing foot, or of the left one
 * when both stand. The hull orders the corners counter-clockwise, so the smallest signed distance
 * to an edge is the margin.
 */
#include "tools/motiongen/SupportPolygon.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>
#include <vector>

namespace motiongen {

namespace {

using Point = std::pair<double, double>;

double cross2(double ax, double ay, double bx, double by) { return ax * by - ay * bx; }

// Convex hull of points in the plane, counter-clockwise (monotone chain).
std::vector<Point> hull(std::vector<Point> p) {
  std::sort(p.begin(), p.end());
  std::vector<Point> h(2 * p.size());
  size_t k = 0;
  auto turnsLeft = [&](const Point& q) {
    const Point& a = h[k - 2];
    const Point& b = h[k - 1];
    // Strictly left, so repeated points and points along an edge drop out and cannot leave an edge
    // of zero length.
    return cross2(b.first - a.first, b.second - a.second, q.first - a.first, q.second - a.second) > 0;
  };
  for (size_t i = 0; i < p.size(); ++i) {
    while (k >= 2 && !turnsLeft(p[i])) --k;
    h[k++] = p[i];
  }
  for (size_t i = p.size() - 1, lower = k + 1; i-- > 0;) {
    while (k >= lower && !turnsLeft(p[i])) --k;
    h[k++] = p[i];
  }
  // The upper chain ends on the starting point again, so that copy is cut off.
  h.resize(k - 1);
  return h;
}

}  // namespace

bool supportMargin(const robot::Angles& angles, int feet, double& margin, std::string& problem) {
  robot::Rigid foot[2] = {robot::footPose(angles, -1), robot::footPose(angles, 1)};
  int ground = feet == 2 ? 0 : feet;
  robot::Vec3 normal = foot[ground].rotation.column(2);
  if (feet == 2) {
    // Rounding can push the dot product of two unit normals just above 1, where acos gives NaN.
    double tilt = std::acos(std::min(1.0, normal.dot(foot[1].rotation.column(2))));
    double step = std::fabs((foot[1].shift - foot[0].shift).dot(normal));
    if (tilt > robot::deg2rad(2) || step > 0.005) {
      char text[96];
      std::snprintf(text, sizeof text, "the feet are not flat on one plane (%.1f deg, %.3f m)",
                    robot::rad2deg(tilt), step);
      problem = text;
      return false;
    }
  }
  robot::Vec3 across = foot[ground].rotation.column(0);
  robot::Vec3 along = normal.cross(across);
  robot::Vec3 origin = foot[ground].shift;
  std::vector<Point> points;
  for (int i = 0; i < 2; ++i) {
    if (feet != 2 && i != feet) continue;
    for (const robot::Vec3& c : robot::soleCorners()) {
      robot::Vec3 p = foot[i] * c - origin;
      points.emplace_back(p.dot(across), p.dot(along));
    }
  }
  robot::Vec3 com = robot::centreOfMass(angles) - origin;
  double cx = com.dot(across), cy = com.dot(along);
  std::vector<Point> h = hull(points);
  margin = 1e9;
  for (size_t i = 0; i < h.size(); ++i) {
    const Point& a = h[i];
    const Point& b = h[(i + 1) % h.size()];
    double ex = b.first - a.first, ey = b.second - a.second;
    // Positive to the left of the edge, which is inside: for the edge (0.1, 0) and a point 0.02 to
    // its left, 0.002 / 0.1 = 0.02.
    double inside = cross2(ex, ey, cx - a.first, cy - a.second) / std::sqrt(ex * ex + ey * ey);
    margin = std::min(margin, inside);
  }
  return true;
}

}  // namespace motiongen
