// velmark-game: team Karvenlo on a real server of its own, with a summary of
// what happened from the monitor's ground truth.
#include <csignal>
#include <cstdio>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <sstream>
#include <string>

#include "field/SvgPicture.h"
#include "field/TeamLauncher.h"
#include "game/GameReplay.h"
#include "game/GameSummary.h"
#include "game/KickOffBall.h"
#include "game/RealGame.h"
#include "monitor/MonitorCommands.h"
#include "realserver/RealServer.h"
#include "viewer/LiveView.h"

namespace {

const char* const kUsage =
    "usage: velmark-game [--seconds=N] [--lock-step] [--unums=1,2,...] [--player=PATH]\n"
    "                    [--motions=DIR] [--logs=DIR] [--svg=PATH] [--truth=PATH]\n"
    "                    [--addresses=127.0.B.] [--ball=X,Y] [--replay=PATH]\n"
    "                    [--view[=PORT]] [--view-address=ADDR]\n"
    "       velmark-game --find-server\n"
    "Starts the real server on a loopback address of its own, the players one at a time,\n"
    "kicks off, plays N seconds of game time (default 90) and prints what happened.\n"
    "The server and the players' relay take free addresses 127.0.B.1 to 254 (default 127.0.3.).\n"
    "--ball=X,Y puts the ball there at the kick-off and starts play-on at once, for a\n"
    "player alone at a ball.\n"
    "--find-server prints the server command it would run, or what to install.\n"
    "--replay=PATH records the game there (default logs/real.replay) and writes the page that\n"
    "plays it beside it (logs/real.html). --view serves the game live to a browser at\n"
    "http://ADDR:PORT/ (default 127.0.0.1:8080; port 0 takes a free one).\n";

struct Options {
  RealGameOptions game;
  std::string svg = "logs/real.svg";
  std::string truth = "logs/real-truth.csv";
  std::string replay = "logs/real.replay";
  bool view = false;
  int viewPort = 8080;
  std::string viewAddress = "127.0.0.1";
  bool findServer = false;
  bool placeBall = false;
  VecPosition ball;
};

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

bool parsePort(const std::string& text, int& port) {
  char* end = nullptr;
  long n = std::strtol(text.c_str(), &end, 10);
  if (text.empty() || *end != '\0' || n < 0 || n > 65535) return false;
  port = static_cast<int>(n);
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
    } else if (value(arg, "--replay", v)) {
      if (v.empty()) return false;
      o.replay = v;
    } else if (arg == "--view") {
      o.view = true;
    } else if (value(arg, "--view", v)) {
      if (!parsePort(v, o.viewPort)) return false;
      o.view = true;
    } else if (value(arg, "--view-address", v)) {
      if (v.empty()) return false;
      o.viewAddress = v;
    } else {
      return false;
    }
  }
  return true;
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

bool startView(LiveView& view, const Options& o, RealGame& game) {
  if (!view.start(o.viewAddress, o.viewPort)) return false;
  game.replay.attach(&view);
  std::printf("live view: %s (open it in a browser)\n", view.url().c_str());
  std::fflush(stdout);
  return true;
}

void onInterrupt(int) { RealGame::interrupted = 1; }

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

void printKickOffBall(const KickOffBall& ball) {
  if (!ball.found) {
    std::printf("kick-off ball: not played to a rest\n");
    return;
  }
  std::printf("kick-off ball: rests at (%.2f, %.2f) %.1f s after the kick-off\n", ball.rest.getX(),
              ball.rest.getY(), ball.seconds);
}

void report(RealGame& game, const Options& o) {
  double from = game.kickOffTime, to = game.record.lastTime;
  std::vector<std::string> ends(7);
  game.team.reap();
  for (int unum = 1; unum <= 6; ++unum) ends[unum] = game.team.endOf(unum);
  GameSummary::print(game.record, from, to, game.scene.scoreLeft, game.scene.scoreRight, ends, std::cout);
  printKickOffBall(KickOffBall::of(game.record, from));
  if (SvgPicture::saveTracks(o.svg, GameSummary::tracks(game.record, from, to),
                             GameSummary::ballPath(game.record, from, to))) {
    std::cout << "picture: " << o.svg << "\n";
  }
  if (game.record.saveCsv(o.truth)) std::cout << "ground truth: " << o.truth << "\n";
  if (game.replay.finish(GameReplay::summary(game.record, from, to))) {
    std::cout << "replay: " << o.replay << "\npage: " << GameRecorder::pagePath(o.replay) << "\n";
  } else {
    std::cerr << "velmark-game: " << game.replay.error << "\n";
  }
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

  LiveView view;  // outlives the game, which streams to it
  RealGame game(o.game);
  if (!game.replay.open(o.replay) || (o.view && !startView(view, o, game))) {
    std::cerr << "velmark-game: " << (game.replay.isOpen() ? view.error : game.replay.error) << "\n";
    return 1;
  }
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
  game.stop();
  if (game.kickOffTime > 0 || game.record.lastTime > 0) report(game, o);
  if (!ok) {
    std::cerr << "velmark-game: " << error << "\n";
    return 1;
  }
  return RealGame::interrupted ? 130 : 0;
}
