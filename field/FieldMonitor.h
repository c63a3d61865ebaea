#ifndef VELMARK_FIELD_FIELDMONITOR_H
#define VELMARK_FIELD_FIELDMONITOR_H

#include <string>
#include <vector>

#include "geometry/VecPosition.h"

class Game;
class Robot;

/// The practice server's monitor messages, in the subset of the real server's
/// monitor protocol that ground-truth readers use: the game state predicates
/// and a full scene graph ("RSG") holding the ball and, for each registered
/// robot, its torso's transform with the body mesh two levels below it, whose
/// materials name its number and side.
namespace FieldMonitor {

/// Appends one full monitor message to `out`. `teams` are the left and the
/// right team's names ("" while a side has none). Once robots have been
/// pushed, the state tells how often, "(pushes N)", which the real server never
/// sends: a monitor that pushes sees that it was done.
void write(const Game& game, const std::string teams[2], const std::vector<const Robot*>& robots,
           const VecPosition& ball, std::string& out, int pushes = 0);

/// One command of a monitor, read from its message.
struct Order {
  // Push, the practice server's own: "(push (unum 2) (team Left) (vel VX VY VZ))"
  // adds the velocity (field frame, m/s) to the robot's torso.
  enum Kind { Ball, AgentPosition, AgentMove, Push, PlayMode, KickOff, FullState, Unknown };
  Kind kind = Unknown;
  VecPosition pos, vel;  // Ball: either may be absent (`hasPos`, `hasVel`); Push: vel
  bool hasPos = false, hasVel = false;
  int unum = 0;
  bool leftTeam = true;
  double turn = 0;   // AgentMove: the torso's yaw about the vertical, degrees
  std::string name;  // PlayMode: the mode; Unknown: the command's name
};

/// Reads every command of a monitor's message; false when it is not well formed
/// or a known command lacks what it needs.
bool readOrders(const std::string& message, std::vector<Order>& orders);

}  // namespace FieldMonitor

#endif
