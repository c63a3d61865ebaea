/*
 * Formats joint angles as the text of motion files, turning each from the perceptor's sign to the
 * file's with fileSign and leaving out joints that have no key for that kind of file.
 */
#include "tools/motiongen/MotionText.h"

#include <cstdio>

namespace motiongen {

std::string formatValue(double v) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.4f", v);
  std::string s = buffer;
  // The sign is checked on the text because it depends on rounding: -0.00003 prints as "-0.0000",
  // -0.00006 as "-0.0001".
  return s == "-0.0000" ? "0.0000" : s;
}

std::string keyframeText(const robot::Angles& angles, const std::vector<int>& jointsToWrite, double seconds) {
  std::string text;
  for (int k : jointsToWrite) {
    const robot::Joint& j = robot::joints()[k];
    if (j.keyframeKey[0] == '\0') continue;
    text += std::string(j.keyframeKey) + " " + formatValue(j.fileSign * angles[k]) + "\n";
  }
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "MOVE %g\n", seconds);
  return text + buffer;
}

std::string actionText(const std::vector<robot::Angles>& frames) {
  std::string text;
  for (const robot::Angles& a : frames) {
    for (int k = 0; k < robot::kJointCount; ++k) {
      const robot::Joint& j = robot::joints()[k];
      if (j.actionKey[0] == '\0') continue;
      text += std::string(j.actionKey) + " " + formatValue(j.fileSign * a[k]) + " ";
    }
    text += "move 0.04\n";
  }
  return text;
}

}  // namespace motiongen
