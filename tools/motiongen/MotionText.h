#ifndef VELMARK_MOTIONGEN_MOTIONTEXT_H
#define VELMARK_MOTIONGEN_MOTIONTEXT_H

#include <string>
#include <vector>

#include "robot/NaoModel.h"

namespace motiongen {

// Every frame of an action file lasts this long, seconds.
constexpr double kFrameSeconds = 0.04;

// A keyframe file: "KEY value" lines for `jointsToWrite` in joint-table order, then "MOVE seconds".
std::string keyframeText(const robot::Angles& angles, const std::vector<int>& jointsToWrite, double seconds);

// An action file: one line per frame, every action key with its value, ended by "move 0.04".
std::string actionText(const std::vector<robot::Angles>& frames);

// Values are written with four decimals (radians), never as "-0.0000".
std::string formatValue(double v);

}  // namespace motiongen

#endif
