/*
 * Sends the team messages: the player's own position whenever asked, and the ball's position only
 * if its last sighting is at most one cycle old.
 */
#include <cstdio>

#include "behaviour/Agent.h"
#include "behaviour/TeamMessage.h"
#include "world/WorldModel.h"

void Agent::sayPosition() {
  writePositionMessage(sayPayload_, unum, myPos.x, myPos.y);
  sendSay(sayPayload_);
}

void Agent::sendMyInfo() {
  WorldModel* world = WorldModel::getSingleton();
  if (world->vision.ball.cycle < world->cycle - 1) return;
  const VecPosition& ball = world->ballPos;
  char text[96];
  std::snprintf(text, sizeof text, "(o %g:%g:%g)", ball.x, ball.y, ball.z);
  sayPayload_ = text;
  sendSay(sayPayload_);
}
