// The motion files of motions/, read through the player's own readers and
// command operations and checked against the robot model: names, keys, stops,
// timeline slots, joint speeds, mirrored pairs, walk seams and the balance of
// the standing poses. Runs with motions/ as its working directory.
#include <dirent.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "behaviour/Agent.h"
#include "robot/NaoModel.h"
#include "tests/support/FreshPlayerTest.h"
#include "tools/motiongen/JointController.h"
#include "tools/motiongen/SupportPolygon.h"
#include "world/WorldModel.h"

namespace {

using robot::Angles;
using robot::kJointCount;
using Problems = std::vector<std::string>;

enum Format { kKeyframe, kAction };

struct NamedFile {
  const char* name;
  Format format;
};

// Every motion file the player opens.
const NamedFile kNamedFiles[] = {
    {"back2.txt", kKeyframe},       {"back3.txt", kKeyframe},          {"back4.txt", kKeyframe},
    {"front2.txt", kKeyframe},      {"front3.txt", kKeyframe},         {"front4.txt", kKeyframe},
    {"JumpR2.txt", kKeyframe},      {"JumpL2.txt", kKeyframe},         {"JumpR1.txt", kKeyframe},
    {"JumpL1.txt", kKeyframe},      {"kickL1.txt", kKeyframe},         {"kickL2.txt", kKeyframe},
    {"kickL3.txt", kKeyframe},      {"kickL4.txt", kKeyframe},         {"kickL5.txt", kKeyframe},
    {"kickL6.txt", kKeyframe},      {"kickL7.txt", kKeyframe},         {"kickL8.txt", kKeyframe},
    {"kickR1.txt", kKeyframe},      {"kickR2.txt", kKeyframe},         {"kickR3.txt", kKeyframe},
    {"kickR4.txt", kKeyframe},      {"kickR5.txt", kKeyframe},         {"kickR6.txt", kKeyframe},
    {"kickR7.txt", kKeyframe},      {"kickR8.txt", kKeyframe},         {"initialstate.txt", kKeyframe},
    {"initialstateforwalk.txt", kKeyframe},
    {"walkstart.txt", kAction},     {"walkloop1.txt", kAction},        {"walkloop2.txt", kAction},
    {"walkloop3.txt", kAction},     {"walkloop4.txt", kAction},        {"walkend.txt", kAction},
    {"turnL9.txt", kAction},        {"turnR9.txt", kAction},           {"turnL15.txt", kAction},
    {"turnR15.txt", kAction},       {"turnL40.txt", kAction},          {"turnR40.txt", kAction},
    {"turnL60.txt", kAction},       {"turnR60.txt", kAction},          {"turnL180.txt", kAction},
    {"turnR180.txt", kAction},      {"sideL.txt", kAction},            {"sideR.txt", kAction},
    {"sideLm.txt", kAction},        {"sideRm.txt", kAction},           {"back.txt", kAction},
    {"shoot.txt", kAction},
};

const char* const kStartingPoses[] = {"initialstate.txt", "initialstateforwalk.txt"};

// The walk files in the order the player plays them, after walkstart.
const char* const kWalkOrder[] = {"walkstart.txt", "walkloop1.txt", "walkloop2.txt", "walkloop3.txt",
                                  "walkloop4.txt"};

// Cycles between the angle the player reads and the cycle its speed acts in,
// on the server.
const int kServerLatency = 1;

// Walk files that play one right after the other.
const char* const kWalkSeams[][2] = {
    {"walkstart.txt", "walkloop1.txt"}, {"walkloop1.txt", "walkloop2.txt"}, {"walkloop2.txt", "walkloop3.txt"},
    {"walkloop3.txt", "walkloop4.txt"}, {"walkloop4.txt", "walkloop1.txt"}, {"walkstart.txt", "walkend.txt"},
    {"walkloop1.txt", "walkend.txt"},   {"walkloop2.txt", "walkend.txt"},   {"walkloop3.txt", "walkend.txt"},
    {"walkloop4.txt", "walkend.txt"},
};

// The kick timeline (the kicks are not part of this build yet): cycles after
// the kick's start at which phases 1 to 8 are loaded, and the kick's end.
const int kKickPhaseCycles[8] = {10, 60, 85, 100, 102, 102, 103, 107};
const int kKickEndCycle = 122;

// The action-file reader waits this long after a keyframe load, cycles.
const int kActionPauseCycles = 30;

// Joints whose angle changes sign in the mirrored motion: the rolls and the
// elbow yaw. The other side's joint has the same name with "l" and "r" swapped.
const char* const kNegatedInMirror[] = {"aj2", "aj3", "aj4", "lj2", "lj6"};

const double kCycleSeconds = 0.02;
const double kValueTolerance = 5e-5;  // the files hold four decimals
const double kBalanceMargin = 0.015;  // metres the centre of mass keeps inside the support polygon
const int kNoPose = -1;
const int kNoLoad = -1000000;
const int kReadingCycle = 1000;
const size_t kMaxFrames = 10000;

std::string format(const char* pattern, ...) {
  char text[256];
  va_list args;
  va_start(args, pattern);
  std::vsnprintf(text, sizeof text, pattern, args);
  va_end(args);
  return text;
}

double degrees(double radians) { return radians * 180 / M_PI; }

// A pose as the player's reader leaves it in the command table.
struct Pose {
  std::array<bool, kJointCount> named{};
  Angles targets{};  // perceptor convention, radians, in the model's joint order
  int cycles = kNoPose;
  // The first controller step over the even speed, for the gains in force.
  double firstStepGain = 1;
};

Angles applied(Angles base, const Pose& pose) {
  for (int k = 0; k < kJointCount; ++k)
    if (pose.named[k]) base[k] = pose.targets[k];
  return base;
}

struct ReadFile {
  Format format = kKeyframe;
  std::vector<Pose> poses;  // the keyframe's pose, or the action frames in order
  int unknownKeys = 0;
  Problems faults;  // what the reader would not play, one line each
};

// Poses started by the player along a timed sequence.
struct Timeline {
  struct Step {
    int cycle;
    Pose pose;
    bool fromFile;  // false: a pose the player sets itself
  };
  std::string name;
  std::vector<Step> steps;
  int end = 0;  // cycle at which the sequence is over
};

// The motion files of the working directory as the player reads them.
class MotionFolder {
 public:
  MotionFolder(Agent* agent, WorldModel* world) : agent_(agent), world_(world) {
    for (const NamedFile& f : kNamedFiles)
      files_[f.name] = f.format == kKeyframe ? readKeyframe(f.name) : readAction(f.name);
    standingBase_ = applied(Angles{}, pose("initialstate.txt"));
    recordGetUps();
    recordKick("kickL", 1);
    recordKick("kickR", 0);
  }

