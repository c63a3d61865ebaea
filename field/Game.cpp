/*
 * Moves a match's play mode, clock and score on in cycles of 0.02 s. step() handles the first of
 * three things that applies: a goal's pause, a running kick-off or set piece, or the automatic
 * wait for the first kick-off. The other calls change the mode between steps by setting the state
 * and counters that the next step() reads. `centreAfterGoal_` and `ballDropped_` last for a single
 * step, so a caller has to ask about them before it steps again.
 */
#include "field/Game.h"

#include <cmath>

const double Game::kCycle = 0.02;

namespace {

const char* const kBeforeKickOff = "BeforeKickOff";
const char* const kKickOffLeft = "KickOff_Left";
const char* const kKickOffRight = "KickOff_Right";
const char* const kPlayOn = "PlayOn";
const int kKickOffCycles = 50;        // untouchable ball: one second
const int kDropBallCycles = 750;      // the real server's 15 s drop-ball time
const int kSetPiecePauseCycles = 50;  // the real server's kick-in pause: 1 s
// A set piece is taken by a touch more than 0.03 s after its pause.
const int kSetPieceTouchAfter = kSetPiecePauseCycles + 1;
const int kGoalPauseCycles = 150;

}  // namespace

// indexOf() returns the position in this table, PlayOn being 3, so moving an entry changes the
// numbers.
const char* const Game::kPlayModes[kPlayModeCount] = {
    "BeforeKickOff",    "KickOff_Left",       "KickOff_Right",          "PlayOn",
    "KickIn_Left",      "KickIn_Right",       "corner_kick_left",       "corner_kick_right",
    "goal_kick_left",   "goal_kick_right",    "offside_left",           "offside_right",
    "GameOver",         "Goal_Left",          "Goal_Right",             "free_kick_left",
    "free_kick_right",  "direct_free_kick_left", "direct_free_kick_right", "pass_left",
    "pass_right",
};

namespace {

// Modes in which the robots may beam.
const char* const kBeamModes[] = {"BeforeKickOff", "Goal_Left", "Goal_Right"};

}  // namespace

// Rounded, since a quotient just under a whole number would otherwise lose a cycle.
Game::Game(double kickOffWait, bool touchable)
    : touchable_(touchable), waitCycles_(static_cast<int>(std::lround(kickOffWait / kCycle))) {}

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
  automatic_ = false;
  // A pause left running would replace the new mode with a kick-off when it ended.
  goalPause_ = 0;
  // A kick-off, however it was set, runs the referee's kick-off rules.
  if (mode == kKickOffLeft || mode == kKickOffRight) {
    startKickOff(mode == kKickOffLeft);
    return;
  }
  mode_ = mode;
  restart_ = Restart::kNone;
}

void Game::awardSetPiece(const std::string& mode) {
  mode_ = mode;
  restart_ = Restart::kSetPiece;
  restartCycles_ = 0;
}

bool Game::setPieceWaits() const {
  return restart_ == Restart::kSetPiece && restartCycles_ >= kSetPiecePauseCycles;
}

bool Game::ballOnCentreSpot() const { return mode_ == kBeforeKickOff || centreAfterGoal_; }

bool Game::ballInPlay() const {
  return mode_ == kPlayOn || mode_ == kKickOffLeft || mode_ == kKickOffRight;
}

void Game::scoreGoal(bool left) {
  ++score_[left ? 0 : 1];
  mode_ = left ? "Goal_Left" : "Goal_Right";
  // Otherwise setPieceWaits() could stay true during the goal's pause.
  restart_ = Restart::kNone;
  goalPause_ = kGoalPauseCycles;
  leftKicksOff_ = !left;
}

void Game::startKickOff(bool left) {
  mode_ = left ? kKickOffLeft : kKickOffRight;
  restart_ = Restart::kKickOff;
  restartCycles_ = 0;
}

void Game::stepRestart(bool ballTouched) {
  ++restartCycles_;
  // A kick-off can be taken in its first cycle, a set piece from its 52nd.
  const int touchAfter = restart_ == Restart::kSetPiece ? kSetPieceTouchAfter : 0;
  const bool taken = touchable_ && ballTouched && restartCycles_ > touchAfter;
  // A touch in cycle 750 itself still counts as taking the ball, not as a drop.
  const bool dropped = touchable_ && !taken && restartCycles_ >= kDropBallCycles;
  const bool timedOut = !touchable_ && restartCycles_ >= kKickOffCycles;
  if (!taken && !dropped && !timedOut) return;
  ballDropped_ = dropped;
  mode_ = kPlayOn;
  restart_ = Restart::kNone;
}

void Game::step(bool ready, bool ballTouched) {
  centreAfterGoal_ = false;
  ballDropped_ = false;
  // Judged by the mode the step begins in: the step that leaves BeforeKickOff adds no time.
  if (mode_ != kBeforeKickOff && mode_ != "GameOver") time_ += kCycle;
  if (goalPause_ > 0) {
    if (--goalPause_ > 0) return;
    startKickOff(leftKicksOff_);
    centreAfterGoal_ = true;
    return;
  }
  if (restart_ != Restart::kNone) {
    stepRestart(ballTouched);
    return;
  }
  if (!automatic_) return;
  if (mode_ == kBeforeKickOff) {
    // One cycle that is not ready starts the wait again from zero.
    readyCycles_ = ready ? readyCycles_ + 1 : 0;
    // `ready` is tested again because with a wait of 0 the count alone would pass with no robot
    // there.
    if (readyCycles_ >= waitCycles_ && ready) startKickOff(true);
  }
}
