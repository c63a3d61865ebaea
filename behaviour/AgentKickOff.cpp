#include <algorithm>
#include <cmath>
#include <iostream>
#include <limits>

#include "behaviour/Agent.h"
#include "behaviour/BallApproach.h"
#include "behaviour/IsOneOf.h"
#include "world/WorldModel.h"

namespace {

const char* const kPlayOn = "PlayOn";
const char* const kKickOffModes[] = {"KickOff_Left", "KickOff_Right"};

const int kPlayerRecords = 12;
const int kTeamSize = 6;

// The referee punishes a second touch by the kick-off taker before another
// player has touched the ball. A player counts as at the ball when a recent
// sighting puts it this close, metres on the ground: within reach of its
// feet. (Teammates' ball reports cannot tell: their cameras lose a ball that
// close below the lower edge of the picture.) A teammate turning 0.25 m
// beside the ball, which had not touched it, was seen that close now and
// then, so the ball must also have moved this far from where it lay when the
// taker touched it.
const double kAtBallDistance = 0.2;
const double kBallMoved = 0.15;
const int kRecentCycles = 4;

// The other team's kick-off ends at the first touch of the ball, and the
// referee counts whoever touched it as the kick-off taker; when the ball is put
// on the centre spot against a foot, the goal's pause turns into play-on at
// once. A player this close to the ball when the other team's kick-off or a
// goal's pause ends, with no teammate seen nearer it, takes itself for that
// player and keeps off the ball, for at most kTouchHoldCycles (it cannot be
// sure, and a wrong guess must not keep it off for good). Our own kick-off is
// ended by our kick-off kick, which is followed on its own, or by the referee.
const double kTouchReach = 0.4;
const int kTouchHoldCycles = 1000;
const char* const kGoalModes[] = {"Goal_Left", "Goal_Right"};

// A player keeping off the ball steps back from it when it lies this close
// ahead, so that a teammate coming for it does not give way to it; metres,
// degrees.
const double kHoldOffDistance = 0.7;
const double kAheadAngle = 90;

// Meanwhile it walks to a place this far ahead of the ball and to its right
// (towards the goal, beside the line a teammate coming for the ball kicks
// along), so that it is near where that teammate's kick sends the ball; the
// walk there passes the ball more than kHoldOffDistance away. Metres, inside
// the field.
const double kSupportAhead = 3;
const double kSupportAside = 1.5;
const double kSupportMaxX = 7.5;
const double kSupportMaxY = 5;

// The kick sequence's flag of its first swing phase: set while the foot has
// not yet started to swing.
const int kSwingFlag = 3;

double groundDistance(const VecPosition& a, const VecPosition& b) {
  return std::hypot(a.x - b.x, a.y - b.y);
}
}  // namespace

void Agent::checkKickOffTouch() {
  if (!kickingOff) return;
  if (slowKick == 0) {  // the kick ended with the ball untouched
    kickingOff = false;
    return;
  }
  if (isOneOf(WorldModel::getSingleton()->playMode, kKickOffModes)) return;
  kickingOff = false;
  holdOff(std::numeric_limits<int>::max());
  if (!sequenceFlags[kSwingFlag]) return;
  std::cout << "kick-off kick touched the ball before its swing: stopped\n";
  restoreState();
}

void Agent::checkKickOffEndTouch() {
  const WorldModel* world = WorldModel::getSingleton();
  if (world->playMode != kPlayOn || kickingOff) return;
  const char* otherKickOff = world->teamSide == "left" ? "KickOff_Right" : "KickOff_Left";
  if (lastPlayMode != otherKickOff && !isOneOf(lastPlayMode, kGoalModes)) return;
  const VecPosition& ball = world->ballPos;
  const double mine = groundDistance(myPos, ball);
  if (mine > kTouchReach) return;
  for (int k = 0; k < kTeamSize; ++k) {
    const PolarInfo& mate = world->players[k].info;
    if (k != unum - 1 && mate.cycle >= world->cycle - kRecentCycles && mate.cycle > 0 &&
        groundDistance(mate.pos, ball) < mine) {
      return;
    }
  }
  kickOffCycle = world->cycle;
  holdOff(world->cycle + kTouchHoldCycles);
}

void Agent::holdOff(int untilCycle) {
  holdingOff = true;
  holdOffUntilCycle = untilCycle;
  holdBallPos = WorldModel::getSingleton()->ballPos;
}

bool Agent::holdOffAfterKickOff() {
  if (!holdingOff) return false;
  WorldModel* world = WorldModel::getSingleton();
  if (world->playMode != kPlayOn || world->cycle > holdOffUntilCycle || anotherPlayerAtBall()) {
    holdingOff = false;
    return false;
  }
  if (stepBackFromBallAhead()) return true;
  const VecPosition& ball = world->ballPos;
  const VecPosition support(std::min(ball.x + kSupportAhead, kSupportMaxX),
                            std::max(ball.y - kSupportAside, -kSupportMaxY), 0);
  walkdestAccuracy = kFarAccuracy;
  setwalkDest(support);
  pushActionToStack(goToPos_state);
  return true;
}

bool Agent::stepBackFromBallAhead() {
  const VecPosition& ball = WorldModel::getSingleton()->ballPos;
  const double bearing = std::remainder(azimuth360(myPos, ball) - myDegree, 360.0);
  const bool closeAhead =
      groundDistance(myPos, ball) < kHoldOffDistance && std::fabs(bearing) < kAheadAngle;
  if (!closeAhead) return false;
  pushActionToStack(backward_state);
  return true;
}

bool Agent::anotherPlayerAtBall() {
  WorldModel* world = WorldModel::getSingleton();
  const VecPosition& ball = world->ballPos;
  if (groundDistance(ball, holdBallPos) <= kBallMoved) return false;
  for (int k = 0; k < kPlayerRecords; ++k) {
    if (k == unum - 1) continue;
    const PolarInfo& player = world->players[k].info;
    if (player.cycle >= world->cycle - kRecentCycles && player.cycle > kickOffCycle &&
        groundDistance(player.pos, ball) < kAtBallDistance) {
      return true;
    }
  }
  return false;
}
