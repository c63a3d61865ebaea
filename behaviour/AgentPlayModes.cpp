#include "behaviour/Agent.h"

// Ball ownership, play modes and the roles' decisions are not part of this
// build yet: the ball situation stays as it is, no play mode or teammate holds
// a decision back, and the roles push nothing.

void Agent::whoseBall() {}

bool Agent::checkPlayModeEvent() { return true; }

bool Agent::collisionHandler() { return true; }

void Agent::goalHandler() {}

void Agent::goalkeeperHandler(double) {}
