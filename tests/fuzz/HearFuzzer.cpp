// Fuzzes the hear reader, SLangParser::parseHearMessage, with the input as one
// hear perceptor expression, heard during play-on by player 3 of "Karvenlo" so
// that the teammates' reports are taken.

#include <cstddef>
#include <cstdint>
#include <string>

#include "behaviour/Agent.h"
#include "parser/SLangParser.h"
#include "world/WorldModel.h"

namespace {

std::string expression;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Agent* agent = Agent::getSingleton();
  WorldModel* world = WorldModel::getSingleton();
  agent->unum = 3;
  world->playMode = "PlayOn";
  world->teamName = "Karvenlo";
  expression.assign(reinterpret_cast<const char*>(data), size);
  SLangParser::parseHearMessage(expression);
  return 0;
}
