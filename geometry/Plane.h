#ifndef VELMARK_GEOMETRY_PLANE_H
#define VELMARK_GEOMETRY_PLANE_H

#include <iosfwd>
#include <string>

#include "geometry/VecPosition.h"

class Line3;

/// A plane in space: the points p with normal*p + delta = 0. Every setter leaves
/// the normal at unit length; a zero normal is not guarded.
class Plane {
 public:
  /// The plane through point perpendicular to normal.
  Plane(const VecPosition& normal, const VecPosition& point);

  void setPlane(const VecPosition& normal, const VecPosition& point);
  /// Divides n and the current delta by the length of n, so the equation keeps
  /// its points up to that scale.
  bool setPlaneNormal(const VecPosition& n);
  void normalize();
  bool setPlaneDelta(double d);
  double getPlaneDelta() const { return delta; }
  VecPosition getPlaneNormal() const { return normal; }

  /// Whether p satisfies the equation exactly.
  bool isInside(const VecPosition& p) const;
  double getDistanceToPoint(const VecPosition& p) const;
  /// The foot point of q on the plane.
  VecPosition getPointOnPlaneClosestTo(const VecPosition& q) const;
  /// The point of the plane nearest the origin.
  VecPosition getArbitraryPoint() const;
  /// q mirrored at the plane.
  VecPosition getMirroredPoint(const VecPosition& q) const;
  /// The angle between the normals in degrees, in [0, 180].
  double getDihedralAngle(const Plane& other) const;
  /// The line common to both planes. False for parallel normals; also false, with a
  /// diagnostic on standard error, when the planes do not meet.
  bool getIntersectionWithPlane(const Plane& other, Line3& out) const;

  /// "(Plane (x y z) delta)", two decimals.
  std::string str() const;
  void show(std::ostream& os) const;

  static const Plane XY;
  static const Plane YZ;
  static const Plane XZ;

  double delta;
  VecPosition normal;
};

#endif
