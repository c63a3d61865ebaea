#include <cmath>
#include <cstdlib>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "behaviour/Agent.h"
#include "parser/SLangParser.h"
#include "parser/Tokenizer.h"
#include "world/WorldModel.h"

namespace {

// Lists reused by every message, so that splitting allocates their storage only once.
// The perceptor parsers never nest, so they share one pair.
std::vector<std::string_view> messageItems;
std::string perceptor;  // the one being read, copied from the message
std::vector<std::string> items;     // items of the perceptor expression being read
std::vector<std::string> subItems;  // sub-items of one of its items

// Sentinel of the time and joint readers: the value was not in the expression.
const double kAbsent = -1000;

// Seconds of simulation, about 116 days: no server runs that long, so a time
// beyond it, like one that is not a number or infinite, is corrupt. Taken, it
// would make every true time that follows an earlier one and stop the cycle
// counter for good.
const double kLatestServerTime = 1e7;

bool plausibleServerTime(double now) {
  return std::isfinite(now) && std::fabs(now) <= kLatestServerTime;
}

template <std::size_t N>
bool startsWith(const std::string& text, const char (&prefix)[N]) {
  return SLangParser::holdsAt(text, 0, std::string_view(prefix, N - 1));
}

bool split(const std::string& expression, std::vector<std::string>& into) {
  return SLangParser::parseSExpression(expression, into, nullptr);
}

// Splits `item` into subItems; false unless it splits into exactly `count` sub-items.
bool splitInto(const std::string& item, std::size_t count) {
  return split(item, subItems) && subItems.size() == count;
}

// The vector of sub-items 2 to 4, as in (c 0.01 0.02 -0.03).
VecPosition vectorOfSubItems() {
  return VecPosition(SLangParser::parseFirstDouble(subItems[1]),
                     SLangParser::parseFirstDouble(subItems[2]),
                     SLangParser::parseFirstDouble(subItems[3]), CARTESIAN);
}

struct Route {
  char second;  // the first character after "("
  char third;   // 0: any
  int (*parse)(const std::string&);
};

const Route kRoutes[] = {
    {'A', 0, &SLangParser::parseACCInfo},
    {'F', 0, &SLangParser::parseFRPInfo},
    {'G', 'Y', &SLangParser::parseGyroInfo},
    {'G', 'S', &SLangParser::parseGameState},
    {'H', 0, &SLangParser::parseHingeJointInfo},
    {'S', 0, &SLangParser::updateFromSeeMessage},
    {'h', 0, &SLangParser::parseHearMessage},
    {'t', 0, &SLangParser::parseTimeInfo},
};

void dispatch(const std::string& item) {
  if (item.size() < 2) return;
  const char third = item.size() > 2 ? item[2] : '\0';
  for (const Route& route : kRoutes) {
    if (route.second == item[1] && (route.third == 0 || route.third == third)) {
      route.parse(item);
      return;
    }
  }
}

void clearSeenFlags(WorldModel& world) {
  visionInfo& v = world.vision;
  for (PolarInfo* sighting : {&v.ball, &v.G1L, &v.G2L, &v.G1R, &v.G2R, &v.F1L, &v.F2L,
                              &v.F1R, &v.F2R}) {
    sighting->seen = false;
  }
  for (PlayerSighting& player : world.players) player.info.seen = false;
}

// Uniform numbers index tables of six places.
void takeUniformNumber(const std::string& text) {
  const int unum = SLangParser::parseFirstInt(text, 0);
  if (unum >= 1 && unum <= 6) Agent::getSingleton()->unum = unum;
}

void takeTeamSide(const std::string& text) { WorldModel::getSingleton()->teamSide = text; }

void takeGameTime(const std::string& text) {
  WorldModel* world = WorldModel::getSingleton();
  const double t = SLangParser::parseFirstDouble(text);
  world->gameTimeStep = t - world->gameTime;
  world->gameTime = t;
}

void takePlayMode(const std::string& text) { WorldModel::getSingleton()->playMode = text; }

struct GameStateField {
  const char* key;
  void (*take)(const std::string& value);
};

const GameStateField kGameStateFields[] = {
    {"unum", &takeUniformNumber},
    {"team", &takeTeamSide},
    {"t", &takeGameTime},
    {"pm", &takePlayMode},
};

const GameStateField* findGameStateField(const std::string& key) {
  for (const GameStateField& field : kGameStateFields) {
    if (key == field.key) return &field;
  }
  return nullptr;
}

// Where the run of word characters starting at `at` ends in `e`; characters of
// a word are those that end none, as for an item of parseSExpression.
std::size_t wordEnd(const std::string& e, std::size_t at) {
  while (at < e.size()) {
    const char c = e[at];
    if (c == ' ' || (c >= '\t' && c <= '\r') || c == '(' || c == ')' || c == ';' || c == '\0') break;
    ++at;
  }
  return at;
}

// Reads "(HJ (n <name>) (ax <number>))", the one form the server sends, without
// splitting it, into `name` and `number`; false for any other text, which the
// general reader then takes, with the same results for this form.
bool readPlainJoint(const std::string& e, std::string& name, std::string& number) {
  const std::string_view head = "(HJ (n ";
  const std::string_view middle = ") (ax ";
  if (!SLangParser::holdsAt(e, 0, head)) return false;
  const std::size_t nameEnd = wordEnd(e, head.size());
  if (nameEnd == head.size() || !SLangParser::holdsAt(e, nameEnd, middle)) return false;
  const std::size_t numberStart = nameEnd + middle.size();
  const std::size_t numberEnd = wordEnd(e, numberStart);
  if (numberEnd == numberStart || e.size() - numberEnd != 2 || !SLangParser::holdsAt(e, numberEnd, "))")) {
    return false;
  }
  name.assign(e, head.size(), nameEnd - head.size());
  number.assign(e, numberStart, numberEnd - numberStart);
  return true;
}

double firstDouble(const std::string& word) { return SLangParser::parseFirstDouble(word); }

double strtodNumber(const std::string& word) {
  return SLangParser::readNumber(word.c_str(), word.c_str() + word.size());
}

// Reads "<head><name>) (<key> x y z)...)", the one form the server sends the
// gyro, the accelerometer and the foot forces in, without splitting it: the
// name into `name` and the numbers of each key in turn, as `number` reads
// them, into `values`. False for any other text, which the general reader
// then takes, with the same results for this form.
bool readPlainVectors(const std::string& e, std::string_view head,
                      std::initializer_list<std::string_view> keys, std::string& name,
                      double* values, double (*number)(const std::string&) = &firstDouble) {
  static std::string word;
  if (!SLangParser::holdsAt(e, 0, head)) return false;
  const std::size_t nameEnd = wordEnd(e, head.size());
  if (nameEnd == head.size()) return false;
  std::size_t at = nameEnd;
  for (std::string_view key : keys) {
    if (!SLangParser::holdsAt(e, at, ") (") || !SLangParser::holdsAt(e, at + 3, key)) return false;
    at += 3 + key.size();
    for (int k = 0; k < 3; ++k) {
      if (at >= e.size() || e[at] != ' ') return false;
      const std::size_t start = ++at;
      at = wordEnd(e, start);
      if (at == start) return false;
      word.assign(e, start, at - start);
      *values++ = number(word);
    }
  }
  if (e.size() - at != 2 || !SLangParser::holdsAt(e, at, "))")) return false;
  name.assign(e, head.size(), nameEnd - head.size());
  return true;
}

void takeFootForce(const std::string& name, const VecPosition& center, const VecPosition& force) {
  Agent* agent = Agent::getSingleton();
  if (name == "rf") {
    agent->rightFootCenter = center;
    agent->rightFootForce = force;
  } else if (name == "lf") {
    agent->leftFootCenter = center;
    agent->leftFootForce = force;
  }
}

}  // namespace

