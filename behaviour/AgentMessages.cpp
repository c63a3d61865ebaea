#include <cstdio>

#include "behaviour/Agent.h"

void Agent::sayPosition() {
  // %g writes what a text stream writes by default: six significant digits.
  char message[64];
  std::snprintf(message, sizeof message, "P,%d,%g,%g", unum, myPos.x, myPos.y);
  sendSay(message);
}
