#include "lab/TrialRunner.h"

#include <unistd.h>

#include <cmath>

#include "behaviour/Agent.h"
#include "geometry/Angles.h"
#include "lab/WalkSchedule.h"
#include "walk/WalkEngine.h"
#include "monitor/MonitorCommands.h"
#include "parser/SLangParser.h"
#include "shell/Connection.h"
#include "shell/Shell.h"
#include "world/WorldModel.h"

namespace {

const int kMonitorPort = 3200;
const double kCycleSeconds = 0.02;

// Registration and beam: init goes at cycle 10, beams from 20; the robot is
// dropped onto its beam place and needs a moment to come to rest.
const int kRegisterCycles = 60;
const int kRegisterLimit = 1000;
// The lab's placement puts the torso this far above where it stood, so that
// the feet do not start inside the ground.
const double kPlaceLift = 0.01;
// Where the torso goes when the monitor has not shown the robot yet.
const double kStandingTorsoHeight = 0.38;
// Standing upright once placed: the torso within 26 degrees of vertical.
const double kPlacedUprightness = 0.9;
// The stance every action file starts from: its pose takes 24 cycles, the
// rest lets the robot come to rest in it before it is placed, and again after.
const char* const kStance = "initialstate.txt";
const int kStanceCycles = 50;
const int kSettleCycles = 75;
const int kBallPlacementBeforeStart = 10;
// The ball ahead of the torso where the approach leaves it: the approach stops
// less than 0.12 m from the ball, which the walking feet push just clear of
// the toes. In the stance the toes reach 0.11 m ahead of the torso centre, so
// a ball nearer than 0.155 m starts inside the foot and the server lifts it
// onto the toe, from where it rolls off at the kick's first move.
const double kBallAhead = 0.155;
const double kBallRadius = 0.042;
// Out of the way of trials without the ball: this far behind the robot.
const double kBallAway = 3.0;
const int kBallShownCycles = 3;

// The walk kicks walk through the chain of the walk trial, one loop file more
// than they count, so that the walk goes on into the kick's phase.
std::string chainSteps(const TrialPlan& plan) {
  if (plan.kind == TrialKind::kWalkKick) return "walk";
  return plan.kind == TrialKind::kChain ? plan.motion : "";
}

int chainLoops(const TrialSetup& setup) {
  return setup.plan->kind == TrialKind::kWalkKick ? setup.loops + 1 : setup.loops;
}

// After the motion ends: the body comes to rest, a kicked ball rolls out.
const int kTailCycles = 50;
const int kBallTailCycles = 200;
// A trial that takes longer than this has stopped making progress; a walk
// has about a second for each loop file on top.
const int kMotionLimitCycles = 2500;
// The course with the action files takes about a minute and a half.
const int kCourseLimitCycles = 7500;
const int kWalkFileLimitCycles = 100;
// Get-up trials: the player must notice the fall within this.
const int kFallWaitCycles = 200;

const char* const kSyncCommand = "(syn)";
// How long the end of a trial waits for each of the monitor's last messages.
const int kDrainWaitMs = 2000;

struct FallPose {
  FallSide side;
  double hipPitch, anklePitch, hipRoll, ankleRoll;  // radians, motion sign convention
};

// Poses that tip the robot over from its stance, found on the server by the
// side its torso comes to lie on: the knees straighten; legs swung forward
// drop it onto its back, the hips bent back with the toes down onto its front;
// both legs and feet rolled one way put it on the other side.
const FallPose kFallPoses[] = {
    {FallSide::kBack, -1.2, 0.8, 0, 0},
    {FallSide::kFront, 0.4, -0.8, 0, 0},
    {FallSide::kLeft, 0, 0, -0.6, -0.6},
    {FallSide::kRight, 0, 0, 0.6, 0.6},
};
const double kFallPoseSeconds = 0.3;

// The player's fall states 1 to 4 by the side they stand for.
const char* const kFallStateNames[] = {"", "back", "front", "right", "left"};

}  // namespace

TrialRunner::TrialRunner(const TrialSetup& setup)
    : setup_(setup), chain_(chainSteps(*setup.plan), chainLoops(setup)) {
  result_.trial = setup.plan->name;
  result_.run = setup.run;
}

