#ifndef VELMARK_ROBOT_MAT3_H
#define VELMARK_ROBOT_MAT3_H

#include <cmath>

#include "robot/Vec3.h"

namespace robot {

// A rotation matrix, rows m[0..2]; it turns a vector of the rotated frame into
// the frame it is written in.
struct Mat3 {
  double m[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};

  Vec3 operator*(const Vec3& v) const {
    return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z,
            m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z,
            m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z};
  }
  Mat3 operator*(const Mat3& o) const {
    Mat3 r;
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j)
        r.m[i][j] = m[i][0] * o.m[0][j] + m[i][1] * o.m[1][j] + m[i][2] * o.m[2][j];
    return r;
  }
  Mat3 transposed() const {
    Mat3 r;
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) r.m[i][j] = m[j][i];
    return r;
  }
  Vec3 column(int j) const { return {m[0][j], m[1][j], m[2][j]}; }

  // Rotation by `angle` radians about the unit vector `axis` (right-hand rule).
  static Mat3 axisAngle(const Vec3& axis, double angle) {
    double c = std::cos(angle), s = std::sin(angle), t = 1 - c;
    double x = axis.x, y = axis.y, z = axis.z;
    Mat3 r;
    r.m[0][0] = t * x * x + c;     r.m[0][1] = t * x * y - s * z; r.m[0][2] = t * x * z + s * y;
    r.m[1][0] = t * x * y + s * z; r.m[1][1] = t * y * y + c;     r.m[1][2] = t * y * z - s * x;
    r.m[2][0] = t * x * z - s * y; r.m[2][1] = t * y * z + s * x; r.m[2][2] = t * z * z + c;
    return r;
  }
  static Mat3 rotX(double a) { return axisAngle({1, 0, 0}, a); }
  static Mat3 rotY(double a) { return axisAngle({0, 1, 0}, a); }
  static Mat3 rotZ(double a) { return axisAngle({0, 0, 1}, a); }

  // The rotation vector (axis times angle, radians) of this rotation.
  Vec3 rotationVector() const {
    double c = (m[0][0] + m[1][1] + m[2][2] - 1) / 2;
    c = c > 1 ? 1 : (c < -1 ? -1 : c);
    double angle = std::acos(c);
    Vec3 v(m[2][1] - m[1][2], m[0][2] - m[2][0], m[1][0] - m[0][1]);
    if (c < 0) return wideTurnAxis(c, v) * angle;
    double s = std::sin(angle);
    if (s < 1e-9) return v * 0.5;
    return v * (angle / (2 * s));
  }

  // The axis of a turn by more than a quarter, with cosine `c` and `v` twice the
  // sine times the axis. Near a half turn `v` vanishes in rounding, so the axis
  // comes from the symmetric part, c I + (1 - c) a a^T, and `v` only gives its sign.
  Vec3 wideTurnAxis(double c, const Vec3& v) const {
    int big = 0;
    for (int i = 1; i < 3; ++i)
      if (m[i][i] > m[big][big]) big = i;
    double a[3];
    a[big] = std::sqrt((m[big][big] - c) / (1 - c));
    for (int i = 0; i < 3; ++i)
      if (i != big) a[i] = (m[i][big] + m[big][i]) / (2 * (1 - c) * a[big]);
    Vec3 axis(a[0], a[1], a[2]);
    return axis.dot(v) < 0 ? axis * -1 : axis;
  }
};

inline double deg2rad(double d) { return d * M_PI / 180.0; }
inline double rad2deg(double r) { return r * 180.0 / M_PI; }

}  // namespace robot

#endif
