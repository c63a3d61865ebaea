#ifndef VELMARK_FIELD_SPACE_H
#define VELMARK_FIELD_SPACE_H

#include <cmath>

#include "geometry/VecPosition.h"

// The few vector operations the practice server needs on top of VecPosition.
namespace space {

inline VecPosition add(const VecPosition& a, const VecPosition& b) {
  return VecPosition(a.x + b.x, a.y + b.y, a.z + b.z);
}
inline VecPosition sub(const VecPosition& a, const VecPosition& b) {
  return VecPosition(a.x - b.x, a.y - b.y, a.z - b.z);
}
inline VecPosition scaled(const VecPosition& a, double f) {
  return VecPosition(a.x * f, a.y * f, a.z * f);
}
inline double dot(const VecPosition& a, const VecPosition& b) {
  return a.x * b.x + a.y * b.y + a.z * b.z;
}
inline double norm(const VecPosition& a) { return std::sqrt(dot(a, a)); }
inline double distance2d(const VecPosition& a, const VecPosition& b) {
  return std::hypot(a.x - b.x, a.y - b.y);
}

const double kPi = 3.14159265358979323846;
inline double rad(double deg) { return deg * kPi / 180.0; }
inline double deg(double rad) { return rad * 180.0 / kPi; }
/// The angle in degrees normalised to (-180, 180].
inline double normalizedDeg(double a) {
  a = std::fmod(a, 360.0);
  if (a > 180.0) a -= 360.0;
  if (a <= -180.0) a += 360.0;
  return a + 0.0;  // no negative zero
}

}  // namespace space

#endif