TrialResult TrialRunner::run() {
  if (!connect()) return result_;
  while (phase_ != Phase::kDone) pass();
  checkPush();
  Connection::getSingleton()->Done();
  monitor_.close();
  result_.figures = TrialFigures::measure(result_.track);
  result_.samples = static_cast<int>(result_.track.samples.size());
  if (!result_.track.empty()) {
    const TrackSample& first = result_.track.front();
    const TrackSample& last = result_.track.back();
    result_.start = VecPosition(first.torso.x, first.torso.y);
    result_.startHeading = first.heading;
    result_.end = VecPosition(last.torso.x, last.torso.y);
    result_.endHeading = last.heading;
  } else if (result_.error.empty()) {
    result_.ok = false;
    result_.error = "the monitor showed no robot during the motion";
  }
  return result_;
}

bool TrialRunner::connect() {
  if (!setup_.motionsDir.empty() && chdir(setup_.motionsDir.c_str()) != 0) {
    result_.error = "cannot enter the motion folder " + setup_.motionsDir;
    return false;
  }
  if (!monitor_.connect(setup_.host, kMonitorPort)) {
    result_.error = "cannot reach the monitor port of " + setup_.host + ": " + monitor_.error;
    return false;
  }
  agent_ = Agent::getSingleton();
  agent_->unum = setup_.plan->unum;
  // The other trials measure the motion files, which the walk engine would
  // stand in for; the course walks as the player is set to walk.
  const TrialKind kind = setup_.plan->kind;
  if (kind != TrialKind::kWalkEngine && kind != TrialKind::kEngineKick && kind != TrialKind::kCourse) {
    agent_->walkEngine.reset();
  }
  Connection* connection = Connection::getSingleton();
  connection->SetHostAdd(setup_.host);
  if (!connection->init()) {
    result_.error = "cannot reach the agent port of " + setup_.host;
    return false;
  }
  initAgent();
  return true;
}

int TrialRunner::cycle() const { return WorldModel::getSingleton()->cycle; }

int TrialRunner::motionLimitCycles() const {
  const int course = setup_.plan->kind == TrialKind::kCourse ? kCourseLimitCycles : 0;
  return kMotionLimitCycles + course + chain_.walks() * setup_.loops * kWalkFileLimitCycles +
         static_cast<int>(setup_.retrySeconds / kCycleSeconds);
}

// One pass of the player's loop, with the lab's trial in place of the
// behaviour's decision.
void TrialRunner::pass() {
  Connection* connection = Connection::getSingleton();
  connection->GetMSG(message_);
  SLangParser::updateFromServerMsg(message_);
  WorldModel* world = WorldModel::getSingleton();
  world->vision.setFlagPos(world->teamSide);
  readMonitor(0);
  drive();
  connection->PutMSG(kSyncCommand);
}

void TrialRunner::drive() {
  switch (phase_) {
    case Phase::kRegister:
      awaitRegistration();
      break;
    case Phase::kPlayOn:
      awaitPlayOn();
      break;
    case Phase::kPlace:
      place();
      break;
    case Phase::kSettle:
      settle();
      break;
    case Phase::kMotion:
      agent_->basicAgentLoop();
      agent_->continueSlowFunction();
      if (motionStep()) {
        result_.track.motionSeconds = WorldModel::getSingleton()->gameTime - startTime_;
        if (walkSchedule_ != nullptr) result_.track.motionSeconds = walkScheduleSeconds(*walkSchedule_);
        phase_ = Phase::kTail;
        phaseCycle_ = cycle();
      } else if (cycle() - phaseCycle_ > motionLimitCycles()) {
        drainMonitor();
        finish("the motion did not end within " + std::to_string(motionLimitCycles() / 50) + " s");
      }
      break;
    case Phase::kTail:
      agent_->basicAgentLoop();
      agent_->continueSlowFunction();
      if (cycle() - phaseCycle_ >= (setup_.plan->ball ? kBallTailCycles : kTailCycles)) {
        drainMonitor();
        finish("");
      }
      break;
    case Phase::kDone:
      break;
  }
}

void TrialRunner::awaitRegistration() {
  agent_->basicAgentLoop();
  const bool seen = scene_.findRobot(setup_.plan->unum, true) != nullptr;
  if (seen && cycle() >= kRegisterCycles) {
    monitor_.send(MonitorCommands::playMode("PlayOn"));
    phase_ = Phase::kPlayOn;
    phaseCycle_ = cycle();
  } else if (cycle() > kRegisterLimit) {
    finish("the robot did not appear on the monitor");
  }
}

