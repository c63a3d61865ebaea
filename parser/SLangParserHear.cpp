/*
 * Stores what a (hear ...) expression says in the world model and returns 0, a count of surplus
 * items or one of the codes below. parseHearMessage writes time, direction and text before it
 * checks play mode, speaker and team, so a refused message still leaves those behind. A text
 * tagged ~ or | then goes to a report reader, which takes its fields in order from one shared
 * tokenizer.
 */
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "behaviour/Agent.h"
#include "parser/SLangParser.h"
#include "parser/Tokenizer.h"
#include "world/WorldModel.h"

namespace {

// Reused by every hear message, so that cutting allocates only once.
std::vector<std::string> heardItems;
Tokenizer fields;

const int kUnreadable = 1;
const int kNotPlayOn = 10;
const int kOutOfRange = 102;

// The empty check is needed: on empty text strtod stops at once, with *end already the terminator.
bool isNumber(const std::string& text) {
  char* end = nullptr;
  std::strtod(text.c_str(), &end);
  return !text.empty() && *end == '\0';
}

bool isPlayOn(const std::string& playMode) { return playMode == "PlayOn" || playMode == "playon"; }

bool hasTag(const std::string& message, char tag) {
  return message.size() > 1 && message[0] == tag && message[1] == ',';
}

// Cuts a report at its commas: the tag is skipped, then the number.
long reportNumber(const std::string& message) {
  fields.set(message, ",");
  fields.next();
  return std::strtol(fields.next().c_str(), nullptr, 10);
}

// Goes on where reportNumber stopped, so each call uses up one field and the calls must keep the
// report's order.
double nextReportValue() { return std::strtod(fields.next().c_str(), nullptr); }

int takeOpponentReport(const std::string& message, int unum, int result) {
  long n = reportNumber(message);
  double x = nextReportValue();
  double y = nextReportValue();
  if (n < 1 || n > 12) return kOutOfRange;
  if (n == unum) return 0;
  WorldModel* world = WorldModel::getSingleton();
  PolarInfo& info = world->players[n - 1].info;
  info.pos.x = x;
  info.pos.y = y;
  info.seen = true;
  info.cycle = world->cycle;
  return result;
}

// The number picks the slot, so |,2,1.00,2.00,0.50 fills ballByMate[1]; it is checked before it
// becomes an index.
int takeBallReport(const std::string& message, int unum, int result) {
  long n = reportNumber(message);
  double x = nextReportValue();
  double y = nextReportValue();
  double distance = nextReportValue();
  if (n < 1 || n > 6) return kOutOfRange;
  if (n == unum) return 0;
  WorldModel* world = WorldModel::getSingleton();
  PolarInfo& report = world->ballByMate[n - 1];
  report.seen = true;
  report.cycle = world->cycle;
  report.pos = VecPosition(x, y, 0, CARTESIAN);
  report.distance = distance;
  return result;
}

}  // namespace

int SLangParser::parseHearMessage(const std::string& text) {
  if (!parseSExpression(text, heardItems, nullptr)) {
    std::cout << "parse hear returned\n";
    return kUnreadable;
  }
  // Today's servers put the speaker's team first: (hear Karvenlo 12.3 -30.5 text).
  bool labelled = heardItems.size() == 5 && !isNumber(heardItems[1]);
  std::size_t first = labelled ? 2 : 1;  // the time
  // Counted as if the label were absent: five labelled items give 5 - 2 + 1 = 4, four unlabelled
  // ones 4 - 1 + 1 = 4.
  std::size_t count = heardItems.size() - first + 1;

  WorldModel* world = WorldModel::getSingleton();
  if (count > 1) world->hearTime = parseFirstDouble(heardItems[first]);
  bool fromSelf = count > 2 && heardItems[first + 1] == "self";
  if (fromSelf) {
    // Stays set when a later message comes from another speaker; hearDirection keeps its old value
    // here.
    world->hearFromSelf = true;
  } else if (count > 2) {
    world->hearDirection = parseFirstDouble(heardItems[first + 1]);
  }
  if (count < 4) return kUnreadable;
  const std::string& message = heardItems[first + 2];
  world->hearMessage = message;

  int result = count >= 5 ? static_cast<int>(count) - 4 : 0;
  // Tested before the speaker, so the agent's own message outside play gives 10, not 0.
  if (!isPlayOn(world->playMode)) return kNotPlayOn;
  if (fromSelf) return 0;
  if (labelled && heardItems[1] != world->teamName) return result;

  int unum = Agent::getSingleton()->unum;
  if (hasTag(message, '~')) return takeOpponentReport(message, unum, result);
  if (hasTag(message, '|')) return takeBallReport(message, unum, result);
  return result;
}
