#ifndef VELMARK_GEOMETRY_CIRCLE_H
#define VELMARK_GEOMETRY_CIRCLE_H

#include <iosfwd>

#include "geometry/VecPosition.h"

/// A circle in the field plane. The radius is never negative: a radius not greater
/// than 0 is stored as 0.
class Circle {
 public:
  Circle();
  Circle(const VecPosition& center, double radius);

  /// False, with radius 0 stored, when radius is not greater than 0.
  bool setCircle(const VecPosition& center, double radius);
  bool setRadius(double radius);
  bool setCenter(const VecPosition& center);
  VecPosition getCenter() const { return center; }
  double getRadius() const { return radius; }

  double getCircumference() const;
  double getArea() const;
  /// The volume of the sphere with this radius.
  double getVolume() const;

  /// Whether p lies strictly closer to the center than the radius; with ignoreZ the
  /// heights are not compared.
  bool isInside(const VecPosition& p, bool ignoreZ) const;

  /// Writes the crossings with other in the plane through p1 (left of the direction
  /// from this center to other's) and p2 (right), and returns their count: 1 only
  /// when the circles touch exactly. Without a crossing both points are the foot of
  /// the common chord. Concentric circles give non-finite points.
  int getCircleIntersectionPoints(const Circle& other, VecPosition* p1, VecPosition* p2) const;

  /// Area of the overlap with other; 0 when sameHeightOnly and the centers' z differ.
  double getIntersectionArea(const Circle& other, bool sameHeightOnly) const;

  /// Writes "c:(x, y, z), r:radius".
  void show(std::ostream& os) const;

  VecPosition center;
  double radius;
};

#endif
