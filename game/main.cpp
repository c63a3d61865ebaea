// velmark-game: team Karvenlo on a real server of its own, alone or against
// another build, one game or a batch, with a summary of what happened from
// the monitor's ground truth.
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

#include "field/SvgPicture.h"
#include "field/TeamLauncher.h"
#include "game/BatchSummary.h"
#include "game/GameBatch.h"
#include "game/GameOptions.h"
#include "game/GameReplay.h"
#include "game/GameSummary.h"
#include "game/KickOffBall.h"
#include "game/Opponent.h"
#include "game/RealGame.h"
#include "game/TwoTeamReport.h"
#include "monitor/MonitorCommands.h"
#include "realserver/RealServer.h"
#include "viewer/LiveView.h"

namespace {

// Prints the server's command on one line, its words separated by spaces. When none is found the
// message goes to standard error and the exit code is 1.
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
  // The centre is placed one radius above the ground, so the ball touches it, and the zero second
  // vector leaves it at rest. The placement is sent only if the play mode went out.
  if (game.monitor.send(MonitorCommands::playMode("PlayOn")) &&
      game.monitor.send(MonitorCommands::ballPlacement(VecPosition(ball.getX(), ball.getY(), kBallRadius),
                                                       VecPosition(0, 0, 0)))) {
    return true;
  }
  game.error = "the monitor link failed placing the ball";
  return false;
}

bool startView(LiveView& view, const GameOptions& o, RealGame& game) {
  if (!view.start(o.viewAddress, o.viewPort)) return false;
  // Attached only once the view has started, so the recorder never streams to a view that failed
  // to start.
  game.replay.attach(&view);
  std::printf("live view: %s (open it in a browser)\n", view.url().c_str());
  // Flushed so that the address shows at once even when standard output is a pipe or a file.
  std::fflush(stdout);
  return true;
}

/// Closes the replay with the summary of our team's figures between `from` and `to`.
void finishReplay(RealGame& game, const GameOptions& o, double from, double to, std::ostream& out) {
  if (game.replay.finish(GameReplay::summary(game.record, from, to))) {
    out << "replay: " << o.replay << "\npage: " << GameRecorder::pagePath(o.replay) << "\n";
  } else {
    std::cerr << "velmark-game: " << game.replay.error << "\n";
  }
}

// A signal handler may do little more than set such a flag; playWithProgress() and the code after
// it test the flag and end the game in the normal order.
void onInterrupt(int) { RealGame::interrupted = 1; }

std::string selfPath() {
  char self[4096];
  ssize_t n = ::readlink("/proc/self/exe", self, sizeof(self) - 1);
  // readlink() adds no terminating zero, so the string is built from the returned length. If the
  // link can't be read, the bare program name stands in.
  return n > 0 ? std::string(self, static_cast<size_t>(n)) : "velmark-game";
}

