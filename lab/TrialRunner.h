#ifndef VELMARK_LAB_TRIALRUNNER_H
#define VELMARK_LAB_TRIALRUNNER_H

#include <optional>
#include <string>

#include "geometry/VecPosition.h"
#include "lab/TargetCourse.h"
#include "lab/TrialChain.h"
#include "lab/WalkSchedule.h"
#include "lab/TrialResult.h"
#include "lab/TrialPlan.h"
#include "monitor/MonitorClient.h"
#include "monitor/MonitorScene.h"

class Agent;

/// What one run of a trial needs to know.
struct TrialSetup {
  const TrialPlan* plan = nullptr;
  int run = 1;
  std::string host = "127.0.0.1";  // the server, agent port 3100 and monitor port 3200
  std::string motionsDir;           // the player reads its motion files here
  int loops = 8;                    // walk loop files between walkstart and walkend
  VecPosition start = VecPosition(-3, 0);
  double startHeading = 0;          // degrees
  std::optional<BallPlace> ball;    // for a trial with the ball; empty: where the approach leaves it
  std::optional<TipPose> tip;       // for a get-up; empty: the side's own
  int retrySeconds = 0;             // a get-up retried until it stands or this long; 0: one sequence
  int kickPhase = 25;               // a walk kick's cycles into the last walk loop file
};

/// Runs one trial against a running real server through the player's own
/// code: its link, parser, world model and body in this process, registered and
/// beamed as the player is, then placed by the monitor, with the motion played
/// by the player's readers, kick timeline and get-up. The monitor's ground truth
/// is the track. The player's objects are process-wide, so a process runs one
/// trial; the player's console output goes where standard output goes.
class TrialRunner : private ChainPlayer {
 public:
  explicit TrialRunner(const TrialSetup& setup);

  /// Connects, runs the trial to its end and returns what it measured; a
  /// result that is not ok says why in its error.
  TrialResult run();

 private:
  enum class Phase { kRegister, kPlayOn, kPlace, kSettle, kMotion, kTail, kDone };

  bool connect();
  void pass();
  void drive();
  void awaitRegistration();
  void awaitPlayOn();
  void place();
  void settle();
  void startMotion();
  bool motionStep();
  bool retriedGetUpEnded(int elapsed);
  bool walkKickStep(bool playing);
  bool walkEngineStep(int elapsed);
  void noteWalkFile();
  void startWalkKick();
  /// The kick timeline of the trial's foot.
  void startKick();
  void commandFallPose();
  /// Reads the monitor's messages, waiting up to `timeoutMs` for each.
  void readMonitor(int timeoutMs);
  void drainMonitor();
  void record();
  /// Before the kicking foot for a trial with the ball, else out of the way.
  void placeBall(bool beforeFoot);
  void finish(const std::string& error);
  int cycle() const;
  int motionLimitCycles() const;
  void walk(bool shallWalk) override;
  bool walkWanted() const override;
  void start(const std::string& motion) override;

  TrialSetup setup_;
  TrialResult result_;
  MonitorClient monitor_;
  MonitorScene scene_;
  Agent* agent_ = nullptr;
  Phase phase_ = Phase::kRegister;
  int phaseCycle_ = 0;     // cycle the phase began
  double startTime_ = 0;   // game time at the motion's start, seconds
  TrialChain chain_;
  bool sawFall_ = false;   // the player's fall state left 0 during the motion
  bool sawGetUp_ = false;  // a get-up sequence ran
  int ballPlacedCycle_ = -1;  // the ball was put where the trial wants it
  std::string walkFile_;      // the walk file last seen playing
  int walkLoops_ = 0;         // walk loop files begun
  int walkLoopCycle_ = 0;     // cycle the latest one began
  bool walkKickStarted_ = false;
  const std::vector<WalkLeg>* walkSchedule_ = nullptr;  // a walk-engine trial's
  std::optional<TargetCourse> course_;                 // the course trial's
  int idleCycles_ = 0;     // cycles since a get-up sequence ended, none started again
  bool fullSceneAsked_ = false;
  std::string message_;         // the server's, reused every cycle
  std::string monitorMessage_;  // the monitor's, reused
};

#endif
