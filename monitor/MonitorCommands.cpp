/*
 * Builds the command texts as plain strings and sends nothing itself. Commands for one robot share
 * agentCommand, which wraps the part that differs in the robot's number and team. Numbers are
 * written in the default stream format with six significant digits, so 12.34567 becomes 12.3457.
 */
#include "monitor/MonitorCommands.h"

#include <sstream>

namespace {

const char* teamName(bool leftTeam) { return leftTeam ? "Left" : "Right"; }

std::string agentCommand(int unum, bool leftTeam, const std::string& what) {
  std::ostringstream out;
  out << "(agent (unum " << unum << ") (team " << teamName(leftTeam) << ") " << what << ")";
  return out.str();
}

std::string triple(const char* name, const VecPosition& v) {
  std::ostringstream out;
  out << "(" << name << " " << v.getX() << " " << v.getY() << " " << v.getZ() << ")";
  return out.str();
}

}  // namespace

namespace MonitorCommands {

std::string ballPlacement(const VecPosition& pos, const VecPosition& vel) {
  return "(ball " + triple("pos", pos) + " " + triple("vel", vel) + ")";
}

std::string agentPosition(int unum, bool leftTeam, const VecPosition& pos) {
  return agentCommand(unum, leftTeam, triple("pos", pos));
}

std::string agentMove(int unum, bool leftTeam, const VecPosition& pos, double heading) {
  std::ostringstream move;
  // The server counts from +y. Heading 0 becomes -90 and 180 becomes 90; -135 gives -225, which
  // normalizeAngle brings back into range as 135.
  double serverAngle = VecPosition::normalizeAngle(heading - 90);
  move << "(move " << pos.getX() << " " << pos.getY() << " " << pos.getZ() << " " << serverAngle << ")";
  return agentCommand(unum, leftTeam, move.str());
}

// Unlike the other robot commands, the number and team sit inside the push list itself, so
// agentCommand does not fit.
std::string push(int unum, bool leftTeam, const VecPosition& velocity) {
  std::ostringstream out;
  out << "(push (unum " << unum << ") (team " << teamName(leftTeam) << ") " << triple("vel", velocity) << ")";
  return out.str();
}

std::string playMode(const std::string& name) { return "(playMode " + name + ")"; }

std::string kickOff(bool leftTeam) { return std::string("(kickOff ") + teamName(leftTeam) + ")"; }

std::string fullStateRequest() { return "(reqfullstate)"; }

}  // namespace MonitorCommands
