#include "behaviour/Agent.h"
#include "behaviour/TeamMessage.h"

void Agent::sayPosition() {
  writePositionMessage(sayPayload_, unum, myPos.x, myPos.y);
  sendSay(sayPayload_);
}