  Problems names() const {
    Problems problems;
    std::set<std::string> named;
    // The walk engine's parameters live here too, checked by their own reader.
    named.insert("walk.txt");
    for (const NamedFile& f : kNamedFiles) {
      named.insert(f.name);
      if (!std::ifstream(f.name).good()) problems.push_back(std::string(f.name) + ": missing");
    }
    for (const std::string& name : textFiles())
      if (!named.count(name)) problems.push_back(name + ": not a file the player names");
    return problems;
  }

  Problems keys() const {
    Problems problems;
    for (const auto& [name, file] : files_) {
      if (file.unknownKeys > 0)
        problems.push_back(name + format(": %d keys unknown to its reader", file.unknownKeys));
      for (const std::string& fault : file.faults) problems.push_back(name + ": " + fault);
      if (file.format == kAction && file.poses.empty()) problems.push_back(name + ": no frame");
    }
    return problems;
  }

  Problems stops() const {
    Problems problems;
    for (const auto& [name, file] : files_) {
      for (size_t i = 0; i < file.poses.size(); ++i) {
        const Pose& p = file.poses[i];
        for (int k = 0; k < kJointCount; ++k) {
          if (!p.named[k]) continue;
          if (p.targets[k] >= robot::lowestTarget(k) - kValueTolerance &&
              p.targets[k] <= robot::highestTarget(k) + kValueTolerance)
            continue;
          problems.push_back(name + format(" pose %zu: %s at %.1f deg, within %g deg of a stop or beyond",
                                           i + 1, robot::joints()[k].perceptor, degrees(p.targets[k]),
                                           robot::kStopMarginDeg));
        }
      }
    }
    return problems;
  }

