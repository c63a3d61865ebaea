#include <algorithm>
#include <cmath>
#include <iostream>
#include <iterator>
#include <limits>

#include "behaviour/Agent.h"
#include "behaviour/BallApproach.h"
#include "geometry/Angles.h"
#include "walk/WalkEngine.h"
#include "world/WorldModel.h"

namespace {

enum MotionKind {
  kOneShot,    // takes the initial pose first
  kWalk,       // goes on from the pose the walk is in
  kWalkStart,  // takes the walk's initial pose first
};

struct MotionRow {
  const char* name;
  const char* file;
  MotionKind kind;
};

const MotionRow kMotions[] = {
    {"backward", "back.txt", kOneShot},         {"shoot", "shoot.txt", kOneShot},
    {"turnL40", "turnL40.txt", kOneShot},       {"turnR40", "turnR40.txt", kOneShot},
    {"turnL180", "turnL180.txt", kOneShot},     {"turnR180", "turnR180.txt", kOneShot},
    {"turnR60", "turnR60.txt", kOneShot},       {"turnL60", "turnL60.txt", kOneShot},
    {"turnL15", "turnL15.txt", kOneShot},       {"turnR15", "turnR15.txt", kOneShot},
    {"turnL9", "turnL9.txt", kOneShot},         {"turnR9", "turnR9.txt", kOneShot},
    {"sideR", "sideR.txt", kOneShot},           {"sideL", "sideL.txt", kOneShot},
    {"sideRm", "sideRm.txt", kOneShot},         {"sideLm", "sideLm.txt", kOneShot},
    {"walkstart", "walkstart.txt", kWalkStart}, {"walkloop1", "walkloop1.txt", kWalk},
    {"walkloop2", "walkloop2.txt", kWalk},      {"walkloop3", "walkloop3.txt", kWalk},
    {"walkloop4", "walkloop4.txt", kWalk},      {"walkend", "walkend.txt", kWalk},
};

// An unknown name opens nothing and takes no pose, but still ends a walk.
const MotionRow kUnknownMotion = {"", "", kWalk};

const MotionRow& findMotion(const std::string& name) {
  for (const MotionRow& row : kMotions) {
    if (name == row.name) return row;
  }
  return kUnknownMotion;
}

bool isWalkMotion(const MotionRow& motion) {
  return &motion != &kUnknownMotion && motion.kind != kOneShot;
}

const char* const kWalkInitialPose = "initialstateforwalk.txt";

const char* const kWalkLoops[] = {"walkloop1", "walkloop2", "walkloop3", "walkloop4"};
const int kWalkLoopCount = 4;

// Heading errors within [-14, 14) degrees need no turn.
const double kTurnTolerance = 14;
const double kInfinity = std::numeric_limits<double>::infinity();

// Heading error e (degrees, positive to the left) in [from, to): the turn file.
struct TurnRow {
  double from;
  double to;
  const char* motion;
};

const TurnRow kTurns[] = {
    {14, 27, "turnL15"},   {27, 50, "turnL40"},   {50, kInfinity, "turnL60"},
    {-27, -14, "turnR15"}, {-50, -27, "turnR40"}, {-kInfinity, -50, "turnR60"},
};

// Side steps shorter than this are not worth a step file, metres.
const double kMinSideStep = 0.08;

const double kHeadTurnSeconds = 0.5;

const char* const kGoToPosNotOnTop = "eror action not compatible in goToPos function\n";

bool smallHeadingError(double e) { return -kTurnTolerance <= e && e < kTurnTolerance; }

// `deg` - `heading` moved into [-180, 180] by one turn at most.
double headingError(double deg, double heading) {
  double e = deg - heading;
  if (e > 180) e -= 360;
  if (e < -180) e += 360;
  return e;
}

}  // namespace

void Agent::doActionFile4(const std::string& name) {
  if (motionPlaying()) return;
  // A file starts from the stance, so a walk comes to a stand first.
  if (!walkHandedOver()) return;
  actionFileName = name;
  const MotionRow& motion = findMotion(name);
  if (motion.kind == kWalkStart) loadMoveFromFile(kWalkInitialPose);
  // A walk in progress ends first; its "walkend" is then open, the open below
  // fails and the next frame read closes the file.
  if (!isWalkMotion(motion) && shallWalk) {
    shallWalk = false;
    walk();
  }
  actionFileActive = true;
  actionFile.open(motion.file);
  if (motion.kind == kOneShot) loadMoveFromFile(kStancePose);
}

bool Agent::walkFilePlaying() const { return motionPlaying() && isWalkMotion(findMotion(actionFileName)); }

void Agent::walk() {
  if (steersWalk()) {
    if (shallWalk) {
      askWalk(steering::ahead());
    } else {
      holdStill();
    }
    return;
  }
  // While a file plays the step waits, keeping what was asked: a walk asked
  // to end (goToPos arrived) ends with "walkend" when the file is over,
  // instead of going on into the next loop file.
  if (motionPlaying()) {
    pushActionToStack(walk_state);
    return;
  }
  if (shallWalk) {
    walkStep();
    walking = true;
    return;
  }
  if (walkPhase[0]) {
    std::fill(std::begin(walkPhase), std::end(walkPhase), true);
    std::cout << "!shallwalk start cancelled\n";
    walking = false;
    return;
  }
  std::cout << "!shalwalk is walking\n";
  doActionFile4("walkend");
  std::fill(std::begin(walkPhase), std::end(walkPhase), true);
  walking = false;
  shallWalk = false;
}