bool SLangParser::updateFromServerMsg(const std::string& message) {
  clearSeenFlags(*WorldModel::getSingleton());
  // The server reports a foot's force only while the foot touches something,
  // so a message without it means no force.
  Agent* agent = Agent::getSingleton();
  agent->leftFootForce = VecPosition(0, 0, 0);
  agent->rightFootForce = VecPosition(0, 0, 0);
  if (!splitSExpression(message, messageItems)) return false;
  for (std::string_view view : messageItems) {
    perceptor.assign(view);
    dispatch(perceptor);
  }
  return true;
}

int SLangParser::parseTimeInfo(const std::string& e) {
  if (!split(e, items)) return 1;
  double now = kAbsent;
  double step = kAbsent;
  int problems = 0;
  for (std::size_t i = 1; i < items.size(); ++i) {
    if (startsWith(items[i], "(now")) {
      if (!splitInto(items[i], 2)) return problems + 1;
      now = parseFirstDouble(subItems[1]);
    } else if (startsWith(items[i], "(step") && splitInto(items[i], 2)) {
      step = parseFirstDouble(subItems[1]);
    } else {
      ++problems;
    }
  }
  if (now == kAbsent) return problems;
  if (!plausibleServerTime(now)) return problems + 1;
  WorldModel* world = WorldModel::getSingleton();
  // A repeated or earlier server time is not a new cycle.
  if (now > world->serverTime) ++world->cycle;
  world->serverTime = now;
  world->timeStep = step;
  return problems;
}

