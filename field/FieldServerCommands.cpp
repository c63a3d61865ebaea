// What the practice server does with the commands of its players.
#include <cmath>
#include <cstdlib>
#include <sstream>

#include "field/FieldServer.h"
#include "field/Field.h"

namespace {

// Turns the commands queued for each player into changes of the game state. applyCommands makes
// two passes over a player's queue and hands each command to applyCommand, which sets a joint
// speed or passes init, beam and say to their own methods. Init gives the robot its team, number
// and side; beams, position messages and scripted robot events depend on that identity. Init,
// beams and position messages also leave their results in the player's entry in records, while
// scripted events are picked by cycle number.
const int kMaxUnum = 11;
const double kRobotRadius = 0.4;       // spacing of the spawn spots, metres
const double kRefusedHeight = 9.615;   // a refused robot hangs with its torso 10 m up
const double kBeamNoiseXY = 0.05;      // metres
const double kBeamNoiseAngle = 10.0;   // degrees

// Takes only whole numbers: 7.5 fails the floor comparison, and so does NaN. The 1e6 limit turns
// away infinity and keeps the cast inside the range of int. On failure `value` is left as it was.
bool readInteger(const std::string& text, int& value) {
  double number = 0;
  if (!readNumber(text, number) || number != std::floor(number) || std::fabs(number) > 1e6) {
    return false;
  }
  value = static_cast<int>(number);
  return true;
}

// As on the real server, hinge and say commands take effect as they are read
// and init and beam just before the physics step, after every player's other
// commands: a position message said in the pass that beams is about the place
// before the beam.
bool appliedBeforeTheStep(const Command& c) { return c.name == "init" || c.name == "beam"; }

}  // namespace

void FieldServer::complain(Player& p, const std::string& problem) {
  // One report per player covers all kinds of problem: after an unknown command, a malformed beam
  // from the same player passes silently. A refused init goes through say() instead, so it is
  // printed each time and does not use up this report.
  if (p.complained) return;
  p.complained = true;
  say("client " + std::to_string(records[p.record].client) + ": " + problem +
      " (further problems of this client are not reported)");
}

// Must be called with false first and true second. The first pass leaves the queue whole, because
// init and beam are still waiting in it; the second applies those two and empties it. Without the
// second call the same joint and say commands would run again.
void FieldServer::applyCommands(Player& p, bool beforeTheStep) {
  for (const Command& c : p.pending) {
    if (appliedBeforeTheStep(c) == beforeTheStep) applyCommand(p, c);
  }
  if (beforeTheStep) p.pending.clear();
}

void FieldServer::applyCommand(Player& p, const Command& c) {
  int joint = robot::effectorIndex(c.name);
  if (joint >= 0) {
    double speed = 0;
    if (c.args.size() == 1 && readNumber(c.args[0], speed)) {
      p.body.setSpeed(joint, speed);
    } else {
      complain(p, "(" + c.name + ") needs one speed in rad/s");
    }
  } else if (c.name == "init") {
    applyInit(p, c);
  } else if (c.name == "beam") {
    applyBeam(p, c);
  } else if (c.name == "say") {
    applySay(p, c);
  } else if (c.name != "scene" && c.name != "pass") {
    complain(p, "unknown command (" + c.name + ") ignored");
  }
}

bool FieldServer::numberTaken(const std::string& team, int unum) const {
  for (const auto& q : players_) {
    if (q->body.initialised && q->body.team == team && q->body.unum == unum) return true;
  }
  return false;
}

// Returns the lowest unused number, or 0 when 1 to 11 are all taken; 0 can mean that because
// applyInit never gives it to a robot.
int FieldServer::freeNumber(const std::string& team) const {
  for (int unum = 1; unum <= kMaxUnum; ++unum) {
    if (!numberTaken(team, unum)) return unum;
  }
  return 0;
}

