#include <algorithm>
#include <cmath>
#include <cstdio>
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

// Applies the "<key> <value>" pairs of `file` through `keys` until the key `end`;
// true when `end` was read, with its value in `endValue`. A missing value reads
// as 0; keys without meaning are counted in `agent.unknownMotionKeys`.
template <size_t N>
bool applyKeys(BasicAgent& agent, std::istream& file, std::string& key,
               const MotionKey (&keys)[N], const char* end, double& endValue) {
  while (file >> key) {
    double value = 0;
    file >> value;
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
  motionText_.clear();
  if (!motionSay.empty()) {
    motionText_ += "(say ";
    motionText_ += motionSay;
    motionText_ += ')';
    motionSay.clear();
  }
  if (moveCyclesLeft < 1) {
    sendCommand(motionText_);
    return;
  }
  char speedText[32];
  for (jointsFlag& command : jointCommands) {
    if (!command.active) continue;
    const HingJoint* joint = findJoint(command.perceptorName);
    if (joint == nullptr) continue;
    double current = Deg2Rad(joint->angle);
    double error = (command.target - current) / moveCyclesLeft;
    command.setpoint = current + error;
    command.errorIntegral += error * kCycleSeconds;
    double u = kP * error + kI * command.errorIntegral + kD * (error - command.prevError) / kCycleSeconds;
    command.prevError = error;
    command.speed = u / kCycleSeconds;
    std::snprintf(speedText, sizeof speedText, "%g", command.speed);
    motionText_ += '(';
    motionText_ += command.effectorName;
    motionText_ += ' ';
    motionText_ += speedText;
    motionText_ += ')';
  }
  sendCommand(motionText_);
  --moveCyclesLeft;
  lastMoveCycle = cycle;
  if (moveCyclesLeft != 0) return;
  for (jointsFlag& command : jointCommands) command.active = false;
}
