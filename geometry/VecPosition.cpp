/*
 * Does the arithmetic of a three-coordinate vector that is always held in cartesian form. Polar
 * input is converted on entry, and direction and elevation are computed anew from x, y and z at
 * each call. Rotation goes through polar form and back, and the two frame conversions combine it
 * with a shift. The compound operators assign the result of the matching binary operator. Equality
 * is exact, while scaling leaves vectors within EPSILON of zero length alone.
 */
#include "geometry/VecPosition.h"

#include <cmath>
#include <iomanip>
#include <iostream>
#include <limits>
#include <sstream>

#include "geometry/Angles.h"
#include "geometry/Numbers.h"

void VecPosition::setVecPosition(double a, double b, double c, CoordSystemT cs) {
  if (cs == CARTESIAN) {
    x = a;
    y = b;
    z = c;
  } else {
    *this = getVecPositionFromPolar(a, b, c);
  }
}

VecPosition VecPosition::getVecPositionFromPolar(double r, double azimuth, double elevation) {
  double az = Deg2Rad(azimuth);
  double el = Deg2Rad(elevation);
  // The elevation shortens the part in the xy-plane: r = 2 at azimuth 0 and elevation 30 gives
  // planar 1.73 and z = 1.
  double planar = r * std::cos(el);
  return VecPosition(planar * std::cos(az), planar * std::sin(az), r * std::sin(el));
}

VecPosition& VecPosition::operator=(double d) {
  x = y = z = d;
  return *this;
}

double VecPosition::getMagnitude() const { return std::sqrt(x * x + y * y + z * z); }

double VecPosition::getDistanceTo(const VecPosition& p) const { return (*this - p).getMagnitude(); }

double VecPosition::getDirection() const { return atan2Deg(y, x); }

double VecPosition::getTheta() const { return getDirection(); }

// The planar length is never negative, which keeps the elevation within a quarter turn of the
// plane: (0, 0, -2) gives -90.
double VecPosition::getPhi() const { return atan2Deg(z, std::sqrt(x * x + y * y)); }

double VecPosition::normalizeAngle(double angle) {
  if (!std::isfinite(angle)) return std::numeric_limits<double>::quiet_NaN();
  // Removing whole turns first keeps huge angles from looping (almost) forever; it
  // is exact, so the result equals that of stepping by 360.
  angle = std::fmod(angle, 360.0);
  while (angle > 180) angle -= 360;
  while (angle < -180) angle += 360;
  // 270 becomes -90. 540 leaves 180 after fmod and stays there, because the comparisons are
  // strict.
  return angle;
}

VecPosition VecPosition::setMagnitude(double m) {
  double magnitude = getMagnitude();
  // Skipping very short vectors avoids a division by zero. A negative m reverses the direction.
  if (magnitude > EPSILON) *this *= m / magnitude;
  return *this;
}

VecPosition VecPosition::normalize() { return setMagnitude(1); }

VecPosition VecPosition::rotate(double angle) {
  // The arguments are evaluated before the coordinates are overwritten, so all three describe the
  // old vector. The summed angle may pass 180, as it only goes through sine and cosine. The trip
  // through polar form adds rounding, so even a turn by 0 may change the last digits.
  setVecPosition(getMagnitude(), getDirection() + angle, getPhi(), POLAR);
  return *this;
}

VecPosition VecPosition::relativeToGlobal(const VecPosition& origin, double angle) {
  // Turn first, then shift: origin is already in field coordinates and must not be turned. With
  // origin (1, 0, 0) and angle 90, the point (1, 0, 0) becomes (0, 1, 0) and then (1, 1, 0).
  rotate(angle);
  *this += origin;
  return *this;
}

VecPosition VecPosition::globalToRelative(const VecPosition& origin, double angle) {
  *this -= origin;
  // With the shift already undone, this turn is about the body's own position.
  rotate(-angle);
  return *this;
}

VecPosition VecPosition::getVecPositionOnLineFraction(const VecPosition& p, double f) const {
  // f is not clamped: values outside 0 to 1 give points on the line beyond the two ends.
  return p * f + *this * (1 - f);
}

double VecPosition::dot(const VecPosition& v) const { return x * v.x + y * v.y + z * v.z; }

VecPosition VecPosition::cross(const VecPosition& v) const {
  return VecPosition(y * v.z - z * v.y, z * v.x - x * v.z, x * v.y - y * v.x);
}

bool VecPosition::isParallelTo(const VecPosition& v) const {
  if (*this == 0 || v == 0) return false;
  // Copies are needed because normalize changes the vector it is called on.
  VecPosition a = *this;
  VecPosition b = v;
  return a.normalize() == b.normalize();
}

VecPosition VecPosition::operator-() const { return VecPosition(-x, -y, -z); }

VecPosition VecPosition::operator+(double d) const { return VecPosition(x + d, y + d, z + d); }

VecPosition VecPosition::operator+(const VecPosition& p) const {
  return VecPosition(x + p.x, y + p.y, z + p.z);
}

VecPosition VecPosition::operator-(double d) const { return VecPosition(x - d, y - d, z - d); }

VecPosition VecPosition::operator-(const VecPosition& p) const {
  return VecPosition(x - p.x, y - p.y, z - p.z);
}

