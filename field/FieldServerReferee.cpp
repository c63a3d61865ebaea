// The practice server's referee: goals, set pieces and dropped balls, with the
// real server's rules and distances.
#include <algorithm>
#include <cmath>

#include "field/Field.h"
#include "field/FieldServer.h"
#include "physics/NaoBody.h"
#include "physics/World.h"

namespace {

const double kGoalKickDistance = 1.0;  // the goal kick's spot from the goal line
const double kFreeKickDistance = 2.0;  // the other team keeps this far from a set piece
const double kMoveMin = 2.2;           // a cleared robot moves at least this far
const double kMoveSpread = 2.0;        // and up to this much more
// The real server tests a robot's bounding box, not its torso: the rectangle
// around its links' centres on the ground, widened by about a link's half-thickness.
const double kLinkMargin = 0.05;
// The referee's penalty area is as wide as the penalty box and the goal together.
const double kPenaltyHalfWidth = (field::kPenaltyWidth + field::kGoalWidth) / 2;

Side other(Side side) { return side == Side::Left ? Side::Right : Side::Left; }

double sign(double v) { return v < 0 ? -1 : 1; }

struct GroundBox {
  double minX, maxX, minY, maxY;
};

// The robot's bounding box on the ground (without a body: its place).
GroundBox groundBox(const Robot& robot) {
  GroundBox box = {robot.position.x, robot.position.x, robot.position.y, robot.position.y};
  if (robot.body == nullptr) return box;
  for (int link = 0; link < robot::kLinkCount; ++link) {
    const VecPosition c = robot.body->frame(static_cast<robot::Link>(link)).origin;
    box = {std::min(box.minX, c.x - kLinkMargin), std::max(box.maxX, c.x + kLinkMargin),
           std::min(box.minY, c.y - kLinkMargin), std::max(box.maxY, c.y + kLinkMargin)};
  }
  return box;
}

double boxDistance(const GroundBox& box, const VecPosition& at) {
  const double dx = std::max({box.minX - at.x, 0.0, at.x - box.maxX});
  const double dy = std::max({box.minY - at.y, 0.0, at.y - box.maxY});
  return std::hypot(dx, dy);
}

// The play mode of a set piece of `kind` ("KickIn", "corner_kick", "goal_kick") for `side`.
std::string setPieceMode(const std::string& kind, Side side) {
  const bool left = side == Side::Left;
  if (kind == "KickIn") return left ? "KickIn_Left" : "KickIn_Right";
  return kind + (left ? "_left" : "_right");
}

}  // namespace

void FieldServer::noteBallToucher() {
  const physics::NaoBody* toucher = world_->ballToucher();
  if (toucher == nullptr) return;
  for (auto& p : players_) {
    if (p->body.body == toucher) lastTouch_ = p->body.side;
  }
}

// A goal when the whole ball has crossed a goal line between the posts and
// under the bar. A ball wholly off the field elsewhere gives the other team
// than the one that touched it last a set piece; when nobody has touched it,
// it comes back onto the line where it left, at rest, and play goes on.
void FieldServer::refereeBall() {
  const double r = field::kBallRadius;
  double beyondGoalLine = std::fabs(ball.x) - field::kLength / 2;
  if (beyondGoalLine > r && std::fabs(ball.y) < field::kGoalWidth / 2 && ball.z < field::kGoalHeight) {
    game_.scoreGoal(ball.x > 0);
    return;
  }
  double maxX = field::kLength / 2 - r;
  double maxY = field::kWidth / 2 - r;
  if (std::fabs(ball.x) <= maxX + 2 * r && std::fabs(ball.y) <= maxY + 2 * r) return;
  if (lastTouch_ != Side::None) {
    awardSetPiece();
    return;
  }
  placeBall(VecPosition(std::max(-maxX, std::min(maxX, ball.x)),
                        std::max(-maxY, std::min(maxY, ball.y)), r));
}

