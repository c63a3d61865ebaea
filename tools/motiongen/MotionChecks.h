#ifndef VELMARK_MOTIONGEN_MOTIONCHECKS_H
#define VELMARK_MOTIONGEN_MOTIONCHECKS_H

#include <string>
#include <vector>

#include "tools/motiongen/NaoModel.h"

namespace motiongen {

// Distance the centre of mass must keep inside the support polygon, metres.
constexpr double kStandingMargin = 0.015;

// How far the centre of mass of `angles` projects inside the support polygon
// of the feet on the ground, metres (negative: outside). `feet` is 2 for both
// feet flat on one plane, or 0 (left) / 1 (right) for one foot. Returns false
// with `problem` set when both feet are asked for and they are not flat on one plane.
bool supportMargin(const Angles& angles, int feet, double& margin, std::string& problem);

// Checks the motion files in `folder`: names, formats, stops, speeds, timeline
// slots, mirrored pairs and the balance of the standing poses. Returns one line
// per failure; `notes` receives the balance margins found.
std::vector<std::string> checkMotions(const std::string& folder, std::vector<std::string>* notes);

}  // namespace motiongen

#endif