// The checks stop at the first failure, and no team, side or number is stored until all have
// passed. A refused player stays uninitialised and may send init again; success then clears
// initProblem.
void FieldServer::applyInit(Player& p, const Command& c) {
  PlayerRecord& record = records[p.record];
  if (p.body.initialised) {
    complain(p, "a second init ignored");
    return;
  }
  std::string team, number;
  int unum = 0;
  std::string problem;
  if (!findParameter(c.args, "teamname", team)) {
    problem = "no team name";
  } else if (findParameter(c.args, "unum", number) && !readInteger(number, unum)) {
    problem = "uniform number '" + number + "' is not a number";
  } else if (unum < 0 || unum > kMaxUnum) {
    problem = "uniform number " + std::to_string(unum) + " out of range";
  }
  int sideIndex = -1;
  // A side belongs to the first team that claims it: with both free, team A gets index 0 (left),
  // and team B, not matching it, gets index 1. A third name finds neither and sideIndex stays -1.
  for (int i = 0; i < 2 && problem.empty(); ++i) {
    if (teams_[i].empty() || teams_[i] == team) {
      sideIndex = i;
      break;
    }
  }
  if (problem.empty() && sideIndex < 0) problem = "two other teams are on the field already";
  // An absent or zero number asks for the lowest free one: with 1, 2 and 4 taken the player gets
  // 3.
  if (problem.empty() && unum == 0 && (unum = freeNumber(team)) == 0) problem = "team is full";
  if (problem.empty() && numberTaken(team, unum)) {
    problem = "uniform number " + std::to_string(unum) + " is taken";
  }
  if (!problem.empty()) {
    say("client " + std::to_string(record.client) + ": init refused: " + problem);
    record.initProblem = problem;
    p.body.place(0, 0, 0, kRefusedHeight + nao::torsoHeightStanding());
    p.body.height = kRefusedHeight;
    return;
  }
  if (teams_[sideIndex].empty()) teams_[sideIndex] = team;
  Robot& r = p.body;
  r.team = team;
  r.unum = unum;
  r.side = sideIndex == 0 ? Side::Left : Side::Right;
  r.initialised = true;
  p.identity = true;
  // Spawn spots as the real server hands them out: down the own half's back
  // line, 1.2 m apart, a new row 0.8 m further in when the line is full.
  int perRow = static_cast<int>((field::kWidth - 2 * kRobotRadius) / (3 * kRobotRadius)) + 1;
  // The spot depends on the count of accepted inits for the side, not on the uniform number. If
  // the field were 10 m wide, perRow would be int(9.2 / 1.2) + 1 = 8, with y running from 4.2 for
  // n = 0 to -4.2 for n = 7; n = 8 starts at 4.2 again.
  int n = spawned_[sideIndex]++;
  double rowShift = 2 * kRobotRadius * (n / perRow);
  double y = field::kWidth / 2 - 2 * kRobotRadius - 3 * kRobotRadius * (n % perRow);
  double x = (sideIndex == 0 ? -1 : 1) * (field::kLength / 2 - 2 * kRobotRadius) + rowShift;
  r.place(x, y, sideIndex == 0 ? 0 : 180);
  record.initialised = true;
  record.initProblem.clear();
  record.initCycle = record.cycles;
  record.team = team;
  record.unum = unum;
  record.side = r.side;
}

void FieldServer::applyBeam(Player& p, const Command& c) {
  double x = 0, y = 0, rotation = 0;
  if (c.args.size() != 3 || !readNumber(c.args[0], x) || !readNumber(c.args[1], y) ||
      !readNumber(c.args[2], rotation)) {
    complain(p, "(beam) needs three numbers: x, y and rotation");
    return;
  }
  // A beam at the wrong time is dropped without a complaint, while a malformed one is reported
  // above even when beaming is not allowed.
  if (!p.body.initialised || !game_.beamAllowed()) return;
  PlayerRecord& record = records[p.record];
  ++record.beams;
  // The record keeps the values the player asked for, before the clamp below changes them.
  record.beamX = x;
  record.beamY = y;
  record.beamRotation = rotation;
  if (options_.noise) {
    std::uniform_real_distribution<double> unit(-1, 1);
    x += kBeamNoiseXY * unit(beamNoise_);
    y += kBeamNoiseXY * unit(beamNoise_);
    rotation += kBeamNoiseAngle * unit(beamNoise_);
  }
  // Still in the team frame, where the own half has negative x for either side, so one clamp
  // serves both teams: a request for x = 3 lands on the centre line at 0. y is not limited.
  x = std::max(-field::kLength / 2, std::min(0.0, x));
  VecPosition at = p.body.toFieldFrame(VecPosition(x, y, 0));
  p.body.place(at.x, at.y, p.body.side == Side::Right ? rotation + 180 : rotation);
}