VecPosition VecPosition::operator*(double d) const { return VecPosition(x * d, y * d, z * d); }

VecPosition VecPosition::operator*(const VecPosition& p) const {
  return VecPosition(x * p.x, y * p.y, z * p.z);
}

// A coordinate of 0 divided by 0 gives NaN, as it becomes 0 times infinity.
VecPosition VecPosition::operator/(double d) const { return *this * (1 / d); }

VecPosition VecPosition::operator/(const VecPosition& p) const {
  return VecPosition(x / p.x, y / p.y, z / p.z);
}

VecPosition& VecPosition::operator+=(double d) { return *this = *this + d; }

// p may be this same vector: the sum is complete in a temporary before it is assigned. The other
// compound operators work the same way.
VecPosition& VecPosition::operator+=(const VecPosition& p) { return *this = *this + p; }

VecPosition& VecPosition::operator-=(double d) { return *this = *this - d; }

VecPosition& VecPosition::operator-=(const VecPosition& p) { return *this = *this - p; }

VecPosition& VecPosition::operator*=(double d) { return *this = *this * d; }

VecPosition& VecPosition::operator*=(const VecPosition& p) { return *this = *this * p; }

VecPosition& VecPosition::operator/=(double d) { return *this = *this / d; }

VecPosition& VecPosition::operator/=(const VecPosition& p) { return *this = *this / p; }

bool VecPosition::operator==(const VecPosition& p) const {
  return x == p.x && y == p.y && z == p.z;
}

bool VecPosition::operator==(double d) const { return x == d && y == d && z == d; }

bool VecPosition::operator!=(const VecPosition& p) const { return !(*this == p); }

bool VecPosition::operator!=(double d) const { return !(*this == d); }

bool VecPosition::isInFrontOf(const VecPosition& p) const { return isInFrontOf(p.x); }
bool VecPosition::isInFrontOf(double d) const { return x > d; }
bool VecPosition::isBehindOf(const VecPosition& p) const { return isBehindOf(p.x); }
bool VecPosition::isBehindOf(double d) const { return x < d; }
// Left means the smaller y and right the larger.
bool VecPosition::isLeftOf(const VecPosition& p) const { return isLeftOf(p.y); }
bool VecPosition::isLeftOf(double d) const { return y < d; }
bool VecPosition::isRightOf(const VecPosition& p) const { return isRightOf(p.y); }
bool VecPosition::isRightOf(double d) const { return y > d; }
bool VecPosition::isUpOf(const VecPosition& p) const { return isUpOf(p.z); }
bool VecPosition::isUpOf(double d) const { return z > d; }
bool VecPosition::isDownOf(const VecPosition& p) const { return isDownOf(p.z); }
bool VecPosition::isDownOf(double d) const { return z < d; }

bool VecPosition::isBetweenX(const VecPosition& p1, const VecPosition& p2) const {
  return isBetweenX(p1.x, p2.x);
}
bool VecPosition::isBetweenX(double d1, double d2) const { return d1 < x && x < d2; }
bool VecPosition::isBetweenY(const VecPosition& p1, const VecPosition& p2) const {
  return isBetweenY(p1.y, p2.y);
}
bool VecPosition::isBetweenY(double d1, double d2) const { return d1 < y && y < d2; }
bool VecPosition::isBetweenZ(const VecPosition& p1, const VecPosition& p2) const {
  return isBetweenZ(p1.z, p2.z);
}
bool VecPosition::isBetweenZ(double d1, double d2) const { return d1 < z && z < d2; }

namespace {

// Pointers to members let both forms of operator[] share one lookup.
double VecPosition::* const kCoordinates[] = {&VecPosition::x, &VecPosition::y, &VecPosition::z};

bool isCoordinate(int index) { return index >= 0 && index < 3; }

// Where a bad index points: set to -1000 on every bad access, so a write through
// it is harmless and never seen by the next reader.
double& outOfRange(int index) {
  // Static, so the returned reference stays valid after the call; bad accesses share this one
  // variable.
  static double spare;
  std::cerr << "(VecPosition::operator []) Index out of range: " << index << std::endl;
  spare = -1000;
  return spare;
}

}  // namespace

double& VecPosition::operator[](int index) {
  return isCoordinate(index) ? this->*kCoordinates[index] : outOfRange(index);
}

double VecPosition::operator[](int index) const {
  return isCoordinate(index) ? this->*kCoordinates[index] : outOfRange(index);
}

void VecPosition::show(CoordSystemT cs) const {
  if (cs == CARTESIAN) {
    std::cout << *this << std::endl;
  } else {
    std::cout << "(R:" << getMagnitude() << ", theta:" << getDirection() << ", phi:" << getPhi()
              << ")";
  }
}

std::string VecPosition::str(CoordSystemT cs) const {
  std::ostringstream os;
  // The format is set on a local stream, so no other stream's settings change.
  os << std::fixed << std::setprecision(2);
  if (cs == CARTESIAN) {
    os << "(" << x << " " << y << " " << z << ")";
  } else {
    os << "spheric(" << getMagnitude() << " " << getDirection() << " " << getPhi() << ")";
  }
  return os.str();
}

std::ostream& operator<<(std::ostream& os, const VecPosition& p) {
  return os << "(" << p.x << ", " << p.y << ", " << p.z << ")";
}
