#include "tools/motiongen/BodyPose.h"

#include "robot/LegIK.h"

namespace motiongen {

bool solveBody(const BodyPose& pose, robot::Angles& angles, std::string& error) {
  // The torso leans forward by turning about its x axis by -lean, so the level
  // frame seen from the torso is turned by +lean.
  robot::Mat3 level = robot::Mat3::rotX(pose.lean);
  for (int i = 0; i < 2; ++i) {
    const FootPlacement& f = pose.foot[i];
    int side = i == 0 ? -1 : 1;
    robot::Rigid target{
        level * robot::Mat3::rotZ(f.yaw) * robot::Mat3::rotX(f.pitch) * robot::Mat3::rotY(f.roll),
        level * (f.sole - robot::Vec3(0, 0, pose.torsoHeight))};
    // A pose past a stop is clipped later, with the whole motion in view.
    if (robot::solveLegPastStops(target, side, angles) == robot::LegFit::kOutOfReach) {
      error = std::string(side > 0 ? "right" : "left") + " foot out of reach";
      return false;
    }
  }
  return true;
}

}  // namespace motiongen
