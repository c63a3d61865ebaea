/*
 * Keeps a center and a radius and derives measures, containment and overlaps from them. The
 * setters hold the radius at 0 or above, but both fields are public, so direct writes bypass that
 * rule. The overlap area builds on the crossing points: their midpoint and half distance describe
 * the common chord, which splits the overlap into one segment of each circle.
 */
#include "geometry/Circle.h"

#include <cmath>
#include <iostream>

#include "geometry/Numbers.h"

Circle::Circle() : radius(0) {}

Circle::Circle(const VecPosition& center, double radius) : radius(0) {
  setCircle(center, radius);
}

// The center is stored before the radius is judged, so a false result still moves the circle.
bool Circle::setCircle(const VecPosition& center, double radius) {
  setCenter(center);
  return setRadius(radius);
}

bool Circle::setRadius(double radius) {
  // NaN also fails this comparison and is stored as 0.
  bool positive = radius > 0;
  this->radius = positive ? radius : 0;
  return positive;
}

bool Circle::setCenter(const VecPosition& center) {
  this->center = center;
  return true;
}

double Circle::getCircumference() const { return 2 * PI * radius; }

double Circle::getArea() const { return PI * radius * radius; }

double Circle::getVolume() const { return 4.0 / 3.0 * PI * radius * radius * radius; }

bool Circle::isInside(const VecPosition& p, bool ignoreZ) const {
  VecPosition offset = p - center;
  if (ignoreZ) offset.z = 0;
  // With radius 0 nothing is inside, not even the center.
  return offset.getMagnitude() < radius;
}

namespace {

void store(VecPosition* out, double x, double y) {
  if (out != nullptr) *out = VecPosition(x, y, 0);
}

}  // namespace

int Circle::getCircleIntersectionPoints(const Circle& other, VecPosition* p1,
                                        VecPosition* p2) const {
  double dx = other.center.x - center.x;
  double dy = other.center.y - center.y;
  double d = std::sqrt(dx * dx + dy * dy);
  double ux = dx / d;
  double uy = dy / d;
  double r1 = radius;
  double r2 = other.radius;
  // Distance from this center to the common chord along the line of centers. Radii 5 and 5 at
  // distance 6 give a = 36 / 12 = 3, h2 = 25 - 9 = 16 and h = 4, so the points lie 4 to either
  // side.
  double a = (d * d + r1 * r1 - r2 * r2) / (2 * d);
  double h2 = r1 * r1 - a * a;
  // Without a crossing h2 is negative; h = 0 avoids the root of a negative number and puts both
  // points on the chord's foot.
  double h = h2 > 0 ? std::sqrt(h2) : 0;
  double mx = center.x + a * ux;
  double my = center.y + a * uy;
  store(p1, mx - h * uy, my + h * ux);
  store(p2, mx + h * uy, my - h * ux);
  if (h2 < 0) return 0;
  return h2 == 0 ? 1 : 2;
}

namespace {

double planarDistance(const VecPosition& p, const VecPosition& q) {
  double dx = p.x - q.x;
  double dy = p.y - q.y;
  return std::sqrt(dx * dx + dy * dy);
}

// Area of the part of a circle cut off by a chord of half length h whose midpoint
// is m. The part holding the other center is the smaller segment when the chord
// lies between the centers, and the larger one when it lies beyond this center.
double segmentArea(const Circle& circle, const VecPosition& towards, const VecPosition& m,
                   double h) {
  double r = circle.radius;
  double angle = std::asin(h / r);
  // m has z = 0 while the center may be raised, so the distance is taken in the plane.
  double offset = planarDistance(m, circle.center);
  VecPosition toChord = m - circle.center;
  VecPosition toOther = towards - circle.center;
  bool chordBeyondCenter = toChord.x * toOther.x + toChord.y * toOther.y < 0;
  // The sector r * r * angle covers the smaller side; past the center the rest of the circle is
  // wanted, and the triangle h * offset is added instead of removed.
  if (chordBeyondCenter) return r * r * (PI - angle) + h * offset;
  return r * r * angle - h * offset;
}

}  // namespace

double Circle::getIntersectionArea(const Circle& other, bool sameHeightOnly) const {
  if (sameHeightOnly && center.z != other.center.z) return 0;
  double d = center.getDistanceTo(other.center);
  if (d > radius + other.radius) return 0;
  // One circle lies within the other, so the overlap is the smaller circle. Equal centers end here
  // too, before the crossing code divides by their distance.
  if (std::fabs(other.radius - radius) >= d) {
    double inner = min(radius, other.radius);
    return PI * inner * inner;
  }
  VecPosition p1;
  VecPosition p2;
  if (getCircleIntersectionPoints(other, &p1, &p2) != 2) return 0;
  VecPosition m = (p1 + p2) / 2;
  double h = (p1 - m).getMagnitude();
  return segmentArea(*this, other.center, m, h) + segmentArea(other, center, m, h);
}

void Circle::show(std::ostream& os) const { os << "c:" << center << ", r:" << radius; }
