#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <limits>

#include "body/BasicAgent.h"
#include "geometry/Angles.h"
#include "world/WorldModel.h"

namespace {

using Command = void (BasicAgent::*)(long double);

struct MotionKey {
  const char* key;
  Command command;
};

// Joint keys of keyframe files.
const MotionKey kKeyframeKeys[] = {
    {"LSP", &BasicAgent::LShoulderPitchCommand}, {"RSP", &BasicAgent::RShoulderPitchCommand},
    {"LSR", &BasicAgent::LShoulderRollCommand},  {"RSR", &BasicAgent::RShoulderRollCommand},
    {"LEY", &BasicAgent::LElbowYawCommand},      {"REY", &BasicAgent::RElbowYawCommand},
    {"LER", &BasicAgent::LElbowRollCommand},     {"RER", &BasicAgent::RElbowRollCommand},
    {"LHY", &BasicAgent::LHipYawPitchCommand},   {"RHY", &BasicAgent::RHipYawPitchCommand},
    {"LHR", &BasicAgent::LHipRollCommand},       {"RHR", &BasicAgent::RHipRollCommand},
    {"LHP", &BasicAgent::LHipPitchCommand},      {"RHP", &BasicAgent::RHipPitchCommand},
    {"LKP", &BasicAgent::LKneePitchCommand},     {"RKP", &BasicAgent::RKneePitchCommand},
    {"LAP", &BasicAgent::LAnklePitchCommand},    {"RAP", &BasicAgent::RAnklePitchCommand},
    {"LAR", &BasicAgent::LAnkleRollCommand},     {"RAR", &BasicAgent::RAnkleRollCommand},
};
const char* const kKeyframeEnd = "MOVE";

// Joint keys of action files: the command operations' own names.
const MotionKey kActionKeys[] = {
    {"LShoulderPitchCommand", &BasicAgent::LShoulderPitchCommand},
    {"RShoulderPitchCommand", &BasicAgent::RShoulderPitchCommand},
    {"LHipYawPitchCommand", &BasicAgent::LHipYawPitchCommand},
    {"RHipYawPitchCommand", &BasicAgent::RHipYawPitchCommand},
    {"LHipRollCommand", &BasicAgent::LHipRollCommand},
    {"RHipRollCommand", &BasicAgent::RHipRollCommand},
    {"LHipPitchCommand", &BasicAgent::LHipPitchCommand},
    {"RHipPitchCommand", &BasicAgent::RHipPitchCommand},
    {"LKneePitchCommand", &BasicAgent::LKneePitchCommand},
    {"RKneePitchCommand", &BasicAgent::RKneePitchCommand},
    {"LAnklePitchCommand", &BasicAgent::LAnklePitchCommand},
    {"RAnklePitchCommand", &BasicAgent::RAnklePitchCommand},
    {"LAnkleRollCommand", &BasicAgent::LAnkleRollCommand},
    {"RAnkleRollCommand", &BasicAgent::RAnkleRollCommand},
};
const char* const kActionFrameEnd = "move";
const double kActionFrameSeconds = 0.04;

// An action frame waits this many cycles after a keyframe load, so the
// keyframe's pose is not overwritten at once.
const int kKeyframePauseCycles = 30;

const double kCycleSeconds = 0.02;

template <size_t N>
Command findCommand(const MotionKey (&keys)[N], const std::string& key) {
  for (const MotionKey& entry : keys) {
    if (key == entry.key) return entry.command;
  }
  return nullptr;
}

// The characters of `word` that `>>` into a double takes, as libstdc++ gathers
// them in the "C" locale: a sign, digits with one point, then "e" or "E" with
// its sign once a digit has come; leading zeros count once. Returns how many
// characters of `word` were taken.
std::size_t gatherNumber(const std::string& word, std::string& gathered) {
  gathered.clear();
  std::size_t at = 0;
  const std::size_t size = word.size();
  if (at < size && (word[at] == '+' || word[at] == '-')) gathered += word[at++];
  bool mantissa = false;
  for (; at < size && word[at] == '0'; ++at) {
    if (!mantissa) gathered += '0';
    mantissa = true;
  }
  bool point = false;
  bool exponent = false;
  for (; at < size; ++at) {
    const char c = word[at];
    if (c >= '0' && c <= '9') {
      gathered += c;
      mantissa = true;
    } else if (c == '.' && !point && !exponent) {
      gathered += '.';
      point = true;
    } else if ((c == 'e' || c == 'E') && !exponent && mantissa) {
      gathered += 'e';
      exponent = true;
      if (at + 1 < size && (word[at + 1] == '+' || word[at + 1] == '-')) gathered += word[++at];
    } else {
      break;
    }
  }
  return at;
}

// Reads the next value as `file >> value` does, with its results, its failures
// and its stream position, but without the string the library allocates for
// every number: a word the number does not fill gives back its rest, and what
// the library would refuse reads as 0 (beyond the range of a double as its
// largest value) and fails the stream.
void readValue(MotionFile& file, std::string& word, std::string& gathered, double& value) {
  if (!file.readWord(word)) return;
  const std::size_t taken = gatherNumber(word, gathered);
  if (taken < word.size()) {
    file.seekg(-static_cast<std::streamoff>(word.size() - taken), std::ios::cur);
  }
  // from_chars rounds as strtod does and is much faster; what it does not
  // read whole (a leading "+", a bare exponent, values beyond a double) goes
  // to strtod as before.
  const char* const first = gathered.data();
  const char* const last = first + gathered.size();
  const std::from_chars_result read = std::from_chars(first, last, value);
  if (read.ec == std::errc() && read.ptr == last && last != first) return;
  char* end = nullptr;
  value = std::strtod(gathered.c_str(), &end);
  const double most = std::numeric_limits<double>::max();
  if (end == gathered.c_str() || *end != '\0') {
    value = 0;
  } else if (std::isinf(value)) {
    value = value > 0 ? most : -most;
  } else {
    return;
  }
  file.setstate(std::ios::failbit);
}

// Applies the "<key> <value>" pairs of `file` through `keys` until the key `end`;
// true when `end` was read, with its value in `endValue`. A missing value reads
// as 0; keys without meaning are counted in `agent.unknownMotionKeys`.
template <size_t N>
bool applyKeys(BasicAgent& agent, MotionFile& file, std::string& key,
               const MotionKey (&keys)[N], const char* end, double& endValue) {
  static std::string word;
  static std::string gathered;
  while (file.readWord(key)) {
    double value = 0;
    readValue(file, word, gathered, value);
    if (key == end) {
      endValue = value;
      return true;
    }
    Command command = findCommand(keys, key);
    if (command != nullptr) {
      (agent.*command)(value);
    } else {
      ++agent.unknownMotionKeys;
    }
  }
  return false;
}

int currentCycle() { return WorldModel::getSingleton()->cycle; }

}  // namespace