  // Every keyframe pose ends before the next pose of its timeline starts.
  Problems slots() const {
    Problems problems = unplayedLoads_;
    for (const NamedFile& f : kNamedFiles) {
      if (f.format != kKeyframe) continue;
      const ReadFile& file = files_.at(f.name);
      if (!file.poses.empty() && file.poses[0].cycles < 1)
        problems.push_back(std::string(f.name) + ": its MOVE plays no cycle");
    }
    for (const char* name : kStartingPoses) {
      int cycles = pose(name).cycles;
      if (cycles > kActionPauseCycles)
        problems.push_back(format("%s: plays %d cycles, action frames resume after %d", name, cycles,
                                  kActionPauseCycles));
    }
    for (const Timeline& t : timelines_) {
      for (size_t i = 0; i < t.steps.size(); ++i) {
        const Timeline::Step& s = t.steps[i];
        int next = i + 1 < t.steps.size() ? t.steps[i + 1].cycle : t.end;
        if (s.pose.cycles < 1 || s.cycle + s.pose.cycles > next)
          problems.push_back(t.name + format(" +%d: the pose plays %d cycles, the next starts after %d", s.cycle,
                                             s.pose.cycles, next - s.cycle));
      }
    }
    return problems;
  }

  Problems speeds() const {
    Problems problems;
    for (const auto& [name, file] : files_) {
      if (file.format != kAction) continue;
      // The next motion starts from one of the starting poses.
      for (const char* start : kStartingPoses) speed(name + " -> " + start, finalPose(name), pose(start), problems);
      bool walk = name.compare(0, 4, "walk") == 0;
      if (!walk) commandedSpeeds("initialstate.txt -> " + name, standingBase_, {name}, problems);
    }
    Angles walkStart = finalPose("initialstateforwalk.txt");
    commandedSpeeds("initialstateforwalk.txt -> walkstart.txt", walkStart, {"walkstart.txt"}, problems);
    for (const auto& seam : kWalkSeams)
      commandedSpeeds(std::string(seam[0]) + " -> " + seam[1], walkStart, walkChain(seam[0], seam[1]), problems);
    for (const Timeline& t : timelines_) {
      Angles pose = standingBase_;
      for (const Timeline::Step& s : t.steps) {
        if (s.fromFile) speed(t.name + format(" +%d", s.cycle), pose, s.pose, problems);
        pose = applied(pose, s.pose);
      }
    }
    return problems;
  }

  Problems mirrors() const {
    Problems problems;
    for (const auto& [left, file] : files_) {
      size_t side = left.find('L');
      if (side == std::string::npos) continue;
      std::string right = left;
      right[side] = 'R';
      if (!files_.count(right)) continue;
      const ReadFile& other = files_.at(right);
      if (file.poses.size() != other.poses.size()) {
        problems.push_back(right + ": not as many poses as " + left);
        continue;
      }
      for (size_t i = 0; i < file.poses.size(); ++i) {
        if (!mirrorOf(file.poses[i], other.poses[i])) {
          problems.push_back(right + format(" pose %zu: not the mirror of ", i + 1) + left);
          break;
        }
      }
    }
    return problems;
  }

  // Consecutive walk files join no more abruptly than their own frames do:
  // the joints, driven by the player's controller through the chain, move no
  // faster in the frames around a seam (the last of the first file, and the
  // first of the next plus the server's delay) than anywhere else in the two files.
  Problems walkSeams() const {
    Problems problems;
    for (const auto& seam : kWalkSeams) {
      std::vector<std::string> chain = walkChain(seam[0], seam[1]);
      std::vector<double> moves = frameMoves(finalPose("initialstateforwalk.txt"), chain);
      size_t before = 0;
      for (size_t i = 0; i + 2 < chain.size(); ++i) before += files_.at(chain[i]).poses.size();
      size_t first = files_.at(seam[0]).poses.size(), seamFrame = before + first;
      double joint = 0, within = 0;
      for (size_t f = before; f < moves.size(); ++f) {
        bool atSeam = f + 1 >= seamFrame && f <= seamFrame + kServerLatency;
        (atSeam ? joint : within) = std::max(atSeam ? joint : within, moves[f]);
      }
      if (joint > within + 2 * kValueTolerance)
        problems.push_back(format("%s -> %s: a joint moves %.4f rad in a frame at the seam, elsewhere at most %.4f",
                                  seam[0], seam[1], joint, within));
    }
    return problems;
  }

