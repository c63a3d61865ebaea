/*
 * Works with lines in the plane as a*y + b*x + c = 0, which lets vertical lines (a = 0) share one
 * form with the others. Closest points, distances and the between tests all reduce to crossing a
 * line with its perpendicular through the point. Circle crossings instead substitute the line into
 * the circle's equation and solve a quadratic. Divisions by a or b are guarded by separate
 * branches for vertical and horizontal lines.
 */
#include "geometry/Line.h"

#include <cmath>
#include <iostream>
#include <sstream>

#include "geometry/Angles.h"
#include "geometry/Circle.h"
#include "geometry/Numbers.h"

Line::Line(double a, double b, double c) : a(a), b(b), c(c) {}

Line Line::makeLineFromTwoPoints(const VecPosition& p1, const VecPosition& p2) {
  if (std::fabs(p2.x - p1.x) < EPSILON) return Line(0, 1, -p2.x);
  double slope = (p2.y - p1.y) / (p2.x - p1.x);
  double b = -slope;
  // c is chosen so that p2 satisfies the equation: (0, 1) and (2, 5) give slope 2, b = -2 and c =
  // -5 + 4 = -1, that is y = 2x + 1.
  return Line(1, b, -p2.y - b * p2.x);
}

Line Line::makeLineFromPositionAndAngle(const VecPosition& pos, double angle) {
  // At 90 degrees the cosine is not exactly 0 but far below 0.0001, so the line still comes out
  // vertical.
  return makeLineFromTwoPoints(pos, pos + VecPosition(cosDeg(angle), sinDeg(angle), 0));
}

namespace {

// Index order for both subscript operators; the bound 3 in isCoefficient must match the length of
// this table.
double Line::* const kCoefficients[] = {&Line::a, &Line::b, &Line::c};

bool isCoefficient(int index) { return index >= 0 && index < 3; }

// Where a bad index points. Unlike the coordinates' spare it is not reset, so a
// value written through one bad access is read by the next.
double& outOfBounds(int index) {
  static double spare = -1000;
  std::cerr << "(Line::operator []) Index out of bounds: " << index << std::endl;
  return spare;
}

}  // namespace

double& Line::operator[](int index) {
  return isCoefficient(index) ? this->*kCoefficients[index] : outOfBounds(index);
}

double Line::operator[](int index) const {
  if (isCoefficient(index)) return this->*kCoefficients[index];
  // Called for its diagnostic alone; the fixed -1000 below keeps an earlier write to the spare
  // from showing here.
  outOfBounds(index);
  return -1000;
}

double Line::getYGivenX(double x) const {
  if (a == 0) {
    std::cerr << "(Line::getYGivenX) Cannot calculate Y coordinate\n";
    return 0;
  }
  return -(b * x + c) / a;
}

double Line::getXGivenY(double y) const {
  if (b == 0) {
    std::cerr << "(Line::getXGivenY) Cannot calculate X coordinate\n";
    return 0;
  }
  return -(a * y + c) / b;
}

VecPosition Line::getIntersection(const Line& line) const {
  // Two horizontal lines are parallel even when their b carry opposite signs of
  // zero, which makes the ratios opposite infinities.
  bool parallel = a / b == line.a / line.b || (b == 0 && line.b == 0);
  if (parallel) return VecPosition(0, 0, 0);
  double x;
  double y;
  // A vertical line gives x by itself, and y must come from the other line, which cannot be
  // vertical too once the parallel case has left.
  if (a == 0) {
    x = -c / b;
    y = line.getYGivenX(x);
  } else if (line.a == 0) {
    x = -line.c / line.b;
    y = getYGivenX(x);
  } else {
    // Equating the two expressions for y gives this x. For y = 2x + 1 and y = -x + 4 it is (-4 +
    // 1) / (-2 - 1) = 1, and y is 3.
    x = (a * line.c - line.a * c) / (line.a * b - a * line.b);
    y = getYGivenX(x);
  }
  return VecPosition(x, y, 0);
}

