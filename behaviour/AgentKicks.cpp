#include <algorithm>
#include <cmath>
#include <iostream>
#include <iterator>

#include "behaviour/Agent.h"
#include "behaviour/BallApproach.h"
#include "behaviour/WalkSteering.h"
#include "geometry/Angles.h"
#include "world/WorldModel.h"

// One foot's kick: eight keyframe files loaded on a fixed schedule.
struct KickFoot {
  const char* files[8];
  int slowKick;  // the value of BasicAgent::slowKick while it runs
  MyState state;
  const char* notOnTop;  // printed when the kick ends and its entry is not on top
};

namespace {

const KickFoot kRightKick = {{"kickR1.txt", "kickR2.txt", "kickR3.txt", "kickR4.txt", "kickR5.txt",
                              "kickR6.txt", "kickR7.txt", "kickR8.txt"},
                             1,
                             kickR_state,
                             "eror action not compatible in kickR function\n"};
const KickFoot kLeftKick = {{"kickL1.txt", "kickL2.txt", "kickL3.txt", "kickL4.txt", "kickL5.txt",
                             "kickL6.txt", "kickL7.txt", "kickL8.txt"},
                            2,
                            kickL_state,
                            "eror action not compatible in kickL function\n"};

// A phase runs in the first call more than its offset after the start; the
// phase with sequenceFlags[k] runs after kPhaseOffsets[k] cycles.
const int kPhases = 8;
const int kPhaseOffsets[kPhases] = {9, 59, 84, 99, 101, 101, 102, 105};
// After this phase the start counts one cycle later, which delays the rest.
const int kShiftedPhase = 6;
const int kEndFlag = 8;
const int kEndOffset = 120;

// The behind-the-ball test's tolerances: distance beyond the accuracy,
// heading (degrees, on either side of the wrap at 360), distance in front of
// the target point and beside the ball-goal line, metres.
const double kBehindMargin = 0.2;
const double kHeadingTolerance = 14;
const double kFrontTolerance = 0.1;
const double kSideTolerance = 0.08;

// Closer than this to the ball-goal line, a player past the ball steps to the
// left instead of backwards; metres.
const double kBesideLine = 0.104;
const double kStepAroundBall = 0.092;
// Walking backwards aims this far behind the ball, metres.
const double kBackBehindBall = 0.1;

// The ball closer than this counts as at the feet, metres.
const double kShootDistance = 0.12;

// Where a kick from the stance sends the ball 4.5 to 5.8 m along the heading,
// measured on the real server: the ball's centre this far ahead of the torso
// centre and this far to the side of it, before the kicking foot; metres.
// 0.13 m ahead the foot barely reaches it (0.2 m), 0.22 m ahead only the toes
// do (1.5 m), and 0.12 m out the foot's edge meets it (1.2 to 1.6 m).
const double kFootWindowNear = 0.15;
const double kFootWindowFar = 0.2;
const double kFootWindowInner = 0.03;
const double kFootWindowOuter = 0.11;

// While a walk file plays, the ball a player believes before it lies short
// of the true one along the heading: at the shot decisions of lone attackers
// 0.044 m (median; standing 0.003 m), and the shots from 0.2 m ahead or more
// were weak. So a walking player judges the ball this much farther; metres.
const double kWalkingBallShortfall = 0.05;

// A walk ends some 0.2 m beyond the point where it is stopped; walking to the
// ball from afar, a player aims this much short of it so as not to push the
// ball before it has lined up; metres. Close by, with the near accuracy, it
// walks into the ball.
const double kWalkRunOn = 0.2;

// A player farther behind the ball than this walks to the point this far
// behind it on its line to the goal, and so arrives on that line instead of
// beside it, where the side steps (0.025 m each) would take long to bring it
// onto the line; metres. Nearer that point than the far accuracy and a
// margin, it walks to the ball.
const double kApproachBehind = 0.45;
const double kApproachPointMargin = 0.2;

// Where a player too far from the ball walks, with the far accuracy.
VecPosition approachPoint(const BallApproach& g, double d) {
  const double ux = cosDeg(g.phi), uy = sinDeg(g.phi);
  const VecPosition behindBall(g.ball.x - kApproachBehind * ux, g.ball.y - kApproachBehind * uy, 0);
  const double behind = (g.ball.x - g.me.x) * ux + (g.ball.y - g.me.y) * uy;
  const double toPoint = g.me.getDistanceTo(behindBall);
  if (behind > kApproachBehind && toPoint > Agent::kFarAccuracy + kApproachPointMargin) {
    return behindBall;
  }
  const double shortBy = kWalkRunOn / d;
  return VecPosition(g.ball.x + (g.me.x - g.ball.x) * shortBy,
                     g.ball.y + (g.me.y - g.ball.y) * shortBy, 0);
}

bool headingOff(const BallApproach& g) {
  return g.delta > kHeadingTolerance && g.delta <= 360 - kHeadingTolerance;
}

// In front of the point just behind the ball, whatever the accuracy: a player
// between the far target point and the ball stands behind it all the same.
// Sent back from there, it walks in again and the walk's run-on brings it to
// the same place, while the back file takes it 0.5 m away.
bool inFrontOfTarget(const BallApproach& g) {
  const BallApproach near(g.ball, g.me, 0, Agent::kNearAccuracy);
  return near.e > kFrontTolerance && near.me.x > near.t.x - kFrontTolerance;
}

// Within kSideTolerance of the ball's line across the field, measured at `q`.
bool onBallLine(const BallApproach& g) {
  return g.me.y - g.q.y < kSideTolerance && g.q.y - g.me.y < kSideTolerance;
}

}  // namespace

