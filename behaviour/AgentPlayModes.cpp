#include <cctype>
#include <cmath>
#include <iostream>

#include "behaviour/Agent.h"
#include "behaviour/IsOneOf.h"
#include "geometry/Angles.h"
#include "world/WorldModel.h"

namespace {

const double kFarAway = 1e7;
const int kTeamSize = 6;
const int kFirstOpponent = 6;
const int kPlayerRecords = 12;

// Sightings older than this many cycles no longer count, for opponents near
// the ball and for teammates close by.
const int kRecentCycles = 4;

// Nobody within this distance of the ball: a free ball, metres.
const double kFreeBallDistance = 3;
// Our nearest player must be this much nearer than the opponents' for our
// ball, and theirs this much nearer than ours for theirs, metres.
const double kOurLead = 1;
const double kTheirLead = 0.5;

// Set pieces the taker plays, by own team side; any other play mode it lets
// pass.
const char* const kLeftSetPieces[] = {"free_kick_left", "offside_left", "goal_kick_left",
                                      "corner_kick_left", "kickoff_left"};
const char* const kRightSetPieces[] = {"free_kick_right", "offside_right", "goal_kick_right",
                                       "corner_kick_right", "kickoff_right"};
// With no teammate's position known, player 2 takes set pieces deep in our
// half and nobody takes the others.
const int kNoTaker = 7;
const int kDeepTaker = 2;
const double kDeepSetPieceX = -5;

// A teammate this close is in the way, metres.
const double kCollisionDistance = 0.5;
// Two distances to the ball this close count as the same, metres: some three
// times the players' usual error in their own positions.
const double kSameDistanceMargin = 0.15;
// Each push of a side step to make room for a teammate, metres.
const double kMakeRoomStep = 0.1;

// The goalkeeper turns back when facing farther than this from the opponent
// side, dives for a ball nearer than kDiveDistance, waits for one up to
// kWaitDistance, and otherwise keeps its place in the box in front of the
// goal: x from kBoxBackX to kBoxFrontX, |y| up to kBoxHalfWidth.
const double kKeeperHeadingTolerance = 20;
const double kDiveDistance = 3;
const double kWaitDistance = 4;
const double kBoxBackX = -8.7;
const double kBoxFrontX = -8.2;
const double kBoxHalfWidth = 0.6;
const double kKeeperSideStep = 0.1;

// An attacker that no longer sees the ball this close has it at its feet and
// walks it into the goal; one nearer than kAttackerNear approaches with
// the near accuracy.
const double kBallAtFeet = 2;
const double kAttackerNear = 0.5;
// The walk that takes a lined-up ball to the goal aims this far behind the
// goal line's middle: aimed at the middle itself, it stopped within the far
// accuracy of it, 0.4 m short of the line, and a ball lying just before the
// line stayed there; metres.
const VecPosition kBallWalkTarget(9.5, 0, 0);
// A ball closer than this to where it lay at the last shot has not moved
// since; metres.
const double kMissedBallDistance = 0.15;
// The camera's view comes every third message, so "not seen" means not seen
// in the views of the last kSightCycles cycles.
const int kSightCycles = 10;
// A shot needs the ball seen within this many cycles: a ball at the feet lies
// below the camera's view, but one not seen for longer may lie elsewhere.
const int kShotSightCycles = 150;
// A teammate this close to the ball takes up a ball an attacker pushes aside,
// so the attacker walks straight at it. A sighting of the teammate, or its
// report of its distance to the ball, counts for this many cycles: the head
// scan sweeps the view across the field in some 4 s.
const double kSupportDistance = 1.5;
const int kMateKnownCycles = 100;
// An attacker this close to the ball leaves it to the other attacker seen
// within the last kOtherAttackerCycles cycles nearer it and at it, within
// kOtherAtBallDistance; metres. Farther off, the other one may not be going
// for the ball: it may be giving way to a teammate that does not play it.
const double kLeaveBallDistance = 1;
const int kOtherAttackerCycles = 50;
const double kOtherAtBallDistance = 0.6;
}  // namespace