/// Plays, printing where the game is every ten seconds of play to `out`.
bool playWithProgress(RealGame& game, double seconds, std::FILE* out) {
  for (double mark = 10; !RealGame::interrupted; mark += 10) {
    // play() takes the time since the kick-off, not a duration, so the marks are cumulative. With
    // 25 seconds it plays until 10, 20 and 25 and prints after the first two; the last stretch
    // returns without a line.
    double until = mark < seconds ? mark : seconds;
    if (!game.play(until)) return false;
    if (until >= seconds) return true;
    std::fprintf(out, "  %3.0f s of %.0f: score %d : %d, ball at (%.2f, %.2f)\n", until, seconds,
                 game.scene.scoreLeft, game.scene.scoreRight, game.scene.ball.getX(),
                 game.scene.ball.getY());
    std::fflush(out);
  }
  // Reached only by an interrupt, which counts as success here; the callers look at the flag
  // themselves.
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

// Needs game.stop() to have run: endOfPlay is -1 before that and would give an empty span.
void report(RealGame& game, const GameOptions& o) {
  double from = game.kickOffTime, to = game.endOfPlay;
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
  finishReplay(game, o, from, to, std::cout);
}

/// The game's JSON on standard output with --json and into --result.
void writeResult(const GameResult& result, const GameOptions& o) {
  if (o.json) std::cout << result.toJson() << std::endl;
  if (o.result.empty()) return;
  std::ofstream file(o.result);
  file << result.toJson() << "\n";
  // A file that could not be opened leaves the stream in a failed state, so one test after the
  // write covers that too.
  if (!file) std::cerr << "velmark-game: cannot write " << o.result << "\n";
}

/// The summary of a two-team game (on standard error with --json) and its result.
void reportTwoTeams(RealGame& game, const GameOptions& o, bool played, const std::string& playersEnded,
                    const std::string& error) {
  // A game that never got under way keeps this empty result, yet it is still written, with its
  // logs and its error.
  GameResult result;
  std::ostream& out = o.json ? std::cerr : std::cout;
  if (played) {
    result = TwoTeamReport::report(game, playersEnded, o.svg, o.truth, out);
    finishReplay(game, o, game.kickOffTime, game.endOfPlay, out);
  }
  result.logs = o.logs;
  result.serverLog = game.server.logPath;
  result.error = error;
  // An interrupt becomes the error only when there is no other. The seconds are cut to whole ones:
  // 42.7 gives "interrupted after 42 s of play".
  if (error.empty() && RealGame::interrupted) {
    result.error = "interrupted after " + std::to_string(static_cast<int>(result.seconds)) + " s of play";
  }
  writeResult(result, o);
}

/// Resolves --against into the two teams, before any server starts.
bool prepareTwoTeams(GameOptions& o, std::string& error) {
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
  // The common folder is saved before o.game.logs is overwritten. With "logs" our players write to
  // "logs/left", the others to "logs/right", and o.logs stays "logs".
  o.logs = o.game.logs;
  o.game.opponentLogs = o.logs + "/right";
  o.game.logs = o.logs + "/left";
  // mkdir() makes only the last level of the path, and a folder left from an earlier game is
  // accepted.
  if (::mkdir(o.logs.c_str(), 0755) != 0 && errno != EEXIST) {
    error = "cannot create the folder " + o.logs + ": " + std::strerror(errno);
    return false;
  }
  return true;
}

int playBatch(const GameOptions& o) {
  GameBatch batch;
  batch.games = o.games;
  batch.jobs = o.jobs;
  batch.program = selfPath();
  // Every game meets the same team, though the branch gains commits meanwhile.
  for (const std::string& arg : o.passOn) {
    // The 10 characters are the length of "--against="; only that argument is replaced, the rest
    // are passed on as they were given.
    bool against = arg.compare(0, 10, "--against=") == 0;
    batch.gameArgs.push_back(against ? "--against=" + o.game.opponent.against : arg);
  }
  batch.logs = o.logs;
  batch.leftKicksOffFirst = o.game.leftKicksOff;
  // On a terminal, where the running games are, now and then.
  if (::isatty(o.json ? STDERR_FILENO : STDOUT_FILENO)) batch.showEverySeconds = 15;
  std::ostream& progress = o.json ? std::cerr : std::cout;
  // With --json the results go to standard output and the progress to standard error, so the
  // output stays pure JSON.
  std::vector<GameResult> results = batch.play(progress, o.json ? &std::cout : nullptr);
  // The games were given the fixed --against value, so the description resolved from the user's
  // own choice is put back before the summary.
  for (GameResult& r : results) r.right.what = o.game.opponent.what;
  BatchSummary::print(results, progress);
  // 130 is the shell's convention for a program ended by SIGINT: 128 plus signal number 2.
  return RealGame::interrupted ? 130 : 0;
}

int playOne(const GameOptions& o) {
  LiveView view;  // outlives the game, which streams to it
  RealGame game(o.game);
  // o.game.logs is the left team's folder by now, so the server's log goes to the folder above,
  // shared by both teams.
  if (o.game.twoTeams) game.server.logPath = o.logs + "/server.log";
  // The replay opens first because startView() attaches the view to it. Below, isOpen() therefore
  // tells which of the two failed and whose error to print.
  if (!game.replay.open(o.replay) || (o.view && !startView(view, o, game))) {
    std::cerr << "velmark-game: " << (game.replay.isOpen() ? view.error : game.replay.error) << "\n";
    return 1;
  }
  std::FILE* progress = o.json ? stderr : stdout;
  bool ok = game.start() && game.waitForStartPositions();
  if (ok) {
    std::fprintf(progress, "real server on %s (%s, log %s); players through %s; kick-off\n",
                 game.server.address.c_str(), o.game.lockStep ? "lock-step" : "real time",
                 game.server.logPath.c_str(), game.relayAddress.c_str());
    std::fflush(progress);
    // The ball is placed after the kick-off, once the game clock runs, and a failure at any step
    // skips the rest.
    ok = game.kickOff() && (!o.placeBall || placeBall(game, o.ball)) &&
         playWithProgress(game, o.game.seconds, progress);
  }
  std::string error = game.error;
  // Read before stop(), which ends every player itself; afterwards, those that ended during the
  // game could not be told apart.
  std::string playersEnded = game.playersEnded();
  game.stop();
  // True once there was a kick-off or any recorded time, so a game that failed midway still gets
  // its summary.
  bool played = game.kickOffTime > 0 || game.record.lastTime > 0;
  if (o.game.twoTeams) {
    reportTwoTeams(game, o, played, playersEnded, ok ? "" : error);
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
  GameOptions o;
  // Set before parsing, so that an option can still replace the default player.
  o.game.player = TeamLauncher::defaultPlayer();
  if (!GameOptions::parse(argc, argv, o)) {
    std::cerr << GameOptions::kUsage;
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
  // Looked up once before any game, so that a missing server gives one message here instead of a
  // failure in each game of a batch.
  if (RealServer::find(error).empty()) {
    std::cerr << "velmark-game: " << error << "\n";
    return 1;
  }
  // More than one job selects the batch even for a single game.
  return o.games > 1 || o.jobs > 1 ? playBatch(o) : playOne(o);
}
