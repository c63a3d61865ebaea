#include "behaviour/Agent.h"

#include <algorithm>
#include <iostream>
#include <iterator>

#include "behaviour/IsOneOf.h"
#include "behaviour/TeamMessage.h"
#include "walk/WalkEngine.h"
#include "world/WorldModel.h"

namespace {

// Play modes that re-beam the player to its start position when they begin.
const char* const kReBeamModes[] = {"KickOff_Left", "KickOff_Right"};
// Play modes that stop play until a kick-off. The server takes a beam only
// before the kick-off and in the pause after a goal, which ends in the other
// team's kick-off without moving anybody: a beam at that kick-off alone would
// move nobody yet start the position estimate at the start position.
const char* const kStopModes[] = {"BeforeKickOff", "Goal_Left", "Goal_Right"};
const double kStraightLegsSeconds = 1;

// Own position moved farther than this between two passes: beamed or
// re-localized, so the pending actions no longer fit.
const double kJumpDistance = 1.0;
// The motion player idle this long while the robot has not left its first
// position: the behaviour is stuck.
const int kIdleCycles = 500;
const double kIdleDistance = 0.05;

const int kFirstDecisionCycle = 100;
const int kPositionMessageCycles = 20;

// Player 6 kicks at once when its team has the kick-off.
const int kKickOffKicker = 6;
const double kKickOffKickTime = 2.5;

const int kGoalkeeper = 1;

// Within this distance of the ball a field player looks down at it. With a
// level head the camera's view ends some 0.3 m ahead of the feet, so a ball
// the walking foot had pushed on went unseen, and a shot went at the place
// the ball had left or with the ball beside the foot; metres. The head stays
// down through a kick as well: raised for the kick, the first strikes were
// stronger, but fewer games had a goal.
const double kLookDownDistance = 0.8;

const double kDefenderBallLimitX = -4.0;
const double kMidfielderBallLimitX = 0.0;

}  // namespace

Agent* Agent::m_Instance = nullptr;

Agent* Agent::getSingleton() {
  if (m_Instance == nullptr) m_Instance = new Agent();
  return m_Instance;
}

void Agent::freeSingleton() {
  delete m_Instance;
  m_Instance = nullptr;
}

Agent::Agent()
    : ballState(mateBall),
      closestMateDist(0),
      closestOppDist(0),
      closestMateIndex(-1),
      closestOppIndex(-1),
      walkDestFollowsBall(true),
      turnDest(0),
      sideStepDist(0),
      walkdestAccuracy(kFarAccuracy),
      shallWalk(false),
      walking(false),
      kickingOff(false),
      holdingOff(false),
      holdOffUntilCycle(0),
      kickOffCycle(0),
      kickOffStartTime(0),
      shotCycle(-1),
      walkAskedCycle(0),
      tippedCycles(0),
      lastDownCycle(-kSettleCycles),
      positionsKept(false) {
  std::fill(std::begin(walkPhase), std::end(walkPhase), true);
  restoreState();
}

void Agent::restoreState() {
  while (!actionStack.empty()) actionStack.pop();
  fallState = 0;
  moveFile.close();
  actionFile.close();
  slowKick = 0;
  walking = false;
  shallWalk = false;
  walkRequest = WalkRequest();
  whoseBall();
  approachWaypoint.clear();
  for (bool& flag : sequenceFlags) flag = true;
}

void Agent::agentLoop() {
  noteKickOffStart();
  checkKickOffEndTouch();
  standForTheKickOff();
  if (reBeamAtKickOff()) return;
  WorldModel* world = WorldModel::getSingleton();
  lastPlayMode = world->playMode;
  checkJumpAndIdle();
  updateSelfAndBall();
  lookDownNearBall();
  // The position message rides in the motion step's own message: one of its
  // own would carry the zero speeds and stop the legs for that cycle.
  const bool positionDue = world->cycle % kPositionMessageCycles == 0;
  const bool positionWithMotion = positionDue && slowKick == 0;
  if (positionWithMotion) writePositionMessage(motionSay, unum, myPos.x, myPos.y);
  driveBody();
  const bool positionSaid = positionWithMotion && motionSay.empty();
  motionSay.clear();
  checkKickOffTouch();
  continueSlowFunction();
  if (slowKick != 0) return;
  if (fallState == 0) {
    if (world->cycle >= kFirstDecisionCycle) {
      whoseBall();
      updateState();
    }
    doAction();
  }
  if (steersWalk()) {
    standWhenUnasked();
    letGoWhenTipped();
  }
  // A pass without a motion step (a beam) or whose kick just ended says it apart.
  if (positionDue && !positionSaid) sayPosition();
}