int SLangParser::parseGameState(const std::string& e) {
  if (!split(e, items)) return 1;
  int problems = 0;
  for (std::size_t i = 1; i < items.size(); ++i) {
    const GameStateField* field = splitInto(items[i], 2) ? findGameStateField(subItems[0]) : nullptr;
    if (field == nullptr) {
      ++problems;
      continue;
    }
    field->take(subItems[1]);
  }
  return problems;
}

int SLangParser::parseHingeJointInfo(const std::string& e) {
  static std::string plainName;
  static std::string plainNumber;
  if (readPlainJoint(e, plainName, plainNumber)) {
    HingJoint* joint = Agent::getSingleton()->findJoint(plainName);
    if (joint == nullptr) return 1;
    joint->angle = parseFirstDouble(plainNumber);
    return 0;
  }
  if (!split(e, items)) return 1;
  std::string name;
  double angle = kAbsent;
  int problems = 0;
  for (std::size_t i = 1; i < items.size(); ++i) {
    if (startsWith(items[i], "(n")) {
      if (!splitInto(items[i], 2)) return problems + 1;
      name = subItems[1];
    } else if (startsWith(items[i], "(ax")) {
      if (!splitInto(items[i], 2)) return problems + 1;
      angle = parseFirstDouble(subItems[1]);
    } else if (!startsWith(items[i], "(rt") || !splitInto(items[i], 2)) {
      // A well-formed rate item is read and dropped.
      ++problems;
    }
  }
  HingJoint* joint = Agent::getSingleton()->findJoint(name);
  if (joint == nullptr) return problems + 1;
  if (angle == kAbsent) {
    ++problems;
    angle = 0;
  }
  joint->angle = angle;
  return problems;
}

int SLangParser::parseGyroInfo(const std::string& e) {
  static std::string plainName;
  double rt[3];
  if (readPlainVectors(e, "(GYR (n ", {"rt"}, plainName, rt)) {
    Agent* agent = Agent::getSingleton();
    agent->gyroName = plainName;
    agent->gyro = VecPosition(rt[0], rt[1], rt[2], CARTESIAN);
    return 0;
  }
  if (!split(e, items)) return 1;
  std::string name;
  VecPosition rate(0, 0, 0, CARTESIAN);
  int problems = 0;
  for (std::size_t i = 1; i < items.size(); ++i) {
    if (startsWith(items[i], "(n")) {
      if (!splitInto(items[i], 2)) return problems + 1;
      name = subItems[1];
    } else if (startsWith(items[i], "(rt")) {
      if (!splitInto(items[i], 4)) return problems + 1;
      rate = vectorOfSubItems();
    } else {
      ++problems;
    }
  }
  Agent* agent = Agent::getSingleton();
  agent->gyroName = name;
  agent->gyro = rate;
  return problems;
}

int SLangParser::parseACCInfo(const std::string& e) {
  static std::string plainName;
  double a[3];
  if (readPlainVectors(e, "(ACC (n ", {"a"}, plainName, a, &strtodNumber)) {
    Agent::getSingleton()->accelerometer = VecPosition(a[0], a[1], a[2], CARTESIAN);
    return 1;
  }
  // Positional: the third "(" opens the list of the three values, as in (a 0 0 9.81)).
  static Tokenizer lists;
  static Tokenizer values;
  lists.set(e, "(");
  lists.next();
  lists.next();
  values.set(lists.next(), " ");
  values.next();
  for (double& value : a) value = std::strtod(values.next().c_str(), nullptr);
  Agent::getSingleton()->accelerometer = VecPosition(a[0], a[1], a[2], CARTESIAN);
  return 1;
}

int SLangParser::parseFRPInfo(const std::string& e) {
  static std::string plainName;
  double cf[6];
  if (readPlainVectors(e, "(FRP (n ", {"c", "f"}, plainName, cf)) {
    takeFootForce(plainName, VecPosition(cf[0], cf[1], cf[2], CARTESIAN),
                  VecPosition(cf[3], cf[4], cf[5], CARTESIAN));
    return 0;
  }
  if (!split(e, items)) return 1;
  std::string name;
  VecPosition center = UnknownPosition;
  VecPosition force = UnknownPosition;
  int problems = 0;
  for (std::size_t i = 1; i < items.size(); ++i) {
    if (startsWith(items[i], "(n")) {
      if (!splitInto(items[i], 2)) return problems + 1;
      name = subItems[1];
    } else if (startsWith(items[i], "(c")) {
      if (!splitInto(items[i], 4)) return problems + 1;
      center = vectorOfSubItems();
    } else if (startsWith(items[i], "(f")) {
      if (!splitInto(items[i], 4)) return problems + 1;
      force = vectorOfSubItems();
    } else {
      ++problems;
    }
  }
  takeFootForce(name, center, force);
  return problems;
}