void Agent::whoseBall() {
  WorldModel* world = WorldModel::getSingleton();
  closestMateDist = kFarAway;
  closestMateIndex = -1;
  closestOppDist = kFarAway;
  closestOppIndex = -1;
  for (int k = 0; k < kTeamSize; ++k) {
    if (closestMateDist > world->ballByMate[k].distance) {
      closestMateDist = world->ballByMate[k].distance;
      closestMateIndex = k;
    }
  }
  for (int k = kFirstOpponent; k < kPlayerRecords; ++k) {
    const PolarInfo& opponent = world->players[k].info;
    const double distance = opponent.pos.getDistanceTo(world->ballPos);
    if (closestOppDist > distance && opponent.cycle >= world->cycle - kRecentCycles) {
      closestOppDist = distance;
      closestOppIndex = k;
    }
  }
  const double mate = closestMateDist;
  const double opp = closestOppDist;
  const bool ourNearest = unum == closestMateIndex + 1;
  if (mate > kFreeBallDistance && opp > kFreeBallDistance) {
    ballState = freeBall;
  } else if (opp - kOurLead > mate) {
    ballState = ourNearest ? myBall : mateBall;
  } else if (mate - kTheirLead > opp) {
    ballState = oppBall;
  } else {
    ballState = ourNearest ? myContestedBall : contestedBall;
  }
}

bool Agent::checkPlayModeEvent() {
  WorldModel* world = WorldModel::getSingleton();
  playModeLower_ = world->playMode;
  for (char& c : playModeLower_) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (playModeLower_ == "playon") return true;
  if (playModeLower_ == "beforekickoff") return false;
  // In the pause after a goal the players stand where they were beamed: one
  // that walked on would be on the centre spot when the referee puts the ball
  // there, and that touch ends the next kick-off and makes the following one
  // a foul.
  if (playModeLower_ == "goal_left" || playModeLower_ == "goal_right") return false;
  // Nor do they go for the ball in the other team's kick-off: the first touch
  // ends it and makes the one who touched the kick-off's taker, and that
  // player's next touch a foul.
  if (playModeLower_ == (world->teamSide == "left" ? "kickoff_right" : "kickoff_left")) return false;
  if (unum != setPieceTaker()) {
    std::cout << "playmode says resore\n";
    restoreState();
    return true;
  }
  const bool ours = world->teamSide == "left" ? isOneOf(playModeLower_, kLeftSetPieces)
                                              : isOneOf(playModeLower_, kRightSetPieces);
  if (ours) kickHandler();
  return false;
}

int Agent::setPieceTaker() {
  WorldModel* world = WorldModel::getSingleton();
  double best = kFarAway;
  int taker = -1;
  for (int k = 0; k < kTeamSize; ++k) {
    const VecPosition& mate = world->players[k].info.pos;
    if (mate.x == 0 && mate.y == 0) continue;  // never seen
    const double distance = mate.getDistanceTo(world->ballPos);
    if (distance < best) {
      best = distance;
      taker = k + 1;
    }
  }
  if (taker != -1) return taker;
  return world->ballPos.x < kDeepSetPieceX ? kDeepTaker : kNoTaker;
}

namespace {

// The uniform number of the first own-team record but `self`'s seen within
// the last kRecentCycles cycles closer than kCollisionDistance whose number
// `counts`, or 0.
template <typename Counts>
int firstCloseMate(const WorldModel* world, int self, Counts counts) {
  for (int k = 0; k < kTeamSize; ++k) {
    if (k == self - 1) continue;
    const PolarInfo& mate = world->players[k].info;
    const bool recent = mate.cycle >= world->cycle - kRecentCycles;
    if (recent && mate.distance < kCollisionDistance && counts(k + 1)) return k + 1;
  }
  return 0;
}

// Whether player `self`, `mine` metres from the ball, goes on before player
// `mate`, `theirs` metres from it. Two players about as far from the ball,
// each with its own errors in both distances, would each find the other
// nearer now and then and give way to each other, each reset stopping the
// other's step or turn, for good. So within the margin the lower uniform
// number goes on.
bool goesOnBefore(int self, double mine, int mate, double theirs) {
  if (std::fabs(theirs - mine) <= kSameDistanceMargin) return mate > self;
  return theirs > mine;
}

}  // namespace

