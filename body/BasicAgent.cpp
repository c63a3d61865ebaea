/*
 * Builds the body in its idle state and wraps team messages for sending. The constructor gives the
 * members their start values, then its body sets the sequence flags, joint tables, ball reports
 * and choice of walk.
 */
#include "body/BasicAgent.h"

#include <algorithm>

#include "body/TeamName.h"
#include "localization/Particle_filtering.h"
#include "walk/WalkEngine.h"
#include "world/WorldModel.h"

namespace {

// Far enough back that no cycle counts as just after it.
const int kNeverBeamed = -1000000;

// Until a teammate reports, every ball report is far away at an impossible place.
void resetBallReports() {
  for (PolarInfo& report : WorldModel::getSingleton()->ballByMate) {
    report.distance = 1000;
    report.cycle = 0;
    report.seen = false;
    report.pos.x = -10000;
    report.pos.y = -10000;
  }
}

}  // namespace

BasicAgent::BasicAgent()
    : running(true),
      unum(1),
      teamName(TeamName::kDefault),
      myDegree(0),
      kP(1.0),
      kI(0.0),
      kD(0.0),
      actionFileActive(false),
      keyframeLoadCycle(0),
      moveCyclesLeft(0),
      beamAfterPose(false),
      lastMoveCycle(0),
      slowKick(0),
      unknownMotionKeys(0),
      startX(0),
      startY(0),
      beamAngle(0),
      beamCycle(kNeverBeamed),
      fallState(0),
      lastLyingSide(0),
      lyingSideReadings(0),
      jumpCycle(0),
      sequenceStartCycle(0),
      sequenceIdle(sequenceFlags[kSequenceIdle]),
      headScanIndex(0),
      headPitchTarget(0),
      particleFilters(new Particle_filtering[kParticleFilters]) {
  // This also sets sequenceIdle, which is a reference to entry 9 of this array. If it stayed
  // false, startSequence would return at once and no sequence would record its start cycle.
  std::fill(sequenceFlags, sequenceFlags + kSequenceSteps, true);
  buildJointTables();
  resetBallReports();
  chooseWalk();
}

// Defined here because the unique_ptr members need WalkEngine and Particle_filtering as complete
// types to delete them, and the header only declares them.
BasicAgent::~BasicAgent() {}

void BasicAgent::sendSay(const std::string& payload) {
  sayText_ = "(say ";
  sayText_ += payload;
  sayText_ += ')';
  sendCommand(sayText_);
}
