/*
 * Reads the command line into a GameOptions, refusing it as a whole at the first bad argument.
 * parse() matches each argument in a chain of tests; small helpers split off the value and convert
 * it, and they write a number or point only once it has passed its range check. Arguments meant
 * for each single game are also collected, as typed, in passOn, while those that steer the batch
 * or name files of one game are held back. Rules that join several options are checked last, so
 * the order of arguments does not matter to them.
 */
#include "game/GameOptions.h"

#include <cmath>
#include <cstdlib>
#include <sstream>

const char* const GameOptions::kUsage =
    "usage: velmark-game [--seconds=N] [--lock-step] [--unums=1,2,...] [--player=PATH]\n"
    "                    [--motions=DIR] [--logs=DIR] [--svg=PATH] [--truth=PATH]\n"
    "                    [--addresses=127.0.B.] [--ball=X,Y] [--replay=PATH]\n"
    "                    [--view[=PORT]] [--view-address=ADDR]\n"
    "                    [--against=WHAT [--games=N] [--jobs=K] [--json] [--result=PATH]]\n"
    "                    [--kick-off=left|right]\n"
    "       velmark-game --find-server\n"
    "Starts the real server on a loopback address of its own, the players one at a time,\n"
    "kicks off, plays N seconds of game time (default 90) and prints what happened.\n"
    "The server and the players' relay take free addresses 127.0.B.1 to 254 (default 127.0.3.).\n"
    "--ball=X,Y puts the ball there at the kick-off and starts play-on at once, for a\n"
    "player alone at a ball.\n"
    "--against=WHAT adds a second team on the right: a git revision of this repository\n"
    "(built once under the build folder), a folder holding a velmark program and its motion\n"
    "files, or \"files\" (this build with VELMARK_WALK=files). Our team plays left.\n"
    "--games=N plays N such games, K at once (--jobs), each in LOGS/game-N, and sums them up;\n"
    "--json prints one JSON object per game instead; --result=PATH writes the one game's.\n"
    "--kick-off=left|right: who begins (default left); a batch takes turns, from that side.\n"
    "--find-server prints the server command it would run, or what to install.\n"
    "--replay=PATH records the game there (default logs/real.replay) and writes the page that\n"
    "plays it beside it (logs/real.html). --view serves the game live to a browser at\n"
    "http://ADDR:PORT/ (default 127.0.0.1:8080; port 0 takes a free one); not for a batch,\n"
    "whose games keep their replays in their folders.\n";

namespace {


// Takes whole numbers from 1 to `most`. Text after the digits, as in "3x", leaves `end` short of
// the terminator and is refused; a number too big for a long is clamped by strtol and fails the
// upper bound.
bool count(const std::string& text, int most, int& out) {
  char* end = nullptr;
  long n = std::strtol(text.c_str(), &end, 10);
  if (text.empty() || *end != '\0' || n < 1 || n > most) return false;
  out = static_cast<int>(n);
  return true;
}

// The "=" belongs to the prefix, so "--view" matches "--view=8080" but not "--view-address=...".
// "--logs=" matches with an empty value; callers that cannot use one test for it.
bool value(const std::string& arg, const char* name, std::string& out) {
  std::string prefix = std::string(name) + "=";
  if (arg.compare(0, prefix.size(), prefix) != 0) return false;
  out = arg.substr(prefix.size());
  return true;
}

// The list replaces what was there, so "1,3" leaves just those two. An empty item, as in "1,,3",
// is refused, and an empty text yields no item at all, which the last line catches.
bool parseUnums(const std::string& text, std::vector<int>& unums) {
  unums.clear();
  std::istringstream in(text);
  for (std::string item; std::getline(in, item, ',');) {
    char* end = nullptr;
    long unum = std::strtol(item.c_str(), &end, 10);
    if (item.empty() || *end != '\0' || unum < 1 || unum > 6) return false;
    unums.push_back(static_cast<int>(unum));
  }
  return !unums.empty();
}

// In "2.5,-1" the first strtod has to stop at the comma, and the second reads on from the
// character after it up to the end of the text.
bool parsePoint(const std::string& text, VecPosition& point) {
  char* end = nullptr;
  double x = std::strtod(text.c_str(), &end);
  if (end == text.c_str() || *end != ',') return false;
  const char* yText = end + 1;
  double y = std::strtod(yText, &end);
  // Written as !(... <= limit) because every comparison with NaN is false: strtod accepts "nan",
  // and this form refuses it.
  if (end == yText || *end != '\0' || !(std::fabs(x) <= 9) || !(std::fabs(y) <= 6)) return false;
  point = VecPosition(x, y);
  return true;
}

// Port 0 is allowed, so the test for empty text is needed here: strtol gives 0 for it, and
// "--view=" would pass as port 0.
bool parsePort(const std::string& text, int& port) {
  char* end = nullptr;
  long n = std::strtol(text.c_str(), &end, 10);
  if (text.empty() || *end != '\0' || n < 0 || n > 65535) return false;
  port = static_cast<int>(n);
  return true;
}

}  // namespace