void Agent::kickHandler() {
  const VecPosition& ball = WorldModel::getSingleton()->ballPos;
  const VecPosition me(myPos.x, myPos.y, 0);
  const double d = me.getDistanceTo(ball);
  bool behind = true;  // already near: no need to ask
  if (d > kFarAccuracy) {
    walkdestAccuracy = kFarAccuracy;
    behind = isBehindBall();
  } else if (walkdestAccuracy == kFarAccuracy) {
    behind = isBehindBall();
  }
  if (!behind) {
    std::cout << "!isbehindball\n";
    walkdestAccuracy = kFarAccuracy;
    setwalkDest(ball);
    pushActionToStack(goBehindBall_state);
    return;
  }
  std::cout << "isbehindball\n";
  if (d < kShootDistance) {
    std::cout << "shoot?\n";
    if (walking) {
      std::cout << "walk stop\n";
      shallWalk = false;
    } else {
      std::cout << "gotta shoot    BallDistance= " << d << std::endl;
    }
    kickFull();
    return;
  }
  std::cout << "walkdestAccuracy set to near\n";
  walkdestAccuracy = kNearAccuracy;
  setwalkDest(ball);
  pushActionToStack(goBehindBall_state);
}

bool Agent::isBehindBall() {
  const BallApproach g(WorldModel::getSingleton()->ballPos, myPos, myDegree, walkdestAccuracy);
  if (g.me.getDistanceTo(g.ball) > walkdestAccuracy + kBehindMargin) return false;
  if (headingOff(g)) return false;
  if (inFrontOfTarget(g)) return false;
  return onBallLine(g);
}

void Agent::goBehindBall() {
  const VecPosition& ball = WorldModel::getSingleton()->ballPos;
  const double a = walkdestAccuracy;
  const BallApproach g(ball, myPos, myDegree, a);
  const double d = g.me.getDistanceTo(g.ball);
  const double lateral = g.me.getDistanceTo(g.q);
  std::cout << "dest to ball: " << d << " accuracy+0.2: " << a + kBehindMargin << std::endl;
  const double margin = a == kFarAccuracy ? kBehindMargin : 0;
  if (d > a + margin) {
    // The walk computed every cycle curves onto the ball's line on its own
    // way, asked anew every cycle, instead of walking to a point first.
    if (steersWalk() && a == kFarAccuracy) {
      askWalk(steering::toPoint(pose(), steering::curveBehindBall(g.me, g.ball, g.phi)));
      return;
    }
    std::cout << "goBehindBall calling goToPos\n";
    if (a == kFarAccuracy) {
      setwalkDest(approachPoint(g, d));
    } else {
      setwalkDest(ball);
    }
    pushCorrection(goToPos_state);
    return;
  }
  if (steersWalk() && !inFrontOfTarget(g)) {
    lineUpBehindBall(g);
    return;
  }
  if (headingOff(g)) {
    // The test measures the heading against the direction from the player to
    // the goal; the turn goes along the ball's line to the goal, unless that
    // is too near the heading to turn at all, which would repeat the test and
    // the turn for good.
    turnDest = turnNeeded(g.phi) ? g.phi : g.psi;
    pushCorrection(turnToDeg_state);
    return;
  }
  if (inFrontOfTarget(g)) {
    if (g.me.x > g.ball.x && g.l1.getDistanceWithPoint(g.me) < kBesideLine) {
      sideStepDist = kStepAroundBall;
      pushCorrection(sideStepL_state);
      return;
    }
    const double backX = g.ball.x - kBackBehindBall;
    setwalkDest(VecPosition(backX, g.l1.getYGivenX(backX), 0));
    pushCorrection(backward_state);
    return;
  }
  if (g.me.y - g.q.y >= kSideTolerance) {
    sideStepDist = lateral;
    pushCorrection(sideStepR_state);
    return;
  }
  if (g.q.y - g.me.y >= kSideTolerance) {
    sideStepDist = lateral;
    pushCorrection(sideStepL_state);
    return;
  }
  endGoBehindBall();
}

