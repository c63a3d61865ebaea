#ifndef VELMARK_GEOMETRY_VECPOSITION_H
#define VELMARK_GEOMETRY_VECPOSITION_H

#include <iosfwd>
#include <string>

/// How three numbers are read: (x, y, z), or (r, azimuth, elevation) in degrees.
/// Any value other than CARTESIAN counts as POLAR.
enum CoordSystemT { CARTESIAN = 0, POLAR = 1 };

/// A point or vector in space, in metres; on the field z is the height. Angles are
/// in degrees: the azimuth (theta) from +x towards +y, the elevation (phi) above
/// the xy-plane.
class VecPosition {
 public:
  constexpr VecPosition() : x(0), y(0), z(0) {}
  constexpr VecPosition(double a, double b, double c = 0, CoordSystemT cs = CARTESIAN)
      : x(a), y(b), z(c) {
    if (cs != CARTESIAN) setVecPosition(a, b, c, cs);
  }

  void setVecPosition(double a, double b, double c, CoordSystemT cs);
  /// The cartesian vector of length r with the given azimuth and elevation.
  static VecPosition getVecPositionFromPolar(double r, double azimuth, double elevation);

  void setX(double value) { x = value; }
  void setY(double value) { y = value; }
  void setZ(double value) { z = value; }
  double getX() const { return x; }
  double getY() const { return y; }
  double getZ() const { return z; }

  /// Sets all three coordinates to d.
  VecPosition& operator=(double d);

  /// Length in three dimensions.
  double getMagnitude() const;
  /// Distance in three dimensions.
  double getDistanceTo(const VecPosition& p) const;
  /// Azimuth in [-180, 180]; 0 when x and y are both below 0.0001 in magnitude.
  double getDirection() const;
  double getTheta() const;
  /// Elevation in [-90, 90]; 0 when z and the planar length are below 0.0001.
  double getPhi() const;

  /// The angle moved into [-180, 180] by whole turns; both ends stay as they are.
  /// An infinite or NaN angle gives NaN.
  static double normalizeAngle(double angle);

  // The operations below change the vector and return a copy of the new value.
  /// Scales to length m; a vector of length 0.0001 or less stays unchanged.
  VecPosition setMagnitude(double m);
  VecPosition normalize();
  /// Turns counter-clockwise about the z axis, keeping length and elevation.
  VecPosition rotate(double angle);
  /// From the frame of a body at origin facing angle to field coordinates.
  VecPosition relativeToGlobal(const VecPosition& origin, double angle);
  /// The inverse of relativeToGlobal.
  VecPosition globalToRelative(const VecPosition& origin, double angle);

  /// p*f + this*(1 - f): this for f = 0, p for f = 1.
  VecPosition getVecPositionOnLineFraction(const VecPosition& p, double f) const;
  double dot(const VecPosition& v) const;
  /// The right-handed cross product this x v.
  VecPosition cross(const VecPosition& v) const;
  /// Whether both are non-zero and their unit vectors are exactly equal: opposite
  /// directions are not parallel.
  bool isParallelTo(const VecPosition& v) const;

  VecPosition operator-() const;
  VecPosition operator+(double d) const;
  VecPosition operator+(const VecPosition& p) const;
  VecPosition operator-(double d) const;
  VecPosition operator-(const VecPosition& p) const;
  VecPosition operator*(double d) const;
  VecPosition operator*(const VecPosition& p) const;
  /// Multiplies by 1/d, so d = 0 gives infinities.
  VecPosition operator/(double d) const;
  VecPosition operator/(const VecPosition& p) const;
  VecPosition& operator+=(double d);
  VecPosition& operator+=(const VecPosition& p);
  VecPosition& operator-=(double d);
  VecPosition& operator-=(const VecPosition& p);
  VecPosition& operator*=(double d);
  VecPosition& operator*=(const VecPosition& p);
  VecPosition& operator/=(double d);
  VecPosition& operator/=(const VecPosition& p);

  bool operator==(const VecPosition& p) const;
  bool operator==(double d) const;
  bool operator!=(const VecPosition& p) const;
  bool operator!=(double d) const;

  // Strict comparisons by one coordinate.
  bool isInFrontOf(const VecPosition& p) const;
  bool isInFrontOf(double d) const;
  bool isBehindOf(const VecPosition& p) const;
  bool isBehindOf(double d) const;
  bool isLeftOf(const VecPosition& p) const;
  bool isLeftOf(double d) const;
  bool isRightOf(const VecPosition& p) const;
  bool isRightOf(double d) const;
  bool isUpOf(const VecPosition& p) const;
  bool isUpOf(double d) const;
  bool isDownOf(const VecPosition& p) const;
  bool isDownOf(double d) const;
  /// p1.x < x < p2.x: p1 must hold the lower bound.
  bool isBetweenX(const VecPosition& p1, const VecPosition& p2) const;
  bool isBetweenX(double d1, double d2) const;
  bool isBetweenY(const VecPosition& p1, const VecPosition& p2) const;
  bool isBetweenY(double d1, double d2) const;
  bool isBetweenZ(const VecPosition& p1, const VecPosition& p2) const;
  bool isBetweenZ(double d1, double d2) const;

  /// 0 -> x, 1 -> y, 2 -> z. Another index prints a diagnostic on standard error and
  /// yields -1000; the reference is then to a spare value, not to a coordinate.
  double& operator[](int index);
  double operator[](int index) const;

  /// Prints to standard output: "(x, y, z)" and an end of line, or in POLAR
  /// "(R:r, theta:azimuth, phi:elevation)" without one.
  void show(CoordSystemT cs = CARTESIAN) const;
  /// "(x y z)" or in POLAR "spheric(r azimuth elevation)", two decimals.
  std::string str(CoordSystemT cs = CARTESIAN) const;

  double x;
  double y;
  double z;
};

/// Writes "(x, y, z)" in the stream's number format.
std::ostream& operator<<(std::ostream& os, const VecPosition& p);

/// The position that is not known.
inline constexpr VecPosition UnknownPosition(-1000, -1000, -1000);

#endif
