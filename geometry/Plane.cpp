/*
 * Represents a plane by a unit normal and delta, so that a distance is a single dot product. Foot
 * points come from sending a Line3 along the normal; mirroring, the arbitrary point and the
 * intersection of two planes build on that. Code that writes the fields directly must restore the
 * unit length before measuring.
 */
#include "geometry/Plane.h"

#include <cmath>
#include <iomanip>
#include <iostream>
#include <sstream>

#include "geometry/Angles.h"
#include "geometry/Line3.h"

const Plane Plane::XY(VecPosition(0, 0, 1), VecPosition(0, 0, 0));
const Plane Plane::YZ(VecPosition(1, 0, 0), VecPosition(0, 0, 0));
const Plane Plane::XZ(VecPosition(0, 1, 0), VecPosition(0, 0, 0));

Plane::Plane(const VecPosition& normal, const VecPosition& point) { setPlane(normal, point); }

void Plane::setPlane(const VecPosition& normal, const VecPosition& point) {
  this->normal = normal / normal.getMagnitude();
  // Uses the scaled member, not the parameter of the same name: normal (0, 0, 2) through z = 5
  // gives -5, not -10.
  delta = -point.dot(this->normal);
}

bool Plane::setPlaneNormal(const VecPosition& n) {
  // normalize passes the member itself as n, so the length must be read before normal is
  // overwritten; afterwards it would be 1 and delta would stay unscaled.
  double length = n.getMagnitude();
  normal = n / length;
  delta = delta / length;
  return true;
}

void Plane::normalize() { setPlaneNormal(normal); }

bool Plane::setPlaneDelta(double d) {
  delta = d;
  return true;
}

bool Plane::isInside(const VecPosition& p) const { return normal.dot(p) == -delta; }

double Plane::getDistanceToPoint(const VecPosition& p) const {
  return std::fabs(normal.dot(p) + delta);
}

VecPosition Plane::getPointOnPlaneClosestTo(const VecPosition& q) const {
  Line3 alongNormal;
  alongNormal.setPoint(q);
  alongNormal.setVector(normal);
  VecPosition foot;
  alongNormal.getIntersectionWithPlane(*this, foot);
  return foot;
}

VecPosition Plane::getArbitraryPoint() const { return getPointOnPlaneClosestTo(VecPosition()); }

VecPosition Plane::getMirroredPoint(const VecPosition& q) const {
  return getPointOnPlaneClosestTo(q) * 2 - q;
}

double Plane::getDihedralAngle(const Plane& other) const {
  return acosDeg(normal.dot(other.normal));
}

bool Plane::getIntersectionWithPlane(const Plane& other, Line3& out) const {
  if (normal.isParallelTo(other.normal)) return false;
  VecPosition direction = normal.cross(other.normal);
  // Walks inside this plane, at right angles to the common line, until it meets the other plane.
  // Opposite normals pass the parallel check but give a zero cross product, so this walk has no
  // direction and the search below fails.
  Line3 inThisPlane;
  inThisPlane.setPoint(getArbitraryPoint());
  inThisPlane.setVector(direction.cross(normal));
  VecPosition onBoth;
  if (!inThisPlane.getIntersectionWithPlane(other, onBoth)) {
    std::cerr << "(Plane::getIntersectionWithPlane) The planes do not meet" << std::endl;
    return false;
  }
  out.setPoint(onBoth);
  out.setVector(direction);
  return true;
}

std::string Plane::str() const {
  std::ostringstream os;
  os << "(Plane " << normal.str() << " " << std::fixed << std::setprecision(2) << delta << ")";
  return os.str();
}

void Plane::show(std::ostream& os) const { os << str(); }
