#include "world/visionInfo.h"

namespace {

struct Landmark {
  PolarInfo visionInfo::*sighting;
  double x, y, z;  // metres, for the team playing on the left side
};

// The goal posts stand 0.8 m high on the goal lines, the corner flags on the ground.
const Landmark kLeftSideLandmarks[] = {
    {&visionInfo::G1L, -9, 1.05, 0.8}, {&visionInfo::G2L, -9, -1.05, 0.8},
    {&visionInfo::G1R, 9, 1.05, 0.8},  {&visionInfo::G2R, 9, -1.05, 0.8},
    {&visionInfo::F1L, -9, 6, 0},      {&visionInfo::F2L, -9, -6, 0},
    {&visionInfo::F1R, 9, 6, 0},       {&visionInfo::F2R, 9, -6, 0},
};

}  // namespace

void visionInfo::setFlagPos(const std::string& side) {
  // The right side sees the field turned by half a turn, so its own goal also lies at -x.
  const double mirror = side == "left" ? 1 : -1;
  for (const Landmark& landmark : kLeftSideLandmarks) {
    (this->*landmark.sighting).pos =
        VecPosition(mirror * landmark.x, mirror * landmark.y, landmark.z, CARTESIAN);
  }
}