// Once the player sees play on, it no longer beams, and the lab's placement
// stays. The server takes a monitor's command in the cycle it reads it, one or
// two after it was sent, as its threads happen to run; the robot therefore
// takes the stance before it is placed, so that it is at rest whichever cycle
// the placement lands in.
void TrialRunner::awaitPlayOn() {
  agent_->basicAgentLoop();
  if (WorldModel::getSingleton()->playMode != "PlayOn") {
    if (cycle() - phaseCycle_ > kRegisterLimit) finish("the play mode did not change to PlayOn");
    return;
  }
  agent_->loadMoveFromFile(kStance);
  phase_ = Phase::kPlace;
  phaseCycle_ = cycle();
}

void TrialRunner::place() {
  agent_->basicAgentLoop();
  if (cycle() - phaseCycle_ < kStanceCycles) return;
  const RobotPose* robot = scene_.findRobot(setup_.plan->unum, true);
  const double z = (robot ? robot->torso.pos.z : kStandingTorsoHeight) + kPlaceLift;
  monitor_.send(MonitorCommands::agentMove(setup_.plan->unum, true,
                                           VecPosition(setup_.start.x, setup_.start.y, z),
                                           setup_.startHeading));
  phase_ = Phase::kSettle;
  phaseCycle_ = cycle();
}

void TrialRunner::settle() {
  agent_->basicAgentLoop();
  const int elapsed = cycle() - phaseCycle_;
  if (elapsed == kSettleCycles - kBallPlacementBeforeStart) {
    const TrialKind kind = setup_.plan->kind;
    placeBall(setup_.plan->ball && kind != TrialKind::kWalkKick && kind != TrialKind::kEngineKick);
  }
  if (elapsed < kSettleCycles) return;
  const RobotPose* robot = scene_.findRobot(setup_.plan->unum, true);
  if (robot == nullptr || robot->torso.uprightness < kPlacedUprightness) {
    finish("the robot did not stand after it was placed");
    return;
  }
  startMotion();
}

void TrialRunner::placeBall(bool beforeFoot) {
  const RobotPose* robot = scene_.findRobot(setup_.plan->unum, true);
  const VecPosition at = robot ? robot->torso.pos : setup_.start;
  const double heading = robot ? robot->torso.heading : setup_.startHeading;
  double ahead = beforeFoot ? kBallAhead : -kBallAway;
  double left = beforeFoot ? setup_.plan->ballLeft : 0;
  if (beforeFoot) ballPlacedCycle_ = cycle();
  if (beforeFoot && setup_.ball) {
    ahead = setup_.ball->ahead;
    left = setup_.plan->ballLeft < 0 ? -setup_.ball->out : setup_.ball->out;
  }
  const VecPosition ball(at.x + ahead * cosDeg(heading) - left * sinDeg(heading),
                         at.y + ahead * sinDeg(heading) + left * cosDeg(heading), kBallRadius);
  monitor_.send(MonitorCommands::ballPlacement(ball, VecPosition(0, 0, 0)));
}

void TrialRunner::startMotion() {
  phase_ = Phase::kMotion;
  phaseCycle_ = cycle();
  startTime_ = WorldModel::getSingleton()->gameTime;
  const TrialPlan& plan = *setup_.plan;
  const std::string motion = plan.motion;
  switch (plan.kind) {
    case TrialKind::kChain:
      break;
    case TrialKind::kMotion:
      agent_->doActionFile4(motion);
      break;
    case TrialKind::kKick:
      startKick();
      break;
    case TrialKind::kWalkKick:
      break;
    case TrialKind::kGetUp:
      commandFallPose();
      break;
    case TrialKind::kDive:
      if (motion == "JumpL") agent_->JumpL();
      else agent_->JumpR();
      break;
    case TrialKind::kCourse:
      course_.emplace(setup_.start, setup_.startHeading);
      break;
    case TrialKind::kWalkEngine:
    case TrialKind::kEngineKick: {
      const std::string schedule = plan.kind == TrialKind::kEngineKick ? "approach" : motion;
      walkSchedule_ = findWalkSchedule(schedule);
      push_ = findWalkPush(plan.name);
      if (agent_->walkEngine == nullptr) finish("the walk engine is off (VELMARK_WALK=files, or walk.txt unusable)");
      if (walkSchedule_ == nullptr) finish("no walk schedule \"" + schedule + "\"");
      break;
    }
  }
}