void FieldServer::applySay(Player& p, const Command& c) {
  if (c.args.size() != 1 || !hearing::sayable(c.args[0])) return;
  // said_ points at the speaker. Players are held by unique_ptr, so growth of players_ leaves the
  // pointer valid, but destroying the player does not.
  said_.push_back({&p, c.args[0]});
  notePositionMessage(p, c.args[0]);
}

// A position message "P,UNUM,X,Y" tells where the player thinks it is (team
// frame); its error against the truth goes to the summary.
void FieldServer::notePositionMessage(Player& p, const std::string& text) {
  if (!p.body.initialised || text.compare(0, 2, "P,") != 0) return;
  std::vector<std::string> fields;
  std::istringstream in(text);
  for (std::string field; std::getline(in, field, ',');) fields.push_back(field);
  double x = 0, y = 0;
  if (fields.size() != 4 || !readNumber(fields[2], x) || !readNumber(fields[3], y)) return;
  PlayerRecord& record = records[p.record];
  VecPosition truth = p.body.toTeamFrame(p.body.position);
  // For example, "P,7,-3,1" from a robot truly at (-3.3, 0.6) in its team frame adds hypot(0.3,
  // 0.4) = 0.5 m. The number in the message is not compared with the robot's own.
  record.reportErrors.push_back(std::hypot(x - truth.x, y - truth.y));
  record.reported.push_back(p.body.toFieldFrame(VecPosition(x, y, 0)));
}

FieldServer::Player* FieldServer::findRobot(Side side, int unum) {
  for (auto& p : players_) {
    if (p->body.initialised && p->body.side == side && p->body.unum == unum) return p.get();
  }
  return nullptr;
}

void FieldServer::applyScript() {
  script_.forEachAt(static_cast<int>(cycle_), [this](const ScriptEvent& e) {
    // Ball and play-mode events name no robot, so they are handled before the lookup, which would
    // otherwise report a missing one.
    if (e.kind == ScriptEvent::Ball) {
      placeBall(VecPosition(e.x, e.y, field::kBallRadius));
      return;
    }
    if (e.kind == ScriptEvent::PlayMode) {
      game_.setPlayMode(e.playMode);
      return;
    }
    Player* p = findRobot(e.side, e.unum);
    if (p == nullptr) {
      say("script, cycle " + std::to_string(e.cycle) + ": no robot " + sideName(e.side) + " " +
          std::to_string(e.unum) + " on the field");
      return;
    }
    Robot& r = p->body;
    switch (e.kind) {
      case ScriptEvent::Knock: r.lay(e.posture); break;
      case ScriptEvent::StandUp:
        // With a physics body the robot is reset through place() at its present spot and heading;
        // without one, changing the stored posture is enough. Move makes the same distinction.
        if (r.body != nullptr) {
          r.place(r.position.x, r.position.y, r.heading);
        } else {
          r.posture = Posture::Upright;
        }
        break;
      case ScriptEvent::Move:
        if (r.body != nullptr) {
          r.place(e.x, e.y, e.heading);
        } else {
          r.position = VecPosition(e.x, e.y, 0);
          r.heading = normalizedHeading(e.heading);
        }
        break;
      case ScriptEvent::Send:
        // The player answers this frame as any other, so in lock-step the next
        // cycle waits for its "(syn)" too.
        if (p->link->send(e.bytes) != Client::kOpen) {
          drop(*p, "does not read its messages; closing its link", "not reading");
        } else {
          ++p->unsolicited;
        }
        break;
      default: break;
    }
  });
}
