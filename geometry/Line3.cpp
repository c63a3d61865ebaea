/*
 * Represents a line in space by a point on it and a direction of length 1. The building methods
 * funnel into makeLineFromTwoPoints, except the one from angles, which gets unit length from polar
 * coordinates. Queries rest on dot and cross products with the direction; line crossings first
 * compare the distance between the lines, then find their nearest points. Methods that can fail
 * return false, and getDistanceWithPoint reports a zero direction as -1000.
 */
#include "geometry/Line3.h"

#include <cmath>
#include <iostream>

#include "geometry/Line.h"
#include "geometry/Numbers.h"
#include "geometry/Plane.h"

Line3::Line3() : direction(1, 0, 0) {}

Line3::Line3(const VecPosition& point, double azimuth, double elevation) {
  makeLineFromPointAndAngle(point, azimuth, elevation);
}

// The result is dropped: for identical points only the diagnostic tells, and the members keep
// their default values.
Line3::Line3(const VecPosition& p1, const VecPosition& p2) { makeLineFromTwoPoints(p1, p2); }

Line3::Line3(const Line& line) { makeLineFromLineAndXYPlane(line); }

void Line3::makeLineFromPointAndAngle(const VecPosition& point, double azimuth,
                                      double elevation) {
  direction = VecPosition(1, azimuth, elevation, POLAR);
  this->point = point;
}

bool Line3::makeLineFromTwoPoints(const VecPosition& p1, const VecPosition& p2) {
  // Tested before anything is stored, so a failed call leaves the line as it was.
  if (p1 == p2) {
    std::cerr << "(Line3::makeLineFromTwoPoints) Given points are identical" << std::endl;
    return false;
  }
  setVector(p2 - p1);
  point = p1;
  return true;
}

bool Line3::makeLineFromVectorAndPoint(const VecPosition& v, const VecPosition& p) {
  // The stored point is p - v, not p, though both lie on the line. A zero v makes the points equal
  // and fails.
  return makeLineFromTwoPoints(p - v, p);
}

bool Line3::makeLineFromLineAndXYPlane(const Line& line) {
  // Step along the axis the line runs closer to, so neither point is far away and
  // no coordinate has to be solved on a line parallel to its axis.
  if (std::fabs(line.a) >= std::fabs(line.b)) {
    return makeLineFromTwoPoints(VecPosition(0, line.getYGivenX(0), 0),
                                 VecPosition(1, line.getYGivenX(1), 0));
  }
  return makeLineFromTwoPoints(VecPosition(line.getXGivenY(0), 0, 0),
                               VecPosition(line.getXGivenY(1), 1, 0));
}

void Line3::setVector(const VecPosition& v) {
  direction = v;
  // Unit length matters later: getPointOnLineClosestTo uses the dot product as a distance without
  // dividing by the length.
  direction.normalize();
}

std::string Line3::str() const { return "(Line3 V" + direction.str() + " P" + point.str() + ")"; }

double Line3::getDistanceWithPoint(const VecPosition& q) const {
  if (direction == 0) {
    std::cerr << "(Line3::getDistanceWithLine) Direction vector is zero" << std::endl;
    return -1000;
  }
  // The cross product's length is the direction's length times the perpendicular distance,
  // whichever point of the line is stored.
  return direction.cross(point - q).getMagnitude() / direction.getMagnitude();
}

bool Line3::isPointOnLine(const VecPosition& q) const {
  double distance = getDistanceWithPoint(q);
  // The lower bound rejects the -1000 returned for a zero direction, which would otherwise pass as
  // close.
  return distance >= 0 && distance <= EPSILON;
}

VecPosition Line3::getPointOnLineClosestTo(const VecPosition& q) const {
  return point + direction * direction.dot(q - point);
}

double Line3::getDistanceWithLine(const Line3& other) const {
  VecPosition n = direction.cross(other.direction);
  double length = n.getMagnitude();
  // n is perpendicular to both lines, so the part of the connection along n is the shortest
  // distance. For the x axis and a line along y at height 3, n is (0, 0, 1) and the result 3.
  // Nearly parallel lines have no usable n and are measured from a point instead.
  if (length >= EPSILON) return std::fabs(n.dot(other.point - point)) / length;
  return getDistanceWithPoint(other.point);
}

