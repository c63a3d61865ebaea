#include "behaviour/Agent.h"

// The ball approach and the kicks are not part of this build yet: they start
// nothing.

void Agent::kickHandler() {}

void Agent::kickR() {}

void Agent::kickL() {}

void Agent::goBehindBall() {}
