#include "behaviour/Agent.h"

// The locomotion skills are not part of this build yet: they start nothing.

void Agent::walk() {}

void Agent::goToPos(VecPosition) {}

void Agent::turnToDeg(double) {}

void Agent::sideStepRToPos(double) {}

void Agent::sideStepLToPos(double) {}

void Agent::faceBall() {}

void Agent::doActionFile4(const std::string&) {}
