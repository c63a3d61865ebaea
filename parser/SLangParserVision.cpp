#include <cmath>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "behaviour/Agent.h"
#include "behaviour/TeamMessage.h"
#include "geometry/Angles.h"
#include "parser/SLangParser.h"
#include "parser/Tokenizer.h"
#include "world/WorldModel.h"

namespace {

// Reused by every vision message, so that cutting allocates only once.
std::vector<std::string_view> seenItems;
std::string seenItem;
Tokenizer items;
Tokenizer words;
std::string cut;   // a token cut short
std::string team;  // the team and id tokens of a player item, then its team name
std::string id;
std::string said;

struct Landmark {
  const char* name;
  PolarInfo visionInfo::*sighting;
};

const Landmark kLandmarks[] = {
    {"F1L", &visionInfo::F1L}, {"F2L", &visionInfo::F2L}, {"F1R", &visionInfo::F1R},
    {"F2R", &visionInfo::F2R}, {"G1L", &visionInfo::G1L}, {"G2L", &visionInfo::G2L},
    {"G1R", &visionInfo::G1R}, {"G2R", &visionInfo::G2R},
};

const Landmark* findLandmark(const std::string& name) {
  for (const Landmark& landmark : kLandmarks) {
    if (name == landmark.name) return &landmark;
  }
  return nullptr;
}

// `text` without its last `count` characters, in `cut`; empty when it is not longer.
const std::string& withoutLast(const std::string& text, std::string::size_type count) {
  cut.assign(text, 0, text.size() > count ? text.size() - count : 0);
  return cut;
}

struct Polar {
  double distance;
  double theta;
  double phi;
};

// Reads "pol <distance> <theta> <phi>"; a missing number reads as 0.
Polar readPolar(const std::string& text) {
  words.set(text, " ");
  words.next();
  Polar polar;
  polar.distance = std::strtod(words.next().c_str(), nullptr);
  polar.theta = std::strtod(words.next().c_str(), nullptr);
  polar.phi = std::strtod(words.next().c_str(), nullptr);
  return polar;
}

// A sighting taken with the head pitched by `headPitch` degrees (up positive)
// as the level neck would see it: the camera's angles are its own, so a
// pitched head moves the elevation and, away from straight ahead, the
// horizontal angle too. A level head's sighting is returned as it is.
Polar levelled(const Polar& seen, double headPitch) {
  if (headPitch == 0) return seen;
  const double ahead = cosDeg(seen.phi) * cosDeg(seen.theta);
  const double left = cosDeg(seen.phi) * sinDeg(seen.theta);
  const double up = sinDeg(seen.phi);
  const double levelAhead = ahead * cosDeg(headPitch) - up * sinDeg(headPitch);
  const double levelUp = ahead * sinDeg(headPitch) + up * cosDeg(headPitch);
  Polar level;
  level.distance = seen.distance;
  level.theta = Rad2Deg(std::atan2(left, levelAhead));
  level.phi = Rad2Deg(std::atan2(levelUp, std::hypot(levelAhead, left)));
  return level;
}

Polar levelled(const Polar& seen) {
  return levelled(seen, Agent::getSingleton()->jointAngle("hj2"));
}

// Where the run of characters from `at` ends that a polar word or a name may
// hold: anything but white space, parentheses and the zero character.
std::size_t wordEnd(const std::string& e, std::size_t at) {
  while (at < e.size()) {
    const char c = e[at];
    if (c == ' ' || (c >= '\t' && c <= '\r') || c == '(' || c == ')' || c == '\0') break;
    ++at;
  }
  return at;
}

// Reads "(<name> (pol <distance> <theta> <phi>))", the form the server sends
// landmarks and the ball in, without cutting it: the name into `name`, the
// numbers as strtod reads them. False for any other text, which the cutting
// readers then take, with the same results for this form.
bool readPlainSighting(const std::string& e, std::string& name, Polar& polar) {
  const std::string_view polarHead = " (pol ";
  if (e.empty() || e[0] != '(') return false;
  const std::size_t nameEnd = wordEnd(e, 1);
  if (nameEnd == 1 || !SLangParser::holdsAt(e, nameEnd, polarHead)) return false;
  double* const numbers[] = {&polar.distance, &polar.theta, &polar.phi};
  std::size_t at = nameEnd + polarHead.size();
  for (int i = 0; i < 3; ++i) {
    if (i > 0) {
      if (at >= e.size() || e[at] != ' ') return false;
      ++at;
    }
    const std::size_t end = wordEnd(e, at);
    if (end == at) return false;
    *numbers[i] = SLangParser::readNumber(e.c_str() + at, e.c_str() + end);
    at = end;
  }
  if (e.size() - at != 2 || !SLangParser::holdsAt(e, at, "))")) return false;
  name.assign(e, 1, nameEnd - 1);
  return true;
}

// The field position of an object seen at `distance`, horizontal angle `theta`
// and vertical angle `phi` (degrees, levelled), from the own
// position and heading and the head yaw.
VecPosition fieldPosition(double distance, double theta, double phi) {
  Agent* agent = Agent::getSingleton();
  double direction = theta + agent->jointAngle("hj1") + agent->myDegree;
  return VecPosition(agent->myPos.x + distance * cosDeg(direction) * cosDeg(phi),
                     agent->myPos.y + distance * sinDeg(direction) * cosDeg(phi), 0, CARTESIAN);
}

// The shortest team token "team X) " and id token "id N) " that the cut
// positions fit.
const std::string::size_type kShortestTeamToken = 7;
const std::string::size_type kShortestIdToken = 4;

}  // namespace