  // `margins` receives one line per standing pose.
  Problems balance(Problems* margins) const {
    Problems problems;
    auto stand = [&](const std::string& what, const Angles& a, int feet) {
      double margin = 0;
      std::string problem;
      if (!motiongen::supportMargin(a, feet, margin, problem)) {
        problems.push_back(what + ": " + problem);
        return;
      }
      if (margins) margins->push_back(what + format(": centre of mass %.3f m inside the support", margin));
      if (margin < kBalanceMargin)
        problems.push_back(what + format(": centre of mass only %.3f m inside the support polygon", margin));
    };
    stand("initialstate.txt", standingBase_, 2);
    stand("initialstateforwalk.txt", finalPose("initialstateforwalk.txt"), 2);
    for (const NamedFile& f : kNamedFiles)
      if (f.format == kAction) stand(std::string(f.name) + " last frame", finalPose(f.name), 2);
    for (const Timeline& t : timelines_) {
      Angles pose = standingBase_;
      for (const Timeline::Step& s : t.steps) {
        pose = applied(pose, s.pose);
        int feet = standingFeet(t, s.cycle);
        if (feet >= 0) stand(t.name + format(" +%d", s.cycle), pose, feet);
      }
      if (!kickStandingSide_.count(t.name)) stand(t.name + " end", pose, 2);
    }
    return problems;
  }

 private:
  void forgetPose() {
    for (jointsFlag& command : agent_->jointCommands) command.active = false;
    agent_->moveCyclesLeft = kNoPose;
  }

  Pose commandedPose() const {
    Pose p;
    p.cycles = agent_->moveCyclesLeft;
    p.firstStepGain = std::max(1.0, agent_->kP + agent_->kI * kCycleSeconds + agent_->kD / kCycleSeconds);
    for (const jointsFlag& command : agent_->jointCommands) {
      int k = robot::jointIndex(command.perceptorName);
      if (!command.active || k < 0) continue;
      p.named[k] = true;
      p.targets[k] = command.target;
    }
    return p;
  }

  ReadFile readKeyframe(const char* name) {
    ReadFile file;
    forgetPose();
    int unknown = agent_->unknownMotionKeys;
    agent_->loadMoveFromFile(name);
    file.unknownKeys = agent_->unknownMotionKeys - unknown;
    Pose p = commandedPose();
    if (p.cycles == kNoPose) {
      file.faults.push_back("no MOVE");
      return file;
    }
    if (!moveEndsFile(name)) file.faults.push_back("text after MOVE is never read");
    file.poses.push_back(p);
    return file;
  }

  // The first "MOVE" is the second-to-last token, so the reader reads all of it.
  static bool moveEndsFile(const char* name) {
    std::ifstream in(name);
    std::vector<std::string> tokens;
    for (std::string token; in >> token;) tokens.push_back(token);
    return tokens.size() >= 2 && std::find(tokens.begin(), tokens.end(), "MOVE") == tokens.end() - 2;
  }

  ReadFile readAction(const char* name) {
    ReadFile file;
    file.format = kAction;
    world_->cycle = kReadingCycle;
    agent_->keyframeLoadCycle = kReadingCycle - kActionPauseCycles;
    agent_->actionFileName = name;
    agent_->actionFile.open(name);
    agent_->actionFileActive = true;
    int unknown = agent_->unknownMotionKeys;
    testing::internal::CaptureStdout();  // the reader's closing message
    while (agent_->actionFileActive && file.poses.size() < kMaxFrames) {
      forgetPose();
      agent_->loadMoveFromFile();
      Pose p = commandedPose();
      if (p.cycles != kNoPose) {
        file.poses.push_back(p);
      } else if (std::count(p.named.begin(), p.named.end(), true) > 0) {
        file.faults.push_back("pairs after the last move are never played");
      }
    }
    testing::internal::GetCapturedStdout();
    file.unknownKeys = agent_->unknownMotionKeys - unknown;
    if (agent_->actionFileActive) file.faults.push_back(format("more than %zu frames", kMaxFrames));
    // Closing keeps the stream's state: without end of file, a value that is
    // no number stopped the reader early.
    if (!agent_->actionFile.eof()) file.faults.push_back("the reader stopped before the end of the file");
    agent_->actionFile.close();
    agent_->actionFile.clear();
    agent_->actionFileActive = false;
    return file;
  }

