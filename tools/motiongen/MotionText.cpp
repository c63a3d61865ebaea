#include "tools/motiongen/MotionText.h"

#include <cstdio>
#include <cstdlib>
#include <sstream>

namespace motiongen {

namespace {

int jointForKey(const std::string& key, bool keyframe) {
  for (int k = 0; k < kJointCount; ++k) {
    const char* name = keyframe ? joints()[k].keyframeKey : joints()[k].actionKey;
    if (name[0] != '\0' && key == name) return k;
  }
  return -1;
}

bool readNumber(const std::string& token, double& value) {
  char* end = nullptr;
  value = std::strtod(token.c_str(), &end);
  return end != token.c_str() && *end == '\0';
}

MotionFile readPairs(const std::string& text, bool keyframe) {
  const std::string endKey = keyframe ? "MOVE" : "move";
  MotionFile file;
  MotionFrame frame;
  bool open = false;  // pairs read since the last end of a frame
  std::istringstream in(text);
  std::string key, token;
  while (in >> key) {
    if (keyframe && !file.frames.empty()) {
      file.problems.push_back("text after MOVE is never read: " + key);
      break;
    }
    double value = 0;
    if (!(in >> token) || !readNumber(token, value)) {
      file.problems.push_back("key " + key + " without a number");
      break;
    }
    if (key == endKey) {
      frame.seconds = keyframe ? value : kFrameSeconds;
      file.frames.push_back(frame);
      frame = MotionFrame();
      open = false;
      continue;
    }
    int k = jointForKey(key, keyframe);
    if (k < 0) {
      file.problems.push_back("unknown key " + key);
      continue;
    }
    frame.named[k] = true;
    frame.angles[k] = joints()[k].fileSign * value;
    open = true;
  }
  if (open) file.problems.push_back("pairs after the last " + endKey + " are never played");
  if (file.frames.empty()) file.problems.push_back("no " + endKey);
  return file;
}

}  // namespace

std::string formatValue(double v) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.4f", v);
  std::string s = buffer;
  return s == "-0.0000" ? "0.0000" : s;
}

std::string keyframeText(const Angles& angles, const std::vector<int>& jointsToWrite, double seconds) {
  std::string text;
  for (int k : jointsToWrite) {
    const Joint& j = joints()[k];
    if (j.keyframeKey[0] == '\0') continue;
    text += std::string(j.keyframeKey) + " " + formatValue(j.fileSign * angles[k]) + "\n";
  }
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "MOVE %g\n", seconds);
  return text + buffer;
}

std::string actionText(const std::vector<Angles>& frames) {
  std::string text;
  for (const Angles& a : frames) {
    for (int k = 0; k < kJointCount; ++k) {
      const Joint& j = joints()[k];
      if (j.actionKey[0] == '\0') continue;
      text += std::string(j.actionKey) + " " + formatValue(j.fileSign * a[k]) + " ";
    }
    text += "move 0.04\n";
  }
  return text;
}

MotionFile readKeyframe(const std::string& text) { return readPairs(text, true); }

MotionFile readAction(const std::string& text) { return readPairs(text, false); }

int poseCycles(double seconds) {
  return int(static_cast<long double>(seconds) / static_cast<long double>(0.02));
}

}  // namespace motiongen
