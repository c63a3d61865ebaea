#include "body/BasicAgent.h"

BasicAgent::BasicAgent() : running(true), unum(1), myDegree(0), kP(1.0), kI(0.0), kD(0.0) {
  buildJointTables();
}

BasicAgent::~BasicAgent() {}

void BasicAgent::sendPlayerInfo() {}
