#ifndef VELMARK_GEOMETRY_LINE3_H
#define VELMARK_GEOMETRY_LINE3_H

#include <string>

#include "geometry/VecPosition.h"

class Line;
class Plane;

/// A line in space: the points point + t*direction. The direction is kept at unit
/// length whenever it is longer than 0.0001. "Parallel" means
/// VecPosition::isParallelTo: opposite directions are not parallel.
class Line3 {
 public:
  /// The x axis.
  Line3();
  Line3(const VecPosition& point, double azimuth, double elevation);
  /// See makeLineFromTwoPoints; identical points leave both fields (0, 0, 0).
  Line3(const VecPosition& p1, const VecPosition& p2);
  explicit Line3(const Line& line);

  /// Through point in the direction given in degrees.
  void makeLineFromPointAndAngle(const VecPosition& point, double azimuth, double elevation);
  /// From p1 towards p2. Identical points print a diagnostic on standard error,
  /// leave the line unchanged and return false.
  bool makeLineFromTwoPoints(const VecPosition& p1, const VecPosition& p2);
  /// Along v, stored with the point p - v; false as makeLineFromTwoPoints.
  bool makeLineFromVectorAndPoint(const VecPosition& v, const VecPosition& p);
  /// The planar line placed in the plane z = 0.
  bool makeLineFromLineAndXYPlane(const Line& line);

  VecPosition getVector() const { return direction; }
  VecPosition getPoint() const { return point; }
  void setPoint(const VecPosition& p) { point = p; }
  /// Stores v, scaled to unit length when longer than 0.0001.
  void setVector(const VecPosition& v);

  /// "(Line3 V(x y z) P(x y z))", two decimals.
  std::string str() const;

  /// With a zero direction prints a diagnostic on standard error and returns -1000.
  double getDistanceWithPoint(const VecPosition& q) const;
  /// Whether q lies within 0.0001 of the line; false with a zero direction.
  bool isPointOnLine(const VecPosition& q) const;
  VecPosition getPointOnLineClosestTo(const VecPosition& q) const;
  double getDistanceWithLine(const Line3& other) const;

  /// The shortest connection between the two lines: pa on this line, pb on other,
  /// each written when not null; segment becomes the line from pa to pb when they
  /// differ. False, with nothing written, for a (near) zero direction or for lines
  /// parallel within 0.0001.
  bool getLineLineIntersection(const Line3& other, Line3& segment, VecPosition* pa,
                               VecPosition* pb) const;
  /// The common point of the two lines, when they come within 0.0001 of each other;
  /// out is UnknownPosition when false.
  bool getIntersectionWithLine(const Line3& other, VecPosition& out) const;
  /// out is UnknownPosition when false (the line runs along the plane).
  bool getIntersectionWithPlane(const Plane& plane, VecPosition& out) const;
  /// The line's shadow on the plane along its normal; false, with out unchanged,
  /// when the line is perpendicular to the plane.
  bool getProjectionOnPlane(const Plane& plane, Line3& out) const;

  /// Parallel directions and the other's point within 0.0001 of this line.
  bool operator==(const Line3& other) const;
  bool operator!=(const Line3& other) const;

  VecPosition direction;
  VecPosition point;
};

#endif