  // Plays a timed sequence by calling `step` once per cycle from cycle 0
  // until `over` holds, recording every pose it starts.
  Timeline record(const std::string& name, int lastCycle, const std::function<void(int)>& step,
                  const std::function<bool(int)>& over) {
    Timeline t;
    t.name = name;
    for (bool& flag : agent_->sequenceFlags) flag = true;
    agent_->fallState = 0;
    agent_->jumpCycle = 0;
    for (int cycle = 0; cycle <= lastCycle; ++cycle) {
      world_->cycle = cycle;
      forgetPose();
      agent_->keyframeLoadCycle = kNoLoad;
      step(cycle);
      bool loaded = agent_->keyframeLoadCycle == cycle;
      if (agent_->moveCyclesLeft != kNoPose) {
        t.steps.push_back({cycle, commandedPose(), loaded});
      } else if (loaded) {
        unplayedLoads_.push_back(name + format(" +%d: the file loaded here starts no pose", cycle));
      }
      t.end = cycle;
      if (over(cycle)) break;
    }
    return t;
  }

  void recordGetUps() {
    struct Fall {
      const char* name;
      int fallState;
      void (BasicAgent::*dive)();
    };
    const Fall falls[] = {{"get-up from the back", 1, nullptr},
                          {"get-up from the front", 2, nullptr},
                          {"dive right", 3, &BasicAgent::JumpR},
                          {"dive left", 4, &BasicAgent::JumpL}};
    for (const Fall& f : falls) {
      auto step = [&](int cycle) {
        if (cycle > 0) {
          agent_->GetUP();
          return;
        }
        if (f.dive) (agent_->*f.dive)();
        agent_->fallState = f.fallState;
      };
      timelines_.push_back(record(f.name, 2000, step, [&](int cycle) { return cycle > 0 && agent_->fallState == 0; }));
    }
  }

  // `standingSide`: the foot the kick stands on, 0 left, 1 right.
  void recordKick(const std::string& prefix, int standingSide) {
    auto step = [&](int cycle) {
      for (int phase = 0; phase < 8; ++phase) {
        std::string file = prefix + std::to_string(phase + 1) + ".txt";
        if (kKickPhaseCycles[phase] == cycle) agent_->loadMoveFromFile(file.c_str());
      }
    };
    timelines_.push_back(record(prefix, kKickEndCycle, step, [](int cycle) { return cycle == kKickEndCycle; }));
    kickStandingSide_[prefix] = standingSide;
  }

  // Feet a kick stands on after the step at `cycle`: 2 both, 0 or 1 one, -1 none checked.
  int standingFeet(const Timeline& t, int cycle) const {
    auto kick = kickStandingSide_.find(t.name);
    if (kick == kickStandingSide_.end()) return -1;
    if (cycle == kKickPhaseCycles[0] || cycle == kKickPhaseCycles[7]) return 2;  // weight shifted, foot down
    if (cycle == kKickPhaseCycles[1] || cycle == kKickPhaseCycles[2]) return kick->second;  // lifted, drawn back
    return -1;
  }

  bool mirrorOf(const Pose& left, const Pose& right) const {
    if (left.cycles != right.cycles) return false;
    for (int k = 0; k < kJointCount; ++k) {
      std::string perceptor = robot::joints()[k].perceptor;
      if (perceptor[0] != 'l' && perceptor[0] != 'r') continue;
      std::string other = perceptor;
      other[0] = perceptor[0] == 'l' ? 'r' : 'l';
      int m = robot::jointIndex(other);
      bool negated = std::any_of(std::begin(kNegatedInMirror), std::end(kNegatedInMirror),
                                 [&](const char* joint) { return perceptor.substr(1) == joint; });
      double expected = negated ? -left.targets[k] : left.targets[k];
      if (left.named[k] != right.named[m]) return false;
      if (left.named[k] && std::fabs(expected - right.targets[m]) > 1e-9) return false;
    }
    return true;
  }