// True when the motion has ended.
bool TrialRunner::motionStep() {
  const bool playing = agent_->actionFile.is_open() || agent_->actionFileActive;
  const int elapsed = cycle() - phaseCycle_;
  if (agent_->fallState != 0 && !sawFall_) {
    sawFall_ = true;
    result_.detected = kFallStateNames[agent_->fallState < 5 ? agent_->fallState : 0];
  }
  if (!agent_->sequenceIdle) sawGetUp_ = true;
  switch (setup_.plan->kind) {
    case TrialKind::kChain:
      return !playing && chain_.advance(*this);
    case TrialKind::kMotion:
      return !playing;
    case TrialKind::kKick:
      return agent_->slowKick == 0;
    case TrialKind::kWalkKick:
      return walkKickStep(playing);
    case TrialKind::kGetUp:
    case TrialKind::kDive:
      // A get-up sequence ends idle; one that ends with the robot still lying
      // starts again at once, and the first one is what the trial measures.
      if (!sawFall_) return elapsed > kFallWaitCycles;
      if (setup_.retrySeconds > 0) return retriedGetUpEnded(elapsed);
      return sawGetUp_ && agent_->sequenceIdle;
    case TrialKind::kWalkEngine:
      return walkEngineStep(elapsed);
    case TrialKind::kCourse:
      return course_->step(*agent_);
    case TrialKind::kEngineKick:
      return engineKickStep(elapsed);
  }
  return true;
}

// The schedule's requests in turn, then a stand; the motion ends when the
// walk stands still (or, after a fall, the get-up has handed the legs back),
// and its seconds are the schedule's.
bool TrialRunner::walkEngineStep(int elapsed) {
  const double seconds = elapsed * kCycleSeconds;
  const double scheduled = walkScheduleSeconds(*walkSchedule_);
  agent_->walkRequest = walkRequestAt(*walkSchedule_, seconds);
  if (push_ != nullptr) pushStep(seconds);
  if (seconds < scheduled || agent_->fallState != 0 || !agent_->sequenceIdle || !agent_->walkAtRest()) return false;
  result_.standSeconds = seconds - scheduled;
  return true;
}

void TrialRunner::pushStep(double seconds) {
  if (pushSent_ || seconds < push_->seconds) return;
  drainMonitor();
  const RobotPose* robot = scene_.findRobot(setup_.plan->unum, true);
  const double heading = robot ? robot->torso.heading : setup_.startHeading;
  const VecPosition left(-sinDeg(heading), cosDeg(heading), 0);
  monitor_.send(MonitorCommands::push(setup_.plan->unum, true, left * push_->left));
  pushSent_ = true;
}

// The monitor's messages come behind the agent's, so whether the server
// pushed is known once they have all been read.
void TrialRunner::checkPush() {
  if (push_ == nullptr || !result_.ok) return;
  result_.ok = false;
  if (!pushSent_) {
    result_.error = "the trial ended before its push was due";
  } else if (scene_.pushes == 0) {
    result_.error = "the server did not push the robot: only the practice server with physics can "
                    "(SIMSPARK_SERVER=\"bash scripts/field-server.sh\")";
  } else {
    result_.ok = true;
  }
}

// The walk into a kick: the schedule up to a stand, then the ball put before
// the kicking foot from the torso's true place, and once the monitor has had
// time to show it, the kick timeline. The monitor's scene runs up to half a
// second behind, so it is brought up to date before the ball is placed.
bool TrialRunner::engineKickStep(int elapsed) {
  if (ballPlacedCycle_ < 0) {
    if (!walkEngineStep(elapsed)) return false;
    drainMonitor();
    placeBall(true);
    return false;
  }
  if (!walkKickStarted_) {
    if (cycle() - ballPlacedCycle_ < kBallPlacementBeforeStart) return false;
    startKick();
    walkKickStarted_ = true;
    return false;
  }
  return agent_->slowKick == 0;
}

// The player starts its get-up again while it still lies, so a retried get-up
// has ended when no sequence has started again for as long as the player
// takes to notice a fall, or when its time is up.
bool TrialRunner::retriedGetUpEnded(int elapsed) {
  idleCycles_ = sawGetUp_ && agent_->sequenceIdle ? idleCycles_ + 1 : 0;
  return idleCycles_ > kFallWaitCycles || elapsed * kCycleSeconds >= setup_.retrySeconds;
}

// The walk goes on as in the walk trial until the last loop file has played
// `kickPhase` cycles; then the ball is put before the kicking foot, from the
// torso's true place and heading, and the walk is cut as a shot cuts it (the
// stack, the file and the walk's phase dropped) for the kick timeline.
bool TrialRunner::walkKickStep(bool playing) {
  if (walkKickStarted_) return agent_->slowKick == 0;
  noteWalkFile();
  if (walkLoops_ == setup_.loops && cycle() - walkLoopCycle_ >= setup_.kickPhase) {
    startWalkKick();
    return false;
  }
  if (!playing && chain_.advance(*this)) finish("the walk ended before the kick was due");
  return false;
}

