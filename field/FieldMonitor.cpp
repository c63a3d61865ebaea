/*
 * Turns the state of a game into a monitor message, and a monitor's message into orders. Writing
 * appends piece by piece to one string of the caller's: the state first, then a scene graph that
 * write() opens, fills with the ball and robots, and closes. Reading splits the message into
 * commands and hands each to the reader for its name, which fills an Order; the orders are only
 * returned here, not carried out.
 */
#include "field/FieldMonitor.h"

#include <cstdio>

#include "field/CommandReader.h"
#include "field/Field.h"
#include "field/Game.h"
#include "field/Robot.h"

namespace FieldMonitor {

namespace {

void appendf(std::string& out, const char* format, double a) {
  // snprintf cuts the text at 63 characters, enough for one short number with its label; team
  // names are of unknown length and are appended directly instead.
  char text[64];
  std::snprintf(text, sizeof(text), format, a);
  out += text;
}

// A transform node's matrix, column-major as the real server writes it.
void appendMatrix(std::string& out, const VecPosition& x, const VecPosition& y,
                  const VecPosition& z, const VecPosition& at) {
  out += "(SLT";
  // Each axis ends in 0 and the position in 1, which makes 16 numbers: the identity axes at (1, 2,
  // 0) give 1 0 0 0 0 1 0 0 0 0 1 0 1 2 0 1.
  for (const VecPosition* column : {&x, &y, &z}) {
    for (double v : {column->x, column->y, column->z}) appendf(out, " %.6g", v);
    out += " 0";
  }
  for (double v : {at.x, at.y, at.z}) appendf(out, " %.6g", v);
  out += " 1)";
}

void appendState(const Game& game, const std::string teams[2], int pushes, std::string& out) {
  out += "((FieldLength 18)(FieldWidth 12)(FieldHeight 40)(GoalWidth 2.1)(GoalDepth 0.6)"
         "(GoalHeight 0.8)(BorderSize 0)(FreeKickDistance 2)(AgentRadius 0.4)(BallRadius 0.042)"
         "(BallMass 0.026)(play_modes";
  for (int i = 0; i < Game::kPlayModeCount; ++i) {
    out += " ";
    out += Game::kPlayModes[i];
  }
  out += ")";
  appendf(out, "(time %.2f)", game.time());
  out += "(half 1)";
  // Whole numbers pass through appendf as doubles, and %.0f writes them without a fraction: 3
  // becomes (score_left 3).
  appendf(out, "(score_left %.0f)", game.scoreLeft());
  appendf(out, "(score_right %.0f)", game.scoreRight());
  appendf(out, "(play_mode %.0f)", Game::indexOf(game.playMode()));
  if (!teams[0].empty()) out += "(team_left " + teams[0] + ")";
  if (!teams[1].empty()) out += "(team_right " + teams[1] + ")";
  if (pushes > 0) appendf(out, "(pushes %.0f)", pushes);
  out += ")";
}

void appendBall(const VecPosition& ball, std::string& out) {
  out += "(nd TRF ";
  appendMatrix(out, VecPosition(1, 0, 0), VecPosition(0, 1, 0), VecPosition(0, 0, 1), ball);
  out += "(nd StaticMesh (setVisible 1) (load models/soccerball.obj) (sSc 0.042 0.042 0.042)"
         "(resetMaterials soccerball_rcs-soccerball.png)))";
}

void appendRobot(const Robot& r, std::string& out) {
  BodyAxes a = r.axes();
  out += "(nd TRF ";
  appendMatrix(out, a.right, a.forward, a.up, r.torsoCentre());
  out += "(nd TRF ";
  appendMatrix(out, VecPosition(1, 0, 0), VecPosition(0, 1, 0), VecPosition(0, 0, 1),
               VecPosition(0, 0, 0));
  out += "(nd StaticMesh (setVisible 1) (load models/naobody0.obj) (sSc 0.1 0.1 0.1)"
         "(resetMaterials ";
  out += r.side == Side::Right ? "matRight" : "matLeft";
  // The four brackets close resetMaterials, the mesh node, the inner transform and the outer one.
  out += " matNum" + std::to_string(r.unum) + " naowhite))))";
}

// Reads three numbers starting at part `first`; with 1 the item's own name is skipped, so (pos 1 2
// 0) needs four parts. On failure `v` may already be partly written.
bool readVector(const std::string& item, size_t first, VecPosition& v, std::vector<std::string>& parts) {
  if (!splitExpression(item, parts) || parts.size() < first + 3) return false;
  return readNumber(parts[first], v.x) && readNumber(parts[first + 1], v.y) &&
         readNumber(parts[first + 2], v.z);
}

bool readBall(const Command& c, Order& o) {
  std::vector<std::string> parts;
  for (const std::string& arg : c.args) {
    if (!splitExpression(arg, parts) || parts.empty()) return false;
    VecPosition v;
    // Runs before the name is looked at, so an argument of any name must carry three numbers; one
    // that is neither pos nor vel is then ignored.
    if (!readVector(arg, 1, v, parts)) return false;
    if (parts[0] == "pos") {
      o.pos = v;
      o.hasPos = true;
    } else if (parts[0] == "vel") {
      o.vel = v;
      o.hasVel = true;
    }
  }
  return o.hasPos || o.hasVel;
}

bool readRobot(const Command& c, Order& o) {
  std::string unum, team;
  double number = 0;
  if (!findParameter(c.args, "unum", unum) || !readNumber(unum, number) ||
      !findParameter(c.args, "team", team) || (team != "Left" && team != "Right")) {
    return false;
  }
  o.unum = static_cast<int>(number);
  o.leftTeam = team == "Left";
  return true;
}

bool readAgent(const Command& c, Order& o) {
  if (!readRobot(c, o)) return false;
  std::vector<std::string> parts;
  // The first pos or move that reads well decides the kind and ends the search; arguments that do
  // not fit are passed over.
  for (const std::string& arg : c.args) {
    if (!splitExpression(arg, parts) || parts.empty()) continue;
    if (parts[0] == "pos" && readVector(arg, 1, o.pos, parts)) {
      o.kind = Order::AgentPosition;
      return true;
    }
    // Five parts are the name, three coordinates and the turn: (move 1 2 0 90) gives position (1,
    // 2, 0) and turn 90.
    if (parts[0] == "move" && parts.size() == 5 && readVector(arg, 1, o.pos, parts) &&
        readNumber(parts[4], o.turn)) {
      o.kind = Order::AgentMove;
      return true;
    }
  }
  return false;
}

bool readPush(const Command& c, Order& o) {
  o.kind = Order::Push;
  if (!readRobot(c, o)) return false;
  std::vector<std::string> parts;
  for (const std::string& arg : c.args) {
    // The first vel settles the result: if its numbers cannot be read, the push is refused without
    // trying another.
    if (splitExpression(arg, parts) && !parts.empty() && parts[0] == "vel") return readVector(arg, 1, o.vel, parts);
  }
  return false;
}

bool readOrder(const Command& c, Order& o) {
  o.name = c.name;
  if (c.name == "ball") {
    o.kind = Order::Ball;
    return readBall(c, o);
  }
  if (c.name == "agent") return readAgent(c, o);
  if (c.name == "push") return readPush(c, o);
  if (c.name == "reqfullstate") {
    o.kind = Order::FullState;
    return true;
  }
  // An unrecognised command is accepted with any number of arguments, keeping kind Unknown and its
  // own name; playMode and kickOff need exactly one.
  if (c.args.size() != 1) return c.name != "playMode" && c.name != "kickOff";
  if (c.name == "playMode") {
    o.kind = Order::PlayMode;
    o.name = c.args[0];
    return Game::known(o.name);
  }
  if (c.name == "kickOff") {
    o.kind = Order::KickOff;
    o.leftTeam = c.args[0] == "Left";
    return o.leftTeam || c.args[0] == "Right";
  }
  return true;
}

}  // namespace

void write(const Game& game, const std::string teams[2], const std::vector<const Robot*>& robots,
           const VecPosition& ball, std::string& out, int pushes) {
  appendState(game, teams, pushes, out);
  out += "(RSG 0 1)(";
  appendBall(ball, out);
  for (const Robot* r : robots) {
    if (r->initialised) appendRobot(*r, out);
  }
  out += ")";
}

bool readOrders(const std::string& message, std::vector<Order>& orders) {
  orders.clear();
  std::vector<Command> commands;
  if (!readCommands(message, commands)) return false;
  // A refused command ends the reading, and `orders` still holds those before it, so the result
  // must be checked before they are used.
  for (const Command& c : commands) {
    Order o;
    if (!readOrder(c, o)) return false;
    orders.push_back(o);
  }
  return true;
}

}  // namespace FieldMonitor
