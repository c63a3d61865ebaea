#ifndef VELMARK_MOTIONGEN_JOINTCONTROLLER_H
#define VELMARK_MOTIONGEN_JOINTCONTROLLER_H

#include <array>
#include <vector>

#include "robot/NaoModel.h"

namespace motiongen {

// The player's controller for action frames, run cycle by cycle for every
// joint of the model, with a joint that follows the commanded speed exactly
// (clipped at the speed limit). A frame sets one target per joint for two
// cycles; its integral starts at 0, as every new pose starts it.
//
// `latency`: cycles between the angle the player reads and the cycle its speed
// acts in. The server applies a command in the cycle after the one whose
// perception it answers, so the joint keeps the previous speed for one cycle (1);
// 0 is the ideal loop.
class JointController {
 public:
  static constexpr int kCyclesPerFrame = 2;
  static constexpr int kMaxLatency = 2;
  static constexpr double kP = 0.14, kI = 0.5, kCycle = 0.02;

  JointController(const robot::Angles& start, int latency);

  using Cycles = std::array<robot::Angles, kCyclesPerFrame>;

  // Plays one frame: `after[c]` receives the angles after its cycle c, and
  // `speeds[c]` the speeds the player commands in that cycle (rad/s, before
  // the server clips them at the speed limit).
  void frame(const robot::Angles& target, Cycles& after, Cycles& speeds);

  const robot::Angles& angles() const { return angles_; }

 private:
  robot::Angles angles_;
  int latency_;
  std::array<robot::Angles, kMaxLatency> pending_{};  // speeds still to act, oldest first
};

// Frame targets that make the controller follow `wanted`, two angles per
// frame (mid-frame, end of frame), from `start` at rest. `inversion` blends
// between the wanted end-of-frame pose (0) and the least-squares target of the
// simulated controller (1). Targets stay within the joints' target range.
std::vector<robot::Angles> followTargets(const robot::Angles& start, const std::vector<robot::Angles>& wanted,
                                         double inversion, int latency);

}  // namespace motiongen

#endif
