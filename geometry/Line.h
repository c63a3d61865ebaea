#ifndef VELMARK_GEOMETRY_LINE_H
#define VELMARK_GEOMETRY_LINE_H

#include <iosfwd>
#include <string>

#include "geometry/VecPosition.h"

class Circle;

/// An infinite straight line in the field plane: a*y + b*x + c = 0. Note the order:
/// the first coefficient multiplies y. Lines built here have a = 1, or a = 0 and
/// b = 1 when vertical. Only x and y of points are used; points built have z = 0.
class Line {
 public:
  Line(double a, double b, double c);

  /// A vertical line through p2 when the x of the points differ by less than 0.0001.
  static Line makeLineFromTwoPoints(const VecPosition& p1, const VecPosition& p2);
  /// The line through pos in direction angle (degrees).
  static Line makeLineFromPositionAndAngle(const VecPosition& pos, double angle);

  double getACoefficient() const { return a; }
  double getBCoefficient() const { return b; }
  double getCCoefficient() const { return c; }

  /// 0 -> a, 1 -> b, 2 -> c. Another index prints a diagnostic on standard error and
  /// yields -1000; the reference is then to a spare value that keeps what is
  /// written to it.
  double& operator[](int index);
  double operator[](int index) const;

  /// On a vertical line prints a diagnostic on standard error and returns 0.
  double getYGivenX(double x) const;
  /// On a horizontal line prints a diagnostic on standard error and returns 0.
  double getXGivenY(double y) const;

  /// The crossing point; (0, 0, 0) for parallel lines.
  VecPosition getIntersection(const Line& line) const;
  /// The line through p perpendicular to this one.
  Line getTangentLine(const VecPosition& p) const;
  /// The foot of the perpendicular from p (z = 0).
  VecPosition getPointOnLineClosestTo(const VecPosition& p) const;
  /// Distance from p to its foot point; a z of p counts.
  double getDistanceWithPoint(const VecPosition& p) const;
  /// Whether the foot point of p lies no farther from p1 and from p2 than they lie
  /// from each other.
  bool isInBetween(const VecPosition& p, const VecPosition& p1, const VecPosition& p2) const;
  /// Whether p lies between two parallel lines, compared without tolerance: a point
  /// on either line or strictly between may go either way by rounding.
  static bool isInBetweenTwoParallelLines(const Line& line1, const Line& line2,
                                          const VecPosition& p);

  /// Writes the crossings with the circle through p1 and p2 (both always written
  /// when not null) and returns their count: 0, 1 or 2.
  int getCircleIntersectionPoints(const Circle& circle, VecPosition* p1, VecPosition* p2) const;

  /// The equation as text, e.g. "y = 2x + 3" or "x = 2".
  void show(std::ostream& os) const;
  std::string str() const;

  double a;
  double b;
  double c;
};

std::ostream& operator<<(std::ostream& os, const Line& line);

#endif