int SLangParser::updateFromSeeMessage(const std::string& e) {
  WorldModel* world = WorldModel::getSingleton();
  world->visionCycle = world->cycle;
  // Only the items read are copied; field lines, most of the text, are not.
  if (!splitSExpression(e, seenItems)) return 1;
  int problems = 0;
  for (std::size_t i = 1; i < seenItems.size(); ++i) {
    const std::string_view view = seenItems[i];
    char kind = view.size() > 1 ? view[1] : '\0';
    int (*parse)(const std::string&) = nullptr;
    if (kind == 'B') {
      parse = &parseBallInfo;
    } else if (kind == 'F' || kind == 'G') {
      parse = &parseFlagInfo;
    } else if (kind == 'P') {
      parse = &parsePlayerInfo;
    }
    if (parse == nullptr) {
      ++problems;
      continue;
    }
    seenItem.assign(view);
    parse(seenItem);
  }
  return problems;
}

int SLangParser::parseFlagInfo(const std::string& e) {
  Polar polar;
  const Landmark* landmark = nullptr;
  if (readPlainSighting(e, cut, polar)) {
    landmark = findLandmark(cut);
    if (landmark == nullptr) return 0;
  } else {
    items.set(e, "(");
    landmark = findLandmark(withoutLast(items.next(), 1));
    if (landmark == nullptr) return 0;
    polar = readPolar(withoutLast(items.next(), 2));
  }
  polar = levelled(polar);
  PolarInfo& sighting = WorldModel::getSingleton()->vision.*landmark->sighting;
  sighting.distance = polar.distance;
  sighting.theta = polar.theta;
  sighting.phi = polar.phi;
  sighting.seen = true;
  return 0;
}

int SLangParser::parseBallInfo(const std::string& e) {
  WorldModel* world = WorldModel::getSingleton();
  Agent* agent = Agent::getSingleton();
  PolarInfo& ball = world->vision.ball;
  ball.seen = true;
  Polar polar;
  if (!readPlainSighting(e, cut, polar)) {
    items.set(e, "(");
    items.next();
    polar = readPolar(withoutLast(items.next(), 2));
  }
  polar = levelled(polar);
  ball.distance = polar.distance;
  ball.theta = polar.theta;
  ball.phi = polar.phi;

  VecPosition position = fieldPosition(polar.distance, polar.theta, polar.phi);
  ball.cycle = world->cycle;
  if (world->cycle % 21 != 0) {
    writeBallReport(said, agent->unum, position.x, position.y, polar.distance);
    agent->sendSay(said);
  }

  PolarInfo& own = world->ballByMate[agent->unum - 1];
  own.seen = true;
  own.cycle = world->cycle;
  own.pos.x = position.x;
  own.pos.y = position.y;
  own.distance = polar.distance;
  return 0;
}

int SLangParser::parsePlayerInfo(const std::string& e) {
  items.set(e, "(");
  items.next();
  team = items.next();
  id = items.next();
  // A sighting that cannot be cut, or whose number has no place in the player
  // table, is skipped.
  if (team.size() < kShortestTeamToken || id.size() < kShortestIdToken) return 0;
  // "team X) " and "id N) " without their words and closing characters.
  team.erase(team.size() - 2).erase(0, 5);
  id.erase(id.size() - 1).erase(0, 3);
  long number = std::strtol(id.c_str(), nullptr, 10);
  if (number < 1 || number > 6) return 0;

  items.next();
  Polar polar = levelled(readPolar(items.next()));

  WorldModel* world = WorldModel::getSingleton();
  int isOpponent = team == world->teamName ? 0 : 1;
  int tableNumber = isOpponent * 6 + static_cast<int>(number);
  VecPosition position = fieldPosition(polar.distance, polar.theta, polar.phi);

  PlayerSighting& player = world->players[tableNumber - 1];
  player.isOpponent = isOpponent;
  player.unum = static_cast<int>(number);
  player.info.distance = polar.distance;
  player.info.theta = polar.theta;
  player.info.phi = polar.phi;
  player.info.cycle = world->cycle;
  player.info.seen = true;
  player.info.pos = position;

  if (tableNumber > 6) {
    writeOpponentReport(said, tableNumber, position.x, position.y);
    Agent::getSingleton()->sendSay(said);
  }
  return 0;
}