  // Named joints of `to` must reach their targets from `from` within the pose's
  // cycles at no more than the share of the joint speed a motion may use.
  void speed(const std::string& where, const Angles& from, const Pose& to, Problems& problems) const {
    if (to.cycles < 1) return;  // reported by the slots
    double seconds = to.cycles * kCycleSeconds;
    double limit = robot::kSpeedLimit * robot::kSpeedShare + 2 * kValueTolerance / seconds;
    for (int k = 0; k < kJointCount; ++k) {
      if (!to.named[k]) continue;
      double needed = to.firstStepGain * std::fabs(to.targets[k] - from[k]) / seconds;
      if (needed > limit)
        problems.push_back(where + format(": %s needs %.2f rad/s", robot::joints()[k].perceptor, needed));
    }
  }

  // Action frames: the player's controller, run cycle by cycle from `from`
  // through the files of `chain`, must command no named joint more than the
  // share of its speed a motion may use.
  void commandedSpeeds(const std::string& where, const Angles& from, const std::vector<std::string>& chain,
                       Problems& problems) const {
    motiongen::JointController controller(from, kServerLatency);
    Angles targets = from;
    double limit = robot::kSpeedLimit * robot::kSpeedShare + kValueTolerance / kCycleSeconds;
    for (const std::string& name : chain) {
      const std::vector<Pose>& poses = files_.at(name).poses;
      for (size_t i = 0; i < poses.size(); ++i) {
        targets = applied(controller.angles(), poses[i]);
        motiongen::JointController::Cycles after, speeds;
        controller.frame(targets, after, speeds);
        for (int k = 0; k < kJointCount; ++k) {
          double fastest = std::max(std::fabs(speeds[0][k]), std::fabs(speeds[1][k]));
          if (!poses[i].named[k] || fastest <= limit) continue;
          problems.push_back(where + format(": %s frame %zu: %s commanded %.2f rad/s", name.c_str(), i + 1,
                                            robot::joints()[k].perceptor, fastest));
          return;
        }
      }
    }
  }

  // The walk files the player plays from walkstart up to `from`, then `to`.
  static std::vector<std::string> walkChain(const std::string& from, const std::string& to) {
    std::vector<std::string> chain;
    for (const char* file : kWalkOrder) {
      chain.push_back(file);
      if (chain.back() == from) break;
    }
    chain.push_back(to);
    return chain;
  }

  // The largest move of a named joint in each frame of `chain`, radians, with
  // the player's controller driving the joints from `from`.
  std::vector<double> frameMoves(const Angles& from, const std::vector<std::string>& chain) const {
    motiongen::JointController controller(from, kServerLatency);
    std::vector<double> moves;
    for (const std::string& name : chain) {
      for (const Pose& pose : files_.at(name).poses) {
        Angles start = controller.angles();
        motiongen::JointController::Cycles after, speeds;
        controller.frame(applied(start, pose), after, speeds);
        double largest = 0;
        for (int k = 0; k < kJointCount; ++k)
          if (pose.named[k]) largest = std::max(largest, std::fabs(after[1][k] - start[k]));
        moves.push_back(largest);
      }
    }
    return moves;
  }

  const Pose& pose(const std::string& name) const {
    static const Pose kNone;
    const ReadFile& file = files_.at(name);
    return file.poses.empty() ? kNone : file.poses[0];
  }

  Angles finalPose(const std::string& name) const {
    Angles a = standingBase_;
    for (const Pose& p : files_.at(name).poses) a = applied(a, p);
    return a;
  }

  static std::vector<std::string> textFiles() {
    std::vector<std::string> names;
    DIR* dir = opendir(".");
    if (dir == nullptr) return names;
    while (dirent* entry = readdir(dir)) {
      std::string name = entry->d_name;
      if (name.size() > 4 && name.compare(name.size() - 4, 4, ".txt") == 0) names.push_back(name);
    }
    closedir(dir);
    return names;
  }