void TrialRunner::noteWalkFile() {
  if (!agent_->actionFile.is_open()) {
    walkFile_.clear();
    return;
  }
  if (agent_->actionFileName == walkFile_) return;
  walkFile_ = agent_->actionFileName;
  if (walkFile_.compare(0, 8, "walkloop") != 0) return;
  ++walkLoops_;
  walkLoopCycle_ = cycle();
}

void TrialRunner::startWalkKick() {
  placeBall(true);
  agent_->dropAllForKick();
  startKick();
  walkKickStarted_ = true;
}

void TrialRunner::startKick() {
  if (std::string(setup_.plan->motion) == "kickL") {
    agent_->kickL();
  } else {
    agent_->kickR();
  }
}

void TrialRunner::walk(bool shallWalk) {
  agent_->shallWalk = shallWalk;
  agent_->walk();
}

bool TrialRunner::walkWanted() const { return agent_->shallWalk; }

void TrialRunner::start(const std::string& motion) { agent_->doActionFile4(motion); }

void TrialRunner::commandFallPose() {
  for (FallPose pose : kFallPoses) {
    if (pose.side != setup_.plan->fall) continue;
    if (setup_.tip) {
      pose.hipPitch = setup_.tip->hipPitch;
      pose.anklePitch = setup_.tip->anklePitch;
      pose.hipRoll = setup_.tip->roll.value_or(pose.hipRoll);
      pose.ankleRoll = setup_.tip->roll.value_or(pose.ankleRoll);
    }
    agent_->LKneePitchCommand(0);
    agent_->RKneePitchCommand(0);
    agent_->LHipPitchCommand(pose.hipPitch);
    agent_->RHipPitchCommand(pose.hipPitch);
    agent_->LAnklePitchCommand(pose.anklePitch);
    agent_->RAnklePitchCommand(pose.anklePitch);
    agent_->LHipRollCommand(pose.hipRoll);
    agent_->RHipRollCommand(pose.hipRoll);
    agent_->LAnkleRollCommand(pose.ankleRoll);
    agent_->RAnkleRollCommand(pose.ankleRoll);
    agent_->initMove(kFallPoseSeconds);
  }
}

// The monitor's messages come in bursts and behind the agent's, so every one
// is a sample of its own, timed by its game time.
void TrialRunner::readMonitor(int timeoutMs) {
  while (monitor_.receive(monitorMessage_, timeoutMs)) {
    scene_.read(monitorMessage_);
    if (scene_.needsFullScene && !fullSceneAsked_) {
      monitor_.send(MonitorCommands::fullStateRequest());
      fullSceneAsked_ = true;
    }
    if (!scene_.needsFullScene) fullSceneAsked_ = false;
    if (phase_ == Phase::kMotion || phase_ == Phase::kTail) record();
  }
}

// The server waits for the agent in lock-step, so what the monitor still has
// to send arrives without more cycles.
void TrialRunner::drainMonitor() {
  const double until = WorldModel::getSingleton()->gameTime - kCycleSeconds;
  while (scene_.time < until && monitor_.receive(monitorMessage_, kDrainWaitMs)) {
    scene_.read(monitorMessage_);
    record();
  }
}

void TrialRunner::record() {
  const RobotPose* robot = scene_.findRobot(setup_.plan->unum, true);
  if (robot == nullptr) return;
  TrackSample sample;
  sample.time = scene_.time - startTime_;
  if (sample.time < 0) return;
  if (!result_.track.empty() && sample.time <= result_.track.back().time) return;
  sample.torso = robot->torso.pos;
  sample.heading = robot->torso.heading;
  sample.uprightness = robot->torso.uprightness;
  sample.forwardUp = robot->torso.forwardUp;
  sample.rightUp = robot->torso.rightUp;
  // The monitor shows a placement a cycle or two after it was sent.
  const bool ballPlaced = ballPlacedCycle_ >= 0 && cycle() - ballPlacedCycle_ > kBallShownCycles;
  sample.ballKnown = setup_.plan->ball && ballPlaced && scene_.ballKnown;
  sample.ball = scene_.ball;
  result_.track.samples.push_back(sample);
}

void TrialRunner::finish(const std::string& error) {
  result_.ok = error.empty();
  result_.error = error;
  phase_ = Phase::kDone;
}
