/*
 * Runs a match as a state machine driven by step, one call per 0.02 s cycle. The play mode is a
 * string, and the counters beside it decide when it moves on: a running goal pause is handled
 * first, then a running kick-off, then the wait for ready robots. Goals and requested kick-offs
 * both lead to startKickOff, whereas a scripted mode clears both timers and stays until another
 * call changes it.
 */
#include "field/Game.h"

#include <cmath>

const double Game::kCycle = 0.02;

namespace {

const char* const kBeforeKickOff = "BeforeKickOff";
const char* const kKickOffLeft = "KickOff_Left";
const char* const kKickOffRight = "KickOff_Right";
const char* const kPlayOn = "PlayOn";
const int kKickOffCycles = 50;
const int kGoalPauseCycles = 150;

}  // namespace

const char* const Game::kPlayModes[kPlayModeCount] = {
    "BeforeKickOff",    "KickOff_Left",       "KickOff_Right",          "PlayOn",
    "KickIn_Left",      "KickIn_Right",       "corner_kick_left",       "corner_kick_right",
    "goal_kick_left",   "goal_kick_right",    "offside_left",           "offside_right",
    "GameOver",         "Goal_Left",          "Goal_Right",             "free_kick_left",
    "free_kick_right",  "direct_free_kick_left", "direct_free_kick_right", "pass_left",
    "pass_right",
};

namespace {

// Modes in which the clock stands still and the robots may beam.
const char* const kBeamModes[] = {"BeforeKickOff", "Goal_Left", "Goal_Right"};

}  // namespace

// Rounded, not cut, so a quotient just under a whole number loses no cycle; 0.1 s gives 5.
Game::Game(double kickOffWait)
    : waitCycles_(static_cast<int>(std::lround(kickOffWait / kCycle))) {}

bool Game::known(const std::string& mode) { return indexOf(mode) >= 0; }

int Game::indexOf(const std::string& mode) {
  for (int i = 0; i < kPlayModeCount; ++i) {
    if (mode == kPlayModes[i]) return i;
  }
  return -1;
}

void Game::kickOff(bool left) {
  automatic_ = false;
  goalPause_ = 0;
  startKickOff(left);
}

bool Game::beamAllowed() const {
  for (const char* name : kBeamModes) {
    if (mode_ == name) return true;
  }
  return false;
}

void Game::setPlayMode(const std::string& mode) {
  mode_ = mode;
  automatic_ = false;
  kickingOff_ = false;
  goalPause_ = 0;
}

bool Game::ballInPlay() const {
  return mode_ == kPlayOn || mode_ == kKickOffLeft || mode_ == kKickOffRight;
}

void Game::scoreGoal(bool left) {
  ++score_[left ? 0 : 1];
  mode_ = left ? "Goal_Left" : "Goal_Right";
  kickingOff_ = false;
  goalPause_ = kGoalPauseCycles;
  leftKicksOff_ = !left;
}

void Game::startKickOff(bool left) {
  mode_ = left ? kKickOffLeft : kKickOffRight;
  kickingOff_ = true;
  kickOffCycles_ = 0;
}

void Game::step(bool ready) {
  // Tested before the mode can change, so the step that starts a kick-off from a standing clock
  // adds no time, and the one that ends it still counts.
  if (!beamAllowed() && mode_ != "GameOver") time_ += kCycle;
  if (goalPause_ > 0) {
    if (--goalPause_ == 0) startKickOff(leftKicksOff_);
    return;
  }
  if (kickingOff_) {
    if (++kickOffCycles_ >= kKickOffCycles) {
      mode_ = kPlayOn;
      kickingOff_ = false;
    }
    return;
  }
  if (!automatic_) return;
  if (mode_ == kBeforeKickOff) {
    readyCycles_ = ready ? readyCycles_ + 1 : 0;
    // The test of ready matters for a wait of 0 cycles, where a count of 0 would already be
    // enough.
    if (readyCycles_ >= waitCycles_ && ready) startKickOff(true);
  }
}
