/*
 * Runs one body cycle: own position, heading and ball position are updated in that order, then the
 * body is driven. The driving half is a chain of early returns, so a pose that ends in a beam, or
 * a beam before kick-off, keeps the later steps from running. Otherwise control passes from the
 * head scan through action frame and get-up to a single motion step.
 */
#include <cstdlib>
#include <iostream>
#include <string>

#include "body/BasicAgent.h"
#include "localization/Particle_filtering.h"
#include "world/WorldModel.h"

namespace {

const char* const kTeamName = "Karvenlo";

struct BeamRow {
  const char* x;  // the texts are sent as written
  const char* y;
  const char* rotation;
  double startX, startY;  // where the particle filter starts, metres
};

// Row unum - 1. Every filter starts where its player is beamed: the filter
// moves a coordinate by at most 0.02 m an update, so a start elsewhere leaves
// the position wrong for seconds after kick-off.
const BeamRow kBeamTable[] = {
    {"-8.6", "0", "-0", -8.6, 0},        {"-6.15", "-0.50", "-0", -6.15, -0.5},
    {"-6.15", "0.50", "-0", -6.15, 0.5}, {"-3", "3", "-0", -3, 3},
    {"-.28", "2.0", "-0", -0.28, 2.0},   {"-.15", "0.05", "-0", -0.15, 0.05},
};
const int kBeamRows = sizeof kBeamTable / sizeof kBeamTable[0];

const int kInitCycle = 10;
const int kFirstBeamCycle = 20;
const int kFirstScanCycle = 50;
const int kGoalkeeper = 1;

bool beforeKickOff(const std::string& playMode) {
  return playMode == "BeforeKickOff" || playMode == "beforekickoff";
}

}  // namespace

void BasicAgent::basicAgentLoop() {
  updateSelfAndBall();
  driveBody();
}

void BasicAgent::updateSelfAndBall() {
  LocalizeAgentWith3FlagsCircle();
  findOrientation();
  WorldModel::getSingleton()->setBallPos();
}

void BasicAgent::driveBody() {
  WorldModel* world = WorldModel::getSingleton();
  const int cycle = world->cycle;
  if (cycle == kInitCycle) {
    sendPlayerInfo();
    fallState = 0;
  }
  // While such a pose plays nothing below runs, so neither scan nor get-up can disturb it. The
  // beam goes out in the same cycle as the pose's last step.
  if (beamAfterPose) {
    move();
    if (moveCyclesLeft > 0) return;
    beamAfterPose = false;
    sendBeamInfo();
    return;
  }
  if (cycle >= kFirstBeamCycle && beforeKickOff(world->playMode)) {
    sendBeamInfo();
    return;
  }
  if (cycle >= kFirstScanCycle && unum != kGoalkeeper) {
    holdHeadPitch();
    if (fallState == 0) headYawDasti();
  }
  if (actionFileActive && cycle % 2 != 0) loadMoveFromFile();
  // Get-up comes before the motion step so that a pose it starts takes its first step in this
  // cycle. When the walk engine holds the legs it has already sent their speeds, so move() must
  // not follow.
  GetUP();
  if (walkEngineStep()) return;
  move();
}

void BasicAgent::sendPlayerInfo() {
  WorldModel::getSingleton()->teamName = kTeamName;
  sendCommand("(init (unum " + std::to_string(unum) + ")(teamname " + kTeamName + "))");
}

void BasicAgent::sendBeamInfo() {
  // This check has to precede the indexing of the table and the filter array with unum - 1.
  if (unum < 1 || unum > kBeamRows) return;
  const BeamRow& row = kBeamTable[unum - 1];
  startX = row.startX;
  startY = row.startY;
  beamAngle = std::strtod(row.rotation, nullptr);
  particleFilters[unum - 1].initDistribution(startX, startY, 0);
  beamText_ = "(beam ";
  beamText_ += row.x;
  beamText_ += ' ';
  beamText_ += row.y;
  beamText_ += ' ';
  beamText_ += row.rotation;
  beamText_ += ')';
  sendCommand(beamText_);
  std::cout << "BEAAM " << beamText_ << std::endl;
}
