#ifndef VELMARK_WALK_POSE2_H
#define VELMARK_WALK_POSE2_H

#include <cmath>

/// A place on the ground: x forward, y to the left (metres), yaw to the left
/// (radians), in whatever frame the caller keeps.
struct Pose2 {
  double x = 0, y = 0, yaw = 0;

  /// `local`, given in this pose's frame, in the frame this pose is given in.
  Pose2 then(const Pose2& local) const {
    const double c = std::cos(yaw), s = std::sin(yaw);
    return {x + c * local.x - s * local.y, y + s * local.x + c * local.y, yaw + local.yaw};
  }

  /// `other` in this pose's frame.
  Pose2 seen(const Pose2& other) const {
    const double c = std::cos(yaw), s = std::sin(yaw);
    const double dx = other.x - x, dy = other.y - y;
    return {c * dx + s * dy, -s * dx + c * dy, other.yaw - yaw};
  }

  /// The pose a share `t` of the way to `to`, every coordinate alike.
  Pose2 towards(const Pose2& to, double t) const {
    return {x + (to.x - x) * t, y + (to.y - y) * t, yaw + (to.yaw - yaw) * t};
  }
};

#endif