void Agent::lineUpBehindBall(const BallApproach& g) {
  if (headingOff(g) || !onBallLine(g)) {
    askWalk(steering::lineUp(pose(), g.t, g.phi));
    return;
  }
  holdStill();
  endGoBehindBall();
}

void Agent::endGoBehindBall() {
  if (popIfOnTop(goBehindBall_state)) {
    std::cout << "gobehindBall poped itself  ";
    if (!actionStack.empty()) std::cout << actionStack.top().state;
    std::cout << std::endl;
  } else {
    std::cout << "eror action not compatible in goBehindBall function\n";
  }
  std::cout << "goBehindBall says I'm OK!\n";
}

bool Agent::ballBeforeAFoot() const {
  const VecPosition& ball = WorldModel::getSingleton()->ballPos;
  const double dx = ball.x - myPos.x;
  const double dy = ball.y - myPos.y;
  const double ahead =
      dx * cosDeg(myDegree) + dy * sinDeg(myDegree) + (walkFilePlaying() ? kWalkingBallShortfall : 0);
  const double aside = std::fabs(dy * cosDeg(myDegree) - dx * sinDeg(myDegree));
  return kFootWindowNear <= ahead && ahead <= kFootWindowFar && kFootWindowInner <= aside &&
         aside <= kFootWindowOuter;
}

bool Agent::facingGoal() const {
  return !headingOff(BallApproach(WorldModel::getSingleton()->ballPos, myPos, myDegree,
                                  walkdestAccuracy));
}

void Agent::shoot() {
  if (!walkHandedOver()) return;
  std::cout << "shoot!\n";
  shotCycle = WorldModel::getSingleton()->cycle;
  shotBallPos = WorldModel::getSingleton()->ballPos;
  dropAllForKick();
  kickFull();
}

void Agent::dropAllForKick() {
  restoreState();
  std::fill(std::begin(walkPhase), std::end(walkPhase), true);
}

void Agent::kickR() { kick(kRightKick); }

void Agent::kickL() { kick(kLeftKick); }

void Agent::kick(const KickFoot& foot) {
  const int now = WorldModel::getSingleton()->cycle;
  if (sequenceIdle && !walkHandedOver()) return;
  if (sequenceIdle) {
    for (int flag = 0; flag <= kEndFlag; ++flag) sequenceFlags[flag] = true;
    slowKick = foot.slowKick;
    sequenceStartCycle = now;
    sequenceIdle = false;
  }
  for (int phase = 0; phase < kPhases; ++phase) {
    if (!sequenceFlags[phase] || now <= sequenceStartCycle + kPhaseOffsets[phase]) continue;
    loadMoveFromFile(foot.files[phase]);
    sequenceFlags[phase] = false;
    if (phase == kShiftedPhase) ++sequenceStartCycle;
  }
  if (!sequenceFlags[kEndFlag] || now <= sequenceStartCycle + kEndOffset) return;
  slowKick = 0;
  sequenceFlags[kEndFlag] = false;
  sequenceIdle = true;
  if (!popIfOnTop(foot.state)) std::cout << foot.notOnTop;
}

void Agent::kickFull() {
  const BallApproach g(WorldModel::getSingleton()->ballPos, myPos, myDegree, walkdestAccuracy);
  if (g.me.y - g.q.y < 0) {
    kickL();
  } else {
    kickR();
  }
}
