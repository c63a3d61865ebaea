#include "geometry/Angles.h"

#include <cmath>

#include "geometry/Numbers.h"
#include "geometry/VecPosition.h"

double Rad2Deg(double x) { return 180 * x / PI; }

double Deg2Rad(double x) { return PI * x / 180; }

double sinDeg(double angle) { return std::sin(Deg2Rad(angle)); }

double cosDeg(double angle) { return std::cos(Deg2Rad(angle)); }

double tanDeg(double angle) { return std::tan(Deg2Rad(angle)); }

double atanDeg(double x) { return Rad2Deg(std::atan(x)); }

double asinDeg(double x) {
  if (x >= 1) return 90;
  if (x <= -1) return -90;
  return Rad2Deg(std::asin(x));
}

double acosDeg(double x) {
  if (x >= 1) return 0;
  if (x <= -1) return 180;
  return Rad2Deg(std::acos(x));
}

double atan2Deg(double y, double x) {
  if (std::fabs(y) < EPSILON && std::fabs(x) < EPSILON) return 0;
  return VecPosition::normalizeAngle(Rad2Deg(std::atan2(y, x)));
}

namespace {

// Negative angles move up by 360; the test is written on angle + 360 so that a
// tiny negative angle that rounds to 360 stays as it is.
double toFullCircle(double angle) { return angle + 360 < 360 ? angle + 360 : angle; }

}  // namespace

bool isAngInInterval(double ang, double angMin, double angMax) {
  ang = toFullCircle(ang);
  angMin = toFullCircle(angMin);
  angMax = toFullCircle(angMax);
  if (angMin < angMax) return angMin < ang && ang < angMax;
  return ang <= angMax || ang >= angMin;
}

namespace {

// The angle measured from the opposite direction, on the same side.
double fromOpposite(double angle) { return angle >= 0 ? 180 - angle : -180 - angle; }

}  // namespace

double getAngleDifference(double angle1, double angle2) {
  double direct = std::fabs(angle1 - angle2);
  double across = std::fabs(fromOpposite(angle1) - fromOpposite(angle2));
  return across > direct ? direct : across;
}

double getBisectorTwoAngles(double angle1, double angle2) {
  double meanSin = (sinDeg(angle1) + sinDeg(angle2)) / 2;
  double meanCos = (cosDeg(angle1) + cosDeg(angle2)) / 2;
  return VecPosition::normalizeAngle(atan2Deg(meanSin, meanCos));
}