bool Agent::collisionHandler() {
  WorldModel* world = WorldModel::getSingleton();
  const int mate = firstCloseMate(world, unum, [](int) { return true; });
  if (mate == 0) return true;
  const double theirs = world->players[mate - 1].info.pos.getDistanceTo(world->ballPos);
  const double mine = myPos.getDistanceTo(world->ballPos);
  return goesOnBefore(unum, mine, mate, theirs);
}

// The teammate gives way to this player while it is nearer the ball
// (collisionHandler) and would otherwise wait beside it for good; nearer or
// not, it would walk into it. So this player steps aside.
void Agent::makeRoom() {
  WorldModel* world = WorldModel::getSingleton();
  const double ballX = world->ballPos.x;
  const int mate =
      firstCloseMate(world, unum, [ballX](int player) { return goesForBall(player, ballX); });
  if (mate != 0) stepAsideFrom(mate);
}

// Standing still beside the teammate, this player would be walked into by
// it, and would keep it from getting up where it lies. A side step already
// playing out goes on; anything else stops first.
void Agent::giveWay() {
  const bool steppingAside =
      motionPlaying() && (actionFileName == "sideL" || actionFileName == "sideR");
  if (!steppingAside) restoreState();
  const int mate = firstCloseMate(WorldModel::getSingleton(), unum, [](int) { return true; });
  if (mate != 0) stepAsideFrom(mate);
}

// Off the teammate's line to the ball, on the side this player already stands.
void Agent::stepAsideFrom(int mate) {
  WorldModel* world = WorldModel::getSingleton();
  const VecPosition& matePos = world->players[mate - 1].info.pos;
  const VecPosition toBall = world->ballPos - matePos;
  const VecPosition fromMate = myPos - matePos;
  const double side = toBall.x * fromMate.y - toBall.y * fromMate.x >= 0 ? 1 : -1;
  const VecPosition away(-side * toBall.y, side * toBall.x);  // square to the line
  const double leftward = -sinDeg(myDegree) * away.x + cosDeg(myDegree) * away.y;
  sideStepDist = kMakeRoomStep;
  pushActionToStack(leftward > 0 ? sideStepL_state : sideStepR_state);
}

void Agent::goalkeeperHandler(double ballDistance) {
  switch (ballState) {
    case myContestedBall:
      return;
    case myBall:
      kickHandler();
      return;
    case mateBall:
    case oppBall:
    case freeBall:
    case contestedBall:
      break;
    default:
      return;
  }
  if (myDegree > kKeeperHeadingTolerance && myDegree < 360 - kKeeperHeadingTolerance) {
    turnDest = 0;
    pushActionToStack(turnToDeg_state);
  } else if (ballDistance < kDiveDistance) {
    pushActionToStack(isRightSideGK(WorldModel::getSingleton()->vision.ball) ? jumpR_state
                                                                             : jumpL_state);
  } else if (!(ballDistance <= kWaitDistance)) {  // also when the distance is not a number
    keepGoalkeeperPlace();
  }
  kickHandler();
}

void Agent::keepGoalkeeperPlace() {
  shallWalk = myPos.x < kBoxBackX;
  pushActionToStack(walk_state);
  if (myPos.x > kBoxFrontX) pushActionToStack(backward_state);
  if (myPos.y > kBoxHalfWidth) {
    sideStepDist = kKeeperSideStep;
    pushActionToStack(sideStepR_state);
  } else if (myPos.y < -kBoxHalfWidth) {
    sideStepDist = kKeeperSideStep;
    pushActionToStack(sideStepL_state);
  }
}

bool Agent::isRightSideGK(const PolarInfo& ball) {
  const HingJoint* neck = findJoint("hj1");
  const double headYaw = neck == nullptr ? 0 : neck->angle;
  return ball.theta - headYaw < 0;
}