namespace {

bool isNearZero(const VecPosition& v) {
  return std::fabs(v.x) < EPSILON && std::fabs(v.y) < EPSILON && std::fabs(v.z) < EPSILON;
}

}  // namespace

bool Line3::getLineLineIntersection(const Line3& other, Line3& segment, VecPosition* pa,
                                    VecPosition* pb) const {
  const VecPosition& d = direction;
  const VecPosition& e = other.direction;
  if (isNearZero(d) || isNearZero(e)) return false;
  double dd = d.dot(d);
  double de = d.dot(e);
  double ee = e.dot(e);
  double determinant = dd * ee - de * de;
  // For unit directions the determinant is the squared sine of the angle between them, so lines
  // less than about 0.57 degrees apart are refused. No output has been written by then.
  if (std::fabs(determinant) < EPSILON) return false;
  // Parameters s on this line and t on the other where the connection is
  // perpendicular to both directions.
  VecPosition w = point - other.point;
  double dw = d.dot(w);
  double ew = e.dot(w);
  // For the x axis through the origin and a line along y through (2, 0, 3), dw = -2 and ew = 0, so
  // s = 2 and t = 0: the nearest points are (2, 0, 0) and (2, 0, 3).
  double s = (de * ew - ee * dw) / determinant;
  double t = (dd * ew - de * dw) / determinant;
  VecPosition nearA = point + d * s;
  VecPosition nearB = other.point + e * t;
  if (pa != nullptr) *pa = nearA;
  if (pb != nullptr) *pb = nearB;
  // Crossing lines have no connecting segment, so segment keeps its former value although the call
  // succeeds.
  if (nearA != nearB) segment.makeLineFromTwoPoints(nearA, nearB);
  return true;
}

bool Line3::getIntersectionWithLine(const Line3& other, VecPosition& out) const {
  // Set first, so that each false return below leaves this marker in out.
  out = UnknownPosition;
  if (getDistanceWithLine(other) > EPSILON) return false;
  // Coinciding lines share all their points; this line's own point stands for them.
  if (direction.isParallelTo(other.direction) && other.getDistanceWithPoint(point) <= EPSILON) {
    out = point;
    return true;
  }
  Line3 segment;
  VecPosition pa;
  VecPosition pb;
  if (!getLineLineIntersection(other, segment, &pa, &pb)) return false;
  // The nearest points may still differ within the tolerance, and the midpoint favours neither
  // line.
  out = (pa + pb) / 2;
  return true;
}

bool Line3::getIntersectionWithPlane(const Plane& plane, VecPosition& out) const {
  out = UnknownPosition;
  double s = plane.normal.dot(direction);
  // A parallel line has no single crossing, so one lying within the plane is refused as well.
  if (s == 0) return false;
  // Solves normal . (point + t * direction) + delta = 0. For normal (0, 0, 1), delta -2 and a line
  // from (1, 0, 5) pointing down, s = -1 and t = 3, which gives (1, 0, 2).
  double t = -(plane.normal.dot(point) + plane.delta) / s;
  out = point + direction * t;
  return true;
}

bool Line3::getProjectionOnPlane(const Plane& plane, Line3& out) const {
  if (direction.isParallelTo(plane.normal)) return false;
  // A direction opposite to the normal is also perpendicular to the plane; its two
  // shadows coincide and no line results.
  return out.makeLineFromTwoPoints(plane.getPointOnPlaneClosestTo(point),
                                   plane.getPointOnPlaneClosestTo(point + direction));
}

bool Line3::operator==(const Line3& other) const {
  // The stored points need not match: it is enough that the other's point lies on this line.
  return direction.isParallelTo(other.direction) && getDistanceWithPoint(other.point) < EPSILON;
}

bool Line3::operator!=(const Line3& other) const { return !(*this == other); }
