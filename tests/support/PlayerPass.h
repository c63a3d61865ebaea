#ifndef VELMARK_TESTS_SUPPORT_PLAYERPASS_H
#define VELMARK_TESTS_SUPPORT_PLAYERPASS_H

#include <string>

#include "behaviour/Agent.h"
#include "parser/SLangParser.h"
#include "world/WorldModel.h"

/// One pass of the player's main loop over `message`, as Connection::GetMSG hands
/// it on (wrapped in one pair of parentheses): parse, landmark table for the
/// team side, the agent's cycle.
inline void runPlayerPass(const std::string& message) {
  SLangParser::updateFromServerMsg(message);
  WorldModel* world = WorldModel::getSingleton();
  world->vision.setFlagPos(world->teamSide);
  Agent::getSingleton()->agentLoop();
}

#endif