  Agent* agent_;
  WorldModel* world_;
  std::map<std::string, ReadFile> files_;
  Angles standingBase_{};
  std::vector<Timeline> timelines_;
  std::map<std::string, int> kickStandingSide_;
  Problems unplayedLoads_;  // loads along a sequence that started no pose
};

class MotionFilesTest : public FreshPlayerTest {
 protected:
  MotionFolder read() { return MotionFolder(agent, world); }

  // Fresh singletons, as at the start of a test.
  void renew() {
    Agent::freeSingleton();
    WorldModel::freeSingleton();
    agent = Agent::getSingleton();
    world = WorldModel::getSingleton();
  }
};

using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

TEST_F(MotionFilesTest, ModelFollowsThePlayersCommandTable) {
  for (int k = 0; k < kJointCount; ++k)
    EXPECT_EQ(agent->jointCommands[k].perceptorName, robot::joints()[k].perceptor) << k;
}

TEST_F(MotionFilesTest, EveryNamedFileIsHereAndNothingElse) { EXPECT_THAT(read().names(), IsEmpty()); }

TEST_F(MotionFilesTest, ReadersKnowEveryKeyAndPlayEveryPair) {
  EXPECT_THAT(read().keys(), IsEmpty());
}

TEST_F(MotionFilesTest, TargetsStayInsideTheStops) { EXPECT_THAT(read().stops(), IsEmpty()); }

TEST_F(MotionFilesTest, KeyframesFitTheirTimelineSlots) { EXPECT_THAT(read().slots(), IsEmpty()); }

TEST_F(MotionFilesTest, NoJointNeedsMoreThanItsSpeed) { EXPECT_THAT(read().speeds(), IsEmpty()); }

TEST_F(MotionFilesTest, LeftAndRightMotionsMirror) { EXPECT_THAT(read().mirrors(), IsEmpty()); }

TEST_F(MotionFilesTest, WalkFilesMeetAtTheirSeams) { EXPECT_THAT(read().walkSeams(), IsEmpty()); }

TEST_F(MotionFilesTest, StandingPosesKeepTheCentreOfMassOverTheFeet) {
  Problems margins;
  EXPECT_THAT(read().balance(&margins), IsEmpty());
  for (const std::string& line : margins) std::printf("%s\n", line.c_str());
}

// A copy of the committed files in a temporary working directory, where each
// case breaks one file and expects the check it breaks to say so.
class BrokenMotionFilesTest : public MotionFilesTest {
 protected:
  void SetUp() override {
    MotionFilesTest::SetUp();
    char pattern[] = "/tmp/velmark-motions-XXXXXX";
    ASSERT_NE(nullptr, mkdtemp(pattern));
    dir_ = pattern;
    ASSERT_NE(nullptr, getcwd(committed_, sizeof committed_));
    for (const NamedFile& f : kNamedFiles) copy(f.name);
    ASSERT_EQ(0, chdir(dir_.c_str()));
  }

  void TearDown() override {
    EXPECT_EQ(0, chdir(committed_));
    for (const std::string& name : written_) std::remove((dir_ + "/" + name).c_str());
    EXPECT_EQ(0, rmdir(dir_.c_str()));
    MotionFilesTest::TearDown();
  }

  void write(const std::string& name, const std::string& text) {
    std::ofstream(dir_ + "/" + name) << text;
    written_.insert(name);
  }

 private:
  void copy(const std::string& name) {
    std::ifstream in(name);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    write(name, text);
  }

