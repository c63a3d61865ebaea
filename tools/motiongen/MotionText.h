#ifndef VELMARK_MOTIONGEN_MOTIONTEXT_H
#define VELMARK_MOTIONGEN_MOTIONTEXT_H

#include <string>
#include <vector>

#include "tools/motiongen/NaoModel.h"

namespace motiongen {

// Every frame of an action file lasts this long, seconds.
constexpr double kFrameSeconds = 0.04;

// One pose of a motion file: the joints it names with their targets
// (perceptor convention, radians) and, for a keyframe, its duration.
struct MotionFrame {
  std::array<bool, kJointCount> named{};
  Angles angles{};
  double seconds = 0;
};

struct MotionFile {
  std::vector<MotionFrame> frames;
  std::vector<std::string> problems;  // format faults, one line each
};

// A keyframe file: "KEY value" lines for `jointsToWrite` in joint-table order, then "MOVE seconds".
std::string keyframeText(const Angles& angles, const std::vector<int>& jointsToWrite, double seconds);

// An action file: one line per frame, every action key with its value, ended by "move 0.04".
std::string actionText(const std::vector<Angles>& frames);

// Reads the formats back, noting every token the player's reader would not use.
MotionFile readKeyframe(const std::string& text);
MotionFile readAction(const std::string& text);

// Values are written with four decimals (radians), never as "-0.0000".
std::string formatValue(double v);

// Cycles the player's motion step plays for a duration: seconds / 0.02 in
// extended precision, truncated.
int poseCycles(double seconds);

}  // namespace motiongen

#endif
