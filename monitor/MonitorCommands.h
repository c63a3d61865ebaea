#ifndef VELMARK_MONITOR_MONITORCOMMANDS_H
#define VELMARK_MONITOR_MONITORCOMMANDS_H

#include <string>

#include "geometry/VecPosition.h"

/// The texts a monitor sends to the real server to place things and steer the
/// game. Positions in field metres, angles in degrees as beam angles count.
namespace MonitorCommands {

/// Puts the ball at `pos` with velocity `vel` (metres per second).
std::string ballPlacement(const VecPosition& pos, const VecPosition& vel);
/// Moves every body of the robot by the same translation, so its torso is at `pos`.
std::string agentPosition(int unum, bool leftTeam, const VecPosition& pos);
/// Moves the robot as agentPosition does and turns it about the vertical to face
/// `heading`. The server counts this angle from +y, 90 degrees less.
std::string agentMove(int unum, bool leftTeam, const VecPosition& pos, double heading);
/// Adds `velocity` (field frame, m/s) to the robot's torso: the practice
/// server's own command, which the real server does not know; the practice
/// server counts it in the state's "pushes".
std::string push(int unum, bool leftTeam, const VecPosition& velocity);
/// Sets the play mode by its name, e.g. "PlayOn".
std::string playMode(const std::string& name);
/// Kicks off for the left or the right team.
std::string kickOff(bool leftTeam);
/// Asks for a full scene in the next message.
std::string fullStateRequest();

}  // namespace MonitorCommands

#endif
