#include "body/BasicAgent.h"

// The landmark localization and the particle filter hook in here; until they
// do, the position and heading stay where they are.

void BasicAgent::LocalizeAgentWith3FlagsCircle() {}

void BasicAgent::findOrientation() {}

void BasicAgent::restartParticleFilter() {}
