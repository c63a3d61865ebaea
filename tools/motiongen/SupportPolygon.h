#ifndef VELMARK_MOTIONGEN_SUPPORTPOLYGON_H
#define VELMARK_MOTIONGEN_SUPPORTPOLYGON_H

#include <string>

#include "robot/NaoModel.h"

namespace motiongen {

// How far the centre of mass of `angles` projects inside the support polygon
// of the feet on the ground, metres (negative: outside). `feet` is 2 for both
// feet flat on one plane, or 0 (left) / 1 (right) for one foot. Returns false
// with `problem` set when both feet are asked for and they are not flat on one
// plane (more than 2 degrees or 5 mm apart).
bool supportMargin(const robot::Angles& angles, int feet, double& margin, std::string& problem);

}  // namespace motiongen

#endif
