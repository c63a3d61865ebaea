#ifndef VELMARK_ROBOT_RIGID_H
#define VELMARK_ROBOT_RIGID_H

#include "robot/Mat3.h"
#include "robot/Vec3.h"

namespace robot {

// A rigid motion p -> rotation * p + shift (metres), such as the pose of a
// link in the torso frame.
struct Rigid {
  Mat3 rotation;
  Vec3 shift;

  Vec3 operator*(const Vec3& p) const { return rotation * p + shift; }
  Rigid operator*(const Rigid& o) const { return {rotation * o.rotation, rotation * o.shift + shift}; }
};

}  // namespace robot

#endif