// Fills `o` as it goes, so after a false return some fields may already be changed. An option
// given twice keeps its last value.
bool GameOptions::parse(int argc, char** argv, GameOptions& o) {
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i], v;
    if (arg == "--lock-step") {
      o.game.lockStep = true;
    } else if (arg == "--find-server") {
      o.findServer = true;
    } else if (value(arg, "--seconds", v)) {
      char* end = nullptr;
      o.game.seconds = std::strtod(v.c_str(), &end);
      // !(x > 0) refuses NaN along with zero and negatives; infinity fails the upper limit.
      if (v.empty() || *end != '\0' || !(o.game.seconds > 0) || o.game.seconds > 86400) return false;
    } else if (value(arg, "--unums", v)) {
      if (!parseUnums(v, o.game.unums)) return false;
    } else if (value(arg, "--player", v)) {
      o.game.player = v;
    } else if (value(arg, "--motions", v)) {
      o.game.motions = v;
    } else if (value(arg, "--logs", v)) {
      o.game.logs = v;
    } else if (value(arg, "--addresses", v)) {
      if (v.empty() || v.back() != '.') return false;
      o.game.addressPrefix = v;
    } else if (value(arg, "--ball", v)) {
      if (!parsePoint(v, o.ball)) return false;
      // Marks that a position was given, as the point's own value cannot tell.
      o.placeBall = true;
    } else if (value(arg, "--svg", v)) {
      o.svg = v;
    } else if (value(arg, "--truth", v)) {
      o.truth = v;
    } else if (value(arg, "--replay", v)) {
      if (v.empty()) return false;
      o.replay = v;
    } else if (arg == "--view") {
      // The bare form leaves viewPort as it is; only "--view=PORT" sets it.
      o.view = true;
    } else if (value(arg, "--view", v)) {
      if (!parsePort(v, o.viewPort)) return false;
      o.view = true;
    } else if (value(arg, "--view-address", v)) {
      if (v.empty()) return false;
      o.viewAddress = v;
    } else if (value(arg, "--against", v)) {
      if (v.empty()) return false;
      o.against = v;
    } else if (value(arg, "--games", v)) {
      if (!count(v, 10000, o.games)) return false;
      // Skips passOn: a game handed --games would start a batch of its own.
      continue;
    } else if (value(arg, "--jobs", v)) {
      if (!count(v, 64, o.jobs)) return false;
      continue;
    } else if (arg == "--kick-off=left" || arg == "--kick-off=right") {
      o.game.leftKicksOff = arg == "--kick-off=left";
      // Held back as well, because a batch gives each game its own side in turn.
      continue;
    } else if (arg == "--json") {
      o.json = true;
      continue;
    } else if (value(arg, "--result", v)) {
      o.result = v;
    } else {
      return false;
    }
    // value() serves only as a test here; `v` has been stored above and may be overwritten.
    // GameBatch names these files anew in each game's folder, so the user's paths are not passed
    // on.
    bool ownPerGame = value(arg, "--logs", v) || value(arg, "--svg", v) || value(arg, "--truth", v) ||
                      value(arg, "--replay", v);
    if (!ownPerGame) o.passOn.push_back(arg);
  }
  // Batches and results compare two teams; a result file is one game's.
  bool batch = o.games > 1 || o.jobs > 1;
  // "--games=4" without --against is refused, and so are --json and --result.
  if ((batch || o.json || !o.result.empty()) && o.against.empty()) return false;
  // More than one job makes a batch even with a single game. A batch cannot go with --result or
  // --view, while one game may have both.
  return !batch || (o.result.empty() && !o.view);
}