void Agent::goalHandler() {
  WorldModel* world = WorldModel::getSingleton();
  const VecPosition& ball = world->ballPos;
  const double d = myPos.getDistanceTo(ball);
  // Walking the ball covers 0.14 m/s; a kick sends it some 4 m. A kick that
  // left the ball where it lay missed it: the ball was not where the player
  // saw it (a ball at the feet lies below the camera's view, and the window
  // before a foot is a few centimetres wide), and kicking again at the same
  // place would miss again. The ball must have moved first.
  const bool movedSinceShot =
      shotCycle < 0 || ball.getDistanceTo(shotBallPos) > kMissedBallDistance;
  if (movedSinceShot && ballSeenWithin(kShotSightCycles) && ballBeforeAFoot() && facingGoal()) {
    shoot();
    return;
  }
  if (walkdestAccuracy == kFarAccuracy && !isBehindBall()) {
    setwalkDest(approachWaypoint.target(ball, myPos, mateNearBall()));
    pushActionToStack(goBehindBall_state);
    return;
  }
  // Lined up behind the ball: walk it towards the goal until it lies before a
  // foot. Walking to the ball instead turns the player towards the ball and
  // then back towards the goal, which walks the ball sideways.
  if (isBehindBall()) {
    walkdestAccuracy = kFarAccuracy;
    setwalkDest(kBallWalkTarget);
    pushActionToStack(goToPos_state);
    return;
  }
  if (!ballSeenWithin(kSightCycles)) {
    if (d <= kBallAtFeet) {
      walkdestAccuracy = kNearAccuracy;
      setwalkDest(kBallWalkTarget);
      pushActionToStack(goToPos_state);
    } else {
      walkdestAccuracy = kFarAccuracy;
    }
    return;
  }
  walkdestAccuracy = d > kAttackerNear ? kFarAccuracy : kNearAccuracy;
  setwalkDest(walkdestAccuracy == kFarAccuracy ? approachWaypoint.target(ball, myPos, mateNearBall())
                                               : ball);
  pushActionToStack(goBehindBall_state);
}

// Two attackers at the ball stand in each other's way: the one farther from
// it walks into the nearer one's line to the goal, and the nearer one, turning
// and stepping to line up its shot, walks into it, for as long as they stay
// there. So the farther one keeps clear until the ball has gone: it stops,
// and steps back from a ball close ahead. Which one goes on is decided as for
// giving way.
bool Agent::leaveBallToOtherAttacker() {
  const WorldModel* world = WorldModel::getSingleton();
  const int other = unum == 5 ? 6 : 5;
  const PolarInfo& seen = world->players[other - 1].info;
  if (seen.cycle <= 0 || seen.cycle < world->cycle - kOtherAttackerCycles) return false;
  const double mine = myPos.getDistanceTo(world->ballPos);
  if (!(mine < kLeaveBallDistance)) return false;
  const double theirs = seen.pos.getDistanceTo(world->ballPos);
  if (!(theirs < kOtherAtBallDistance) || goesOnBefore(unum, mine, other, theirs)) return false;
  const bool steppingBack = motionPlaying() && actionFileName == "backward";
  if (!steppingBack) restoreState();
  stepBackFromBallAhead();
  return true;
}

bool Agent::mateNearBall() const {
  const WorldModel* world = WorldModel::getSingleton();
  const auto known = [world](const PolarInfo& info) {
    return info.cycle > 0 && info.cycle >= world->cycle - kMateKnownCycles;
  };
  for (int k = 0; k < kTeamSize; ++k) {
    if (k == unum - 1) continue;
    const PolarInfo& seen = world->players[k].info;
    if (known(seen) && seen.pos.getDistanceTo(world->ballPos) < kSupportDistance) return true;
    const PolarInfo& report = world->ballByMate[k];
    if (known(report) && report.distance < kSupportDistance) return true;
  }
  return false;
}

bool Agent::ballSeenWithin(int cycles) const {
  const WorldModel* world = WorldModel::getSingleton();
  const int seenCycle = world->vision.ball.cycle;
  return seenCycle > 0 && seenCycle >= world->cycle - cycles;
}