// Swapping the coefficients and negating one turns the line by 90 degrees, and the constant makes
// it pass through p. The result is not scaled to a = 1.
Line Line::getTangentLine(const VecPosition& p) const { return Line(b, -a, a * p.x - b * p.y); }

VecPosition Line::getPointOnLineClosestTo(const VecPosition& p) const {
  return getIntersection(getTangentLine(p));
}

double Line::getDistanceWithPoint(const VecPosition& p) const {
  return (p - getPointOnLineClosestTo(p)).getMagnitude();
}

bool Line::isInBetween(const VecPosition& p, const VecPosition& p1, const VecPosition& p2) const {
  VecPosition foot = getPointOnLineClosestTo(p);
  double span = p1.getDistanceTo(p2);
  // For p1 and p2 on this line, a foot beyond one end is farther than span from the other end. The
  // ends themselves count as between.
  return foot.getDistanceTo(p1) <= span && foot.getDistanceTo(p2) <= span;
}

bool Line::isInBetweenTwoParallelLines(const Line& line1, const Line& line2,
                                       const VecPosition& p) {
  VecPosition foot1 = line1.getPointOnLineClosestTo(p);
  VecPosition foot2 = line2.getPointOnLineClosestTo(p);
  // The gap between the feet can never exceed the sum, so this holds only at equality. Between y =
  // 0 and y = 4, a point at y = 1 gives 4 >= 1 + 3, one at y = 5 gives 4 >= 5 + 1. A nonzero z of
  // p lengthens the sum and fails.
  return (foot1 - foot2).getMagnitude() >=
         (foot1 - p).getMagnitude() + (foot2 - p).getMagnitude();
}

namespace {

// Roots of A*t^2 + B*t + C = 0; a discriminant within 0.0001 of 0 counts as one
// root, and roots not found keep their values.
int solveQuadratic(double A, double B, double C, double* t1, double* t2) {
  double D = B * B - 4 * A * C;
  if (std::fabs(D) < EPSILON) {
    *t1 = -B / (2 * A);
    return 1;
  }
  if (D < 0) return 0;
  *t1 = (-B + std::sqrt(D)) / (2 * A);
  *t2 = (-B - std::sqrt(D)) / (2 * A);
  return 2;
}

void store(VecPosition* out, double x, double y) {
  if (out != nullptr) *out = VecPosition(x, y, 0);
}

}  // namespace

int Line::getCircleIntersectionPoints(const Circle& circle, VecPosition* p1,
                                      VecPosition* p2) const {
  double cx = circle.center.x;
  double cy = circle.center.y;
  double r = circle.radius;
  double t1 = 0;
  double t2 = 0;
  // The roots are x values here and y values for a vertical line below. A root not found stays 0,
  // so p2 is then merely the line's point at x = 0, and the count must be checked before use. With
  // two roots p1 gets the larger one.
  if (std::fabs(a) >= EPSILON) {
    double m = -b / a;
    double q = -c / a;
    int count = solveQuadratic(1 + m * m, 2 * (m * (q - cy) - cx),
                               cx * cx + (q - cy) * (q - cy) - r * r, &t1, &t2);
    store(p1, t1, m * t1 + q);
    store(p2, t2, m * t2 + q);
    return count;
  }
  double x0 = -c / b;
  int count = solveQuadratic(1, -2 * cy, (x0 - cx) * (x0 - cx) + cy * cy - r * r, &t1, &t2);
  store(p1, x0, t1);
  store(p2, x0, t2);
  return count;
}

void Line::show(std::ostream& os) const {
  if (a == 0) {
    os << "x = " << -c / b;
    return;
  }
  os << "y = ";
  if (b != 0) os << -b / a << "x ";
  // The sign shown is that of the constant term -c/a, so a negative a reads right too.
  double constant = -c / a;
  if (constant < 0) os << "- " << std::fabs(c / a);
  if (constant > 0) os << "+ " << std::fabs(c / a);
}

std::string Line::str() const {
  std::ostringstream os;
  show(os);
  return os.str();
}

std::ostream& operator<<(std::ostream& os, const Line& line) {
  line.show(os);
  return os;
}