void Agent::walkStep() {
  if (walkPhase[0]) {
    doActionFile4("walkstart");
    walkPhase[0] = false;
    return;
  }
  for (int loop = 0; loop < kWalkLoopCount - 1; ++loop) {
    if (walkPhase[loop + 1]) {
      doActionFile4(kWalkLoops[loop]);
      walkPhase[loop + 1] = false;
      return;
    }
  }
  doActionFile4(kWalkLoops[kWalkLoopCount - 1]);
  std::fill(std::begin(walkPhase) + 1, std::end(walkPhase), true);
}

void Agent::goToPos(VecPosition p) {
  // The walk computed every cycle turns while it walks: no turn first.
  if (steersWalk()) {
    steerToPos(p);
    return;
  }
  if (turnToPos(p)) return;
  std::cout << "gotoPos function!!!\n";
  if (myPos.getDistanceTo(p) >= walkdestAccuracy) {
    std::cout << "gotopos starting walk\n";
    shallWalk = true;
    pushActionToStack(walk_state);
    return;
  }
  if (!popIfOnTop(goToPos_state)) std::cout << kGoToPosNotOnTop;
  if (shallWalk) {
    shallWalk = false;
    pushActionToStack(walk_state);
  }
}

bool Agent::turnToPos(VecPosition p) {
  const double a = azimuth360(myPos, p);
  // A turn towards no heading matches no turn file and would never end.
  if (std::isnan(a)) return false;
  turnDest = a;
  if (std::fabs(headingError(a, myDegree)) <= kTurnTolerance) return false;
  pushCorrection(turnToDeg_state);
  return true;
}

void Agent::turnToDeg(double deg) {
  if (motionPlaying()) {
    std::cout << "turnToDeg returned fileOpen\n";
    return;
  }
  const double e = headingError(deg, myDegree);
  if (steersWalk()) {
    if (!smallHeadingError(e)) {
      askWalk(steering::turnBy(e));
      return;
    }
    holdStill();
  } else {
    for (const TurnRow& turn : kTurns) {
      if (turn.from <= e && e < turn.to) doActionFile4(turn.motion);
    }
    if (!smallHeadingError(e)) return;
  }
  if (popIfOnTop(turnToDeg_state)) {
    std::cout << "turnToDeg popeed itself\n";
  } else {
    std::cout << "eror action not compatible in turn Dest function\n";
  }
}

bool Agent::turnNeeded(double deg) const { return !smallHeadingError(headingError(deg, myDegree)); }

void Agent::sideStepRToPos(double d) {
  if (steersWalk()) {
    askWalk(steering::sideStep(-d));
  } else if (d > kMinSideStep) {
    doActionFile4("sideR");
  }
}

void Agent::sideStepLToPos(double d) {
  if (steersWalk()) {
    askWalk(steering::sideStep(d));
  } else if (d > kMinSideStep) {
    doActionFile4("sideL");
  }
}

void Agent::stepBackward() {
  if (steersWalk()) {
    askWalk(steering::backward());
  } else {
    doActionFile4("backward");
  }
}

void Agent::askWalk(const WalkVelocity& v) {
  if (!steersWalk()) return;
  walkRequest.velocity = steering::withinSwing(v, walkEngine->planner.commanded);
  walkRequest.walk = true;
  walkAskedCycle = WorldModel::getSingleton()->cycle;
}

void Agent::holdStill() { walkRequest.velocity = WalkVelocity(); }

void Agent::standWhenUnasked() {
  if (WorldModel::getSingleton()->cycle - walkAskedCycle > kWalkHoldCycles) walkRequest.walk = false;
}

void Agent::letGoWhenTipped() {
  const int cycle = WorldModel::getSingleton()->cycle;
  if (fallState != 0) lastDownCycle = cycle;
  if (!torsoTipped() && cycle - lastDownCycle >= kSettleCycles) return;
  walkRequest.walk = false;
  walkEngine->release();
}

bool Agent::walkHandedOver() {
  if (!steersWalk()) return true;
  walkRequest.walk = false;
  if (!walkAtRest()) return false;
  walkEngine->release();
  return true;
}

FieldPose Agent::pose() const { return {VecPosition(myPos.x, myPos.y, 0), myDegree}; }

void Agent::steerToPos(const VecPosition& p) {
  if (myPos.getDistanceTo(p) >= walkdestAccuracy) {
    askWalk(steering::toPoint(pose(), p));
    return;
  }
  holdStill();
  if (!popIfOnTop(goToPos_state)) std::cout << kGoToPosNotOnTop;
}

void Agent::dive(bool right) {
  if (!walkHandedOver()) return;
  if (right) {
    JumpR();
  } else {
    JumpL();
  }
}

void Agent::setwalkDest(const VecPosition& p) {
  walkDestFollowsBall = p == WorldModel::getSingleton()->ballPos;
  if (!walkDestFollowsBall) walkDestPoint = p;
}

const VecPosition& Agent::walkDest() const {
  return walkDestFollowsBall ? WorldModel::getSingleton()->ballPos : walkDestPoint;
}

void Agent::faceBall() {
  const HingJoint* neck = findJoint("hj1");
  if (neck == nullptr) return;
  HeadYawCommand(Deg2Rad(WorldModel::getSingleton()->vision.ball.theta + neck->angle));
  initMove(kHeadTurnSeconds);
}
