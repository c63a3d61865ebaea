// velmark-game: team Karvenlo on a real server of its own, with a summary of
// what happened from the monitor's ground truth.
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

#include "field/SvgPicture.h"
#include "field/TeamLauncher.h"
#include "game/BatchSummary.h"
#include "game/GameBatch.h"
#include "game/GameSummary.h"
#include "game/Opponent.h"
#include "game/RealGame.h"
#include "game/TwoTeamReport.h"
#include "monitor/MonitorCommands.h"
#include "realserver/RealServer.h"

namespace {

const char* const kUsage =
    "usage: velmark-game [--seconds=N] [--lock-step] [--unums=1,2,...] [--player=PATH]\n"
    "                    [--motions=DIR] [--logs=DIR] [--svg=PATH] [--truth=PATH]\n"
    "                    [--addresses=127.0.B.] [--ball=X,Y]\n"
    "                    [--against=WHAT [--games=N] [--jobs=K] [--json] [--result=PATH]]\n"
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
    "--find-server prints the server command it would run, or what to install.\n";

struct Options {
  RealGameOptions game;
  std::string svg = "logs/real.svg";
  std::string truth = "logs/real-truth.csv";
  bool findServer = false;
  bool placeBall = false;
  VecPosition ball;
  std::string against;
  int games = 1;
  int jobs = 1;
  bool json = false;
  std::string result;
  std::string logs = "logs";  // a two-team game's folder: its teams' logs go below it
  std::vector<std::string> passOn;  // the options every game of a batch is given
};

bool count(const std::string& text, int most, int& out) {
  char* end = nullptr;
  long n = std::strtol(text.c_str(), &end, 10);
  if (text.empty() || *end != '\0' || n < 1 || n > most) return false;
  out = static_cast<int>(n);
  return true;
}

bool value(const std::string& arg, const char* name, std::string& out) {
  std::string prefix = std::string(name) + "=";
  if (arg.compare(0, prefix.size(), prefix) != 0) return false;
  out = arg.substr(prefix.size());
  return true;
}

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

bool parsePoint(const std::string& text, VecPosition& point) {
  char* end = nullptr;
  double x = std::strtod(text.c_str(), &end);
  if (end == text.c_str() || *end != ',') return false;
  const char* yText = end + 1;
  double y = std::strtod(yText, &end);
  if (end == yText || *end != '\0' || !(std::fabs(x) <= 9) || !(std::fabs(y) <= 6)) return false;
  point = VecPosition(x, y);
  return true;
}

bool parse(int argc, char** argv, Options& o) {
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i], v;
    if (arg == "--lock-step") {
      o.game.lockStep = true;
    } else if (arg == "--find-server") {
      o.findServer = true;
    } else if (value(arg, "--seconds", v)) {
      char* end = nullptr;
      o.game.seconds = std::strtod(v.c_str(), &end);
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
      o.placeBall = true;
    } else if (value(arg, "--svg", v)) {
      o.svg = v;
    } else if (value(arg, "--truth", v)) {
      o.truth = v;
    } else if (value(arg, "--against", v)) {
      if (v.empty()) return false;
      o.against = v;
    } else if (value(arg, "--games", v)) {
      if (!count(v, 10000, o.games)) return false;
      continue;
    } else if (value(arg, "--jobs", v)) {
      if (!count(v, 64, o.jobs)) return false;
      continue;
    } else if (arg == "--json") {
      o.json = true;
      continue;
    } else if (value(arg, "--result", v)) {
      o.result = v;
    } else {
      return false;
    }
    bool ownPerGame = value(arg, "--logs", v) || value(arg, "--svg", v) || value(arg, "--truth", v);
    if (!ownPerGame) o.passOn.push_back(arg);
  }
  // A batch compares two teams; a result file is one game's.
  return (o.games == 1 && o.jobs == 1) || (!o.against.empty() && o.result.empty());
}

int findServer() {
  std::string message;
  std::vector<std::string> command = RealServer::find(message);
  if (command.empty()) {
    std::cerr << message << "\n";
    return 1;
  }
  for (size_t i = 0; i < command.size(); ++i) std::cout << (i ? " " : "") << command[i];
  std::cout << "\n";
  return 0;
}

/// Play-on with the ball resting at `ball`.
bool placeBall(RealGame& game, const VecPosition& ball) {
  const double kBallRadius = 0.042;
  if (game.monitor.send(MonitorCommands::playMode("PlayOn")) &&
      game.monitor.send(MonitorCommands::ballPlacement(VecPosition(ball.getX(), ball.getY(), kBallRadius),
                                                       VecPosition(0, 0, 0)))) {
    return true;
  }
  game.error = "the monitor link failed placing the ball";
  return false;
}

void onInterrupt(int) { RealGame::interrupted = 1; }

std::string selfPath() {
  char self[4096];
  ssize_t n = ::readlink("/proc/self/exe", self, sizeof(self) - 1);
  return n > 0 ? std::string(self, static_cast<size_t>(n)) : "velmark-game";
}