void FieldServer::awardSetPiece() {
  const double r = field::kBallRadius;
  setPieceFor_ = other(lastTouch_);
  goalKick_ = false;
  std::string kind = "KickIn";
  if (std::fabs(ball.x) > field::kLength / 2 + r) {
    // Over a goal line: a corner when the team put it over its own line, else a goal kick.
    const bool ownLine = (ball.x < 0) == (lastTouch_ == Side::Left);
    if (ownLine) {
      kind = "corner_kick";
      setPieceSpot_ = VecPosition(sign(ball.x) * (field::kLength / 2 - r),
                                  sign(ball.y) * ((field::kWidth + field::kGoalWidth) / 4 - r), r);
    } else {
      kind = "goal_kick";
      goalKick_ = true;
      setPieceSpot_ = VecPosition(sign(ball.x) * (field::kLength / 2 - kGoalKickDistance), 0, r);
    }
  } else {
    const double maxX = field::kLength / 2 - r;
    setPieceSpot_ = VecPosition(std::max(-maxX, std::min(maxX, ball.x)),
                                sign(ball.y) * (field::kWidth / 2 - r), r);
  }
  game_.awardSetPiece(setPieceMode(kind, setPieceFor_));
}

void FieldServer::holdSetPiece() {
  placeBall(setPieceSpot_);
  if (goalKick_) {
    clearPenaltyArea(setPieceSpot_.x, other(setPieceFor_));
  } else {
    clearRobots(setPieceSpot_, kFreeKickDistance, other(setPieceFor_));
  }
}

void FieldServer::dropBall(bool setPiece) {
  VecPosition at = setPiece ? setPieceSpot_ : ball;
  // Never in a penalty area: then at the area's corner nearer the ball.
  const double areaX = field::kLength / 2 - field::kPenaltyLength;
  if (std::fabs(at.x) > areaX && std::fabs(at.y) < kPenaltyHalfWidth) {
    at = VecPosition(sign(at.x) * areaX, sign(at.y) * kPenaltyHalfWidth, field::kBallRadius);
  }
  placeBall(at);
  clearRobots(at, kFreeKickDistance, Side::None);
}

// As the real server's referee: by translation, turned as they were, some
// metres towards their own goal, or along the goal line when that would take
// them off the field.
void FieldServer::clearRobots(const VecPosition& at, double radius, Side side) {
  std::uniform_real_distribution<double> moveBy(kMoveMin, kMoveMin + kMoveSpread);
  for (auto& p : players_) {
    Robot& robot = p->body;
    if (!robot.initialised || (side != Side::None && robot.side != side)) continue;
    if (boxDistance(groundBox(robot), at) >= radius) continue;
    const double d = moveBy(referee_);
    const double ownGoal = robot.side == Side::Left ? -1 : 1;
    VecPosition torso = robot.torsoCentre();
    if (std::fabs(at.x + ownGoal * d) > field::kLength / 2) {
      torso.y = at.y < 0 ? at.y + d : at.y - d;
    } else {
      torso.x = at.x + ownGoal * d;
    }
    robot.moveTorsoTo(torso);
  }
}

void FieldServer::clearPenaltyArea(double goalX, Side side) {
  std::uniform_real_distribution<double> moveBy(kMoveMin, 2 * kMoveMin);
  const double inner = sign(goalX) * (field::kLength / 2 - field::kPenaltyLength);
  for (auto& p : players_) {
    Robot& robot = p->body;
    if (!robot.initialised || robot.side != side) continue;
    const GroundBox box = groundBox(robot);
    const bool reaches = (goalX > 0 ? box.maxX > inner : box.minX < inner) &&
                         box.maxY > -kPenaltyHalfWidth && box.minY < kPenaltyHalfWidth;
    if (!reaches) continue;
    VecPosition torso = robot.torsoCentre();
    torso.x = inner - sign(goalX) * moveBy(referee_);
    robot.moveTorsoTo(torso);
  }
}
