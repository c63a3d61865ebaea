#include "body/BasicAgent.h"

// Where the body cycle and the beam reach the localization. In this build they
// leave the own position, heading and particle filters as they are.

void BasicAgent::LocalizeAgentWith3FlagsCircle() {}

void BasicAgent::findOrientation() {}

void BasicAgent::restartParticleFilter() {}