/// Plays, printing where the game is every ten seconds of play.
bool playWithProgress(RealGame& game, double seconds) {
  for (double mark = 10; !RealGame::interrupted; mark += 10) {
    double until = mark < seconds ? mark : seconds;
    if (!game.play(until)) return false;
    if (until >= seconds) return true;
    std::printf("  %3.0f s of %.0f: score %d : %d, ball at (%.2f, %.2f)\n", until, seconds,
                game.scene.scoreLeft, game.scene.scoreRight, game.scene.ball.getX(),
                game.scene.ball.getY());
    std::fflush(stdout);
  }
  return true;
}

void report(RealGame& game, const Options& o) {
  double from = game.kickOffTime, to = game.record.lastTime;
  std::vector<std::string> ends(7);
  game.team.reap();
  for (int unum = 1; unum <= 6; ++unum) ends[unum] = game.team.endOf(unum);
  GameSummary::print(game.record, from, to, game.scene.scoreLeft, game.scene.scoreRight, ends, std::cout);
  if (SvgPicture::saveTracks(o.svg, GameSummary::tracks(game.record, from, to),
                             GameSummary::ballPath(game.record, from, to))) {
    std::cout << "picture: " << o.svg << "\n";
  }
  if (game.record.saveCsv(o.truth)) std::cout << "ground truth: " << o.truth << "\n";
}

/// The summary of a two-team game; its JSON on standard output with --json
/// (the summary going to standard error then) and into --result.
void reportTwoTeams(RealGame& game, const Options& o, const std::string& playersEnded, const std::string& error) {
  std::ostream& out = o.json ? std::cerr : std::cout;
  GameResult result = TwoTeamReport::report(game, playersEnded, o.svg, o.truth, out);
  result.logs = o.logs;
  result.error = error;
  if (o.json) std::cout << result.toJson() << std::endl;
  if (o.result.empty()) return;
  std::ofstream file(o.result);
  file << result.toJson() << "\n";
  if (!file) std::cerr << "velmark-game: cannot write " << o.result << "\n";
}

/// Resolves --against into the two teams, before any server starts.
bool prepareTwoTeams(Options& o, std::string& error) {
  Opponent::Places places;
  places.source = VELMARK_SOURCE_DIR;
  places.cache = VELMARK_BUILD_DIR "/against";
  places.player = o.game.player;
  places.motions = o.game.motions;
  TeamSetup ours, theirs;
  if (!Opponent::resolve(o.against, places, ours, theirs, error, std::cerr)) return false;
  o.game.twoTeams = true;
  o.game.teamName = ours.name;
  o.game.environment = ours.environment;
  o.game.opponent = theirs;
  o.logs = o.game.logs;
  o.game.opponentLogs = o.logs + "/right";
  o.game.logs = o.logs + "/left";
  if (::mkdir(o.logs.c_str(), 0755) != 0 && errno != EEXIST) {
    error = "cannot create the folder " + o.logs + ": " + std::strerror(errno);
    return false;
  }
  return true;
}

int playBatch(const Options& o) {
  GameBatch batch;
  batch.games = o.games;
  batch.jobs = o.jobs;
  batch.program = selfPath();
  batch.gameArgs = o.passOn;
  batch.logs = o.logs;
  std::ostream& progress = o.json ? std::cerr : std::cout;
  std::vector<GameResult> results = batch.play(progress, o.json ? &std::cout : nullptr);
  BatchSummary::print(results, progress);
  return RealGame::interrupted ? 130 : 0;
}

int playOne(const Options& o) {
  RealGame game(o.game);
  if (o.game.twoTeams) game.server.logPath = o.logs + "/server.log";
  bool ok = game.start() && game.waitForStartPositions();
  if (ok) {
    std::printf("real server on %s (%s, log %s); players through %s; kick-off\n",
                game.server.address.c_str(), o.game.lockStep ? "lock-step" : "real time",
                game.server.logPath.c_str(), game.relayAddress.c_str());
    std::fflush(stdout);
    ok = game.kickOff() && (!o.placeBall || placeBall(game, o.ball)) &&
         playWithProgress(game, o.game.seconds);
  }
  std::string error = game.error;
  std::string playersEnded = game.playersEnded();
  game.stop();
  bool played = game.kickOffTime > 0 || game.record.lastTime > 0;
  if (o.game.twoTeams && (played || !o.result.empty())) {
    reportTwoTeams(game, o, playersEnded, ok ? "" : error);
  } else if (played) {
    report(game, o);
  }
  if (!ok) {
    std::cerr << "velmark-game: " << error << "\n";
    return 1;
  }
  return RealGame::interrupted ? 130 : 0;
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  o.game.player = TeamLauncher::defaultPlayer();
  if (!parse(argc, argv, o)) {
    std::cerr << kUsage;
    return 2;
  }
  if (o.findServer) return findServer();
  std::signal(SIGINT, onInterrupt);
  std::signal(SIGTERM, onInterrupt);

  std::string error;
  if (!o.against.empty() && !prepareTwoTeams(o, error)) {
    std::cerr << "velmark-game: " << error << "\n";
    return 1;
  }
  if (RealServer::find(error).empty()) {
    std::cerr << "velmark-game: " << error << "\n";
    return 1;
  }
  return o.games > 1 || o.jobs > 1 ? playBatch(o) : playOne(o);
}
