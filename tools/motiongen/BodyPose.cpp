#include "tools/motiongen/BodyPose.h"

#include "tools/motiongen/LegIK.h"

namespace motiongen {

bool solveBody(const BodyPose& pose, Angles& angles, std::string& error) {
  // The torso leans forward by turning about its x axis by -lean, so the level
  // frame seen from the torso is turned by +lean.
  Mat3 level = Mat3::rotX(pose.lean);
  for (int i = 0; i < 2; ++i) {
    const FootPlacement& f = pose.foot[i];
    int side = i == 0 ? -1 : 1;
    Rigid target{level * Mat3::rotZ(f.yaw) * Mat3::rotX(f.pitch) * Mat3::rotY(f.roll),
                 level * (f.sole - Vec3(0, 0, pose.torsoHeight))};
    if (!solveLeg(target, side, angles)) {
      error = std::string(side > 0 ? "right" : "left") + " foot out of reach";
      return false;
    }
  }
  return true;
}

}  // namespace motiongen