void Agent::lookDownNearBall() {
  const WorldModel* world = WorldModel::getSingleton();
  const VecPosition me(myPos.x, myPos.y, 0);
  const bool near = unum != kGoalkeeper && world->playMode == "PlayOn" &&
                    world->ballPos.getDistanceTo(me) < kLookDownDistance;
  headPitchTarget = near ? kHeadPitch : 0;
}

bool Agent::ownKickOff() const {
  const WorldModel* world = WorldModel::getSingleton();
  return (world->teamSide == "left" && world->playMode == "KickOff_Left") ||
         (world->teamSide == "right" && world->playMode == "KickOff_Right");
}

// The game's first kick-off starts the clock at 0; any later one, at half time
// or after a goal against, starts at the game time this player saw it begin.
void Agent::noteKickOffStart() {
  const WorldModel* world = WorldModel::getSingleton();
  if (ownKickOff() && world->playMode != lastPlayMode && !lastPlayMode.empty()) {
    kickOffStartTime = world->gameTime;
  }
}

// When play stops for half time or after a goal, the player is beamed to its
// kick-off place. Beamed at once, the body would keep the pose play stopped
// in, a foot perhaps reaching the centre spot, where the ball is put against
// it; the referee counts that touch as the kick-off and the next as a foul.
// So it takes a pose first, and the body beams it there once it stands: legs
// straight, as built and at the game's first kick-off, where player 6's toes
// end 0.003 m short of the ball and its kick-off kick starts as then; or, when
// the other team kicks off, the crouched stance, which reaches 0.008 m farther
// but holds still while the straight legs jerk forward as a walk begins.
void Agent::standForTheKickOff() {
  const WorldModel* world = WorldModel::getSingleton();
  const std::string& playMode = world->playMode;
  if (playMode == lastPlayMode || lastPlayMode.empty() || !isOneOf(playMode, kStopModes)) return;
  restoreState();
  // The pose belongs to the legs as well: the walk lets them go at once.
  if (steersWalk()) walkEngine->release();
  if (playMode == (world->teamSide == "left" ? "Goal_Left" : "Goal_Right")) {
    loadMoveFromFile(kStancePose);
  } else {
    zeroJoints();
    initMove(kStraightLegsSeconds);
  }
  beamAfterPose = true;
}

bool Agent::reBeamAtKickOff() {
  const std::string& playMode = WorldModel::getSingleton()->playMode;
  for (const char* mode : kReBeamModes) {
    if (playMode == mode && lastPlayMode != mode && !lastPlayMode.empty()) {
      lastPlayMode = mode;
      sendBeamInfo();
      return true;
    }
  }
  return false;
}

void Agent::checkJumpAndIdle() {
  if (!positionsKept) {
    oldPos = myPos;
    oldPos100 = myPos;
    positionsKept = true;
  }
  // A lying robot's view gives positions that scatter by metres; a reset then
  // would end the get-up and start it again, for as long as it lies.
  if (fallState == 0 && oldPos.getDistanceTo(myPos) > kJumpDistance) restoreState();
  oldPos = myPos;
  const int cycle = WorldModel::getSingleton()->cycle;
  if (lastMoveCycle < cycle - kIdleCycles && myPos.getDistanceTo(oldPos100) < kIdleDistance) {
    restoreState();
  }
}

void Agent::continueSlowFunction() {
  if (slowKick == 1) {
    kickR();
    std::cout << "kickR slow\n";
  }
  if (slowKick == 2) {
    kickL();
    std::cout << "kickL slow\n";
  }
}

bool Agent::goesForBall(int player, double ballX) {
  switch (player) {
    case 2:
    case 3:
      return ballX < kDefenderBallLimitX;
    case 4:
      return ballX < kMidfielderBallLimitX;
    case kGoalkeeper:
    case 5:
    case 6:
      return true;
    default:
      return false;
  }
}

void Agent::updateState() {
  WorldModel* world = WorldModel::getSingleton();
  const bool kickOffKickDue = world->gameTime - kickOffStartTime < kKickOffKickTime;
  if (kickOffKickDue && unum == kKickOffKicker && ownKickOff()) {
    if (!kickingOff) kickOffCycle = world->cycle;
    kickingOff = true;
    kickR();
    return;
  }
  if (holdOffAfterKickOff()) return;
  if (!checkPlayModeEvent()) return;
  if (!collisionHandler()) {
    giveWay();
    return;
  }
  const double ballDistance = myPos.getDistanceTo(world->ballPos);
  const double ballX = world->ballPos.x;
  switch (unum) {
    case kGoalkeeper:
      goalkeeperHandler(ballDistance);
      break;
    case 2:
    case 3:
    case 4:
      if (goesForBall(unum, ballX)) {
        kickHandler();
      } else {
        makeRoom();
      }
      break;
    case 5:
    case 6:
      if (!leaveBallToOtherAttacker()) goalHandler();
      break;
    default:
      break;
  }
}