  std::string dir_;
  char committed_[4096] = {};
  std::set<std::string> written_;
};

TEST_F(BrokenMotionFilesTest, EachCheckFindsItsFault) {
  using Check = std::function<Problems(const MotionFolder&)>;
  const Check names = [](const MotionFolder& f) { return f.names(); };
  const Check keys = [](const MotionFolder& f) { return f.keys(); };
  const Check stops = [](const MotionFolder& f) { return f.stops(); };
  const Check slots = [](const MotionFolder& f) { return f.slots(); };
  const Check speeds = [](const MotionFolder& f) { return f.speeds(); };
  const Check mirrors = [](const MotionFolder& f) { return f.mirrors(); };
  const Check seams = [](const MotionFolder& f) { return f.walkSeams(); };
  const Check balance = [](const MotionFolder& f) { return f.balance(nullptr); };
  const std::string stance =
      "RSP 1.3963 RSR -0.1396 RER 0.2618 LSP 1.3963 LSR 0.1396 LER -0.2618 "
      "RHP -0.5265 RKP 1.1043 RAP -0.5779 LHP -0.5265 LKP 1.1043 LAP -0.5779 ";
  struct Case {
    const char* file;
    std::string text;
    const Check* check;
    const char* found;
  } cases[] = {
      {"notes.txt", "REM 1\n", &names, "notes.txt: not a file the player names"},
      {"initialstate.txt", stance + "RKneePitch 0.5 MOVE 0.5\n", &keys, "initialstate.txt: 1 keys unknown"},
      {"walkloop2.txt", "LShoulderRollCommand 0.2 move 0.04\n", &keys, "walkloop2.txt: 1 keys unknown"},
      {"front3.txt", stance + "MOVE 1 LKP 0.5\n", &keys, "front3.txt: text after MOVE"},
      {"back2.txt", stance + "LKP 0.5\n", &keys, "back2.txt: no MOVE"},
      {"sideLm.txt", "LKneePitchCommand 1.1 move 0.04 LKneePitchCommand 1.1\n", &keys, "never played"},
      {"turnL9.txt", "LKneePitchCommand 1.1 move 0.04 LHipRollCommand x move 0.04\n", &keys, "stopped before"},
      {"shoot.txt", "", &keys, "shoot.txt: no frame"},
      {"back.txt", "LKneePitchCommand -0.1 move 0.04\n", &stops, "back.txt pose 1: llj4"},
      {"JumpL2.txt", stance + "LHR 0.8 MOVE 0.8\n", &stops, "JumpL2.txt pose 1: llj2"},
      {"kickR3.txt", stance + "MOVE 0.5\n", &slots, "kickR +85: the pose plays 24 cycles"},
      {"front4.txt", stance + "MOVE 3\n", &slots, "get-up from the front +241"},
      {"initialstateforwalk.txt", stance + "MOVE 1\n", &slots, "initialstateforwalk.txt: plays 49 cycles"},
      {"kickL5.txt", "LKP 1 MOVE 0.01\n", &slots, "kickL5.txt: its MOVE plays no cycle"},
      {"back3.txt", "", &slots, "get-up from the back +171: the file loaded here starts no pose"},
      {"turnR40.txt", "LKneePitchCommand 1.1 move 0.04 LKneePitchCommand 2.2 move 0.04\n", &speeds,
       "turnR40.txt frame 2: llj4 commanded"},
      {"JumpR1.txt", stance + "RHP 1.2 MOVE 0.1\n", &speeds, "dive right +0: rlj3 needs"},
      // 3.5 rad/s evenly, but the get-up gains start at twice the even speed.
      {"back4.txt", stance + "LKP 0.2 MOVE 0.5\n", &speeds, "get-up from the back +271: llj4 needs"},
      {"kickR6.txt", "LAR 0.3 MOVE 0.02\n", &mirrors, "kickR6.txt pose 1: not the mirror of kickL6.txt"},
      {"sideR.txt", "RHipRollCommand 0.1 move 0.04\n", &mirrors, "sideR.txt: not as many poses"},
      {"walkloop3.txt", "LKneePitchCommand 0 move 0.04 LKneePitchCommand 0 move 0.04\n", &seams,
       "walkloop2.txt -> walkloop3.txt"},
      {"walkloop1.txt", "LKneePitchCommand 0 RKneePitchCommand 0 move 0.04\n", &balance,
       "walkloop1.txt last frame: centre of mass only"},
      {"front4.txt", stance + "LHP -1.3 RHP -1.3 LAP 0.5 RAP 0.5 MOVE 1.6\n", &balance,
       "get-up from the front end: centre of mass only"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.file) + ": " + c.text);
    std::ifstream committed(c.file);
    std::string kept((std::istreambuf_iterator<char>(committed)), std::istreambuf_iterator<char>());
    write(c.file, c.text);
    Problems problems = (*c.check)(read());
    EXPECT_THAT(problems, Contains(HasSubstr(c.found)));
    write(c.file, kept);
    renew();
  }
}

}  // namespace
