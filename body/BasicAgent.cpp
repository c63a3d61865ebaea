#include "body/BasicAgent.h"

#include "world/WorldModel.h"

namespace {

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

BasicAgent::BasicAgent() : running(true), unum(1), myDegree(0), kP(1.0), kI(0.0), kD(0.0) {
  buildJointTables();
  resetBallReports();
}

BasicAgent::~BasicAgent() {}

void BasicAgent::sendPlayerInfo() {}

void BasicAgent::sendSay(const std::string& payload) {
  sayText_ = "(say ";
  sayText_ += payload;
  sayText_ += ')';
  sendCommand(sayText_);
}