bool BasicAgent::loadMoveFromFile(const char* fileName) {
  if (actionFile.is_open()) {
    std::cout << "loadmovefromFile1 says: myACtionFile is open: " << actionFileName << std::endl;
  }
  keyframeLoadCycle = currentCycle();
  if (fileName[0] == 'b' || fileName[0] == 'f') {
    useGetUpGains();
  } else {
    kP = 1.0;
    kI = 0.0;
    kD = 0.0;
  }
  moveFile.open(fileName);
  readKeyframePairs();
  moveFile.close();
  return true;
}

void BasicAgent::readKeyframePairs() {
  double seconds = 0;
  if (applyKeys(*this, moveFile, key_, kKeyframeKeys, kKeyframeEnd, seconds)) initMove(seconds);
}

void BasicAgent::loadMoveFromFile() {
  if (slowKick != 0 || fallState != 0) return;
  if (currentCycle() < keyframeLoadCycle + kKeyframePauseCycles) return;
  kP = 0.14;
  kI = 0.5;
  kD = 0.0;
  double ignored = 0;
  if (applyKeys(*this, actionFile, key_, kActionKeys, kActionFrameEnd, ignored)) {
    initMove(kActionFrameSeconds);
    return;
  }
  std::cout << actionFileName << "  Clooooooooooooooooooooooooooooooosed\n";
  actionFileActive = false;
  actionFile.close();
}

void BasicAgent::initMove(double seconds) {
  // The quotient in extended precision lies just below the whole number for
  // durations such as 0.3 s, which then lose a cycle.
  long double cycles = static_cast<long double>(seconds) / static_cast<long double>(kCycleSeconds);
  // A motion file may give any duration: one beyond the cycle counter plays as
  // long as the counter reaches, and one that is no number plays nothing.
  const long double most = std::numeric_limits<int>::max();
  const long double least = std::numeric_limits<int>::min();
  if (std::isnan(cycles)) cycles = 0;
  startPose(static_cast<int>(std::min(most, std::max(least, cycles))));
}

void BasicAgent::startMotionText(std::string& text) {
  text.clear();
  if (motionSay.empty()) return;
  text += "(say ";
  text += motionSay;
  text += ')';
  motionSay.clear();
}

void BasicAgent::appendSpeed(std::string& text, const std::string& effector, double speed) {
  // As printf's "%g" writes it, without parsing a format each time.
  char speedText[32];
  const std::to_chars_result end =
      std::to_chars(speedText, speedText + sizeof speedText, speed, std::chars_format::general, 6);
  text += '(';
  text += effector;
  text += ' ';
  text.append(speedText, end.ptr);
  text += ')';
}

void BasicAgent::startPose(int cycles) {
  moveCyclesLeft = cycles;
  lastMoveCycle = currentCycle() - 1;
  for (jointsFlag& command : jointCommands) {
    if (!command.active) continue;
    command.prevError = 0;
    command.errorIntegral = 0;
  }
}

void BasicAgent::move() {
  int cycle = currentCycle();
  if (cycle - lastMoveCycle < 1) return;
  startMotionText(motionText_);
  if (moveCyclesLeft < 1) {
    sendCommand(motionText_);
    return;
  }
  for (int k = 0; k < kJointCount; ++k) {
    jointsFlag& command = jointCommands[k];
    if (!command.active) continue;
    const HingJoint* joint = commandJoints_[k];
    double current = Deg2Rad(joint->angle);
    double error = (command.target - current) / moveCyclesLeft;
    command.setpoint = current + error;
    command.errorIntegral += error * kCycleSeconds;
    double u = kP * error + kI * command.errorIntegral + kD * (error - command.prevError) / kCycleSeconds;
    command.prevError = error;
    command.speed = u / kCycleSeconds;
    appendSpeed(motionText_, command.effectorName, command.speed);
  }
  sendCommand(motionText_);
  --moveCyclesLeft;
  lastMoveCycle = cycle;
  if (moveCyclesLeft != 0) return;
  for (jointsFlag& command : jointCommands) command.active = false;
}
