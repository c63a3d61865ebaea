/*
 * Runs games as child processes and gathers their results from files. play() is a polling loop: it
 * starts a game when a slot is free and the stagger has passed, reaps those that ended, and shows
 * progress. The game's number ties the steps together, since launch(), collect() and showRunning()
 * all derive the same folder from it. A child's output goes to summary.txt there and its result to
 * result.json. An interrupt is forwarded to the children, and the loop then runs on until each has
 * been reaped.
 */
#include "game/GameBatch.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include "game/BatchSummary.h"
#include "game/RealGame.h"

namespace {

const int kPollMs = 100;

}  // namespace

std::string GameBatch::folderOf(int game) const { return logs + "/game-" + std::to_string(game); }

bool GameBatch::launch(int game, Running& running, std::string& error) {
  std::string folder = folderOf(game);
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  // A result left by an earlier batch in this folder would otherwise be taken for this game's if
  // the game ends without writing one.
  std::filesystem::remove(folder + "/result.json", ec);
  std::vector<std::string> args = {program};
  args.insert(args.end(), gameArgs.begin(), gameArgs.end());
  // Odd games kick off for the first side, even ones for the other: with leftKicksOffFirst true,
  // game 1 is left and game 2 right; with false, the reverse.
  bool left = (game % 2 == 1) == leftKicksOffFirst;
  args.push_back(left ? "--kick-off=left" : "--kick-off=right");
  args.push_back("--logs=" + folder);
  args.push_back("--svg=" + folder + "/picture.svg");
  args.push_back("--truth=" + folder + "/truth.csv");
  args.push_back("--replay=" + folder + "/game.replay");
  args.push_back("--result=" + folder + "/result.json");
  std::vector<char*> argv;
  // The pointers lead into the strings of `args`, so `args` must not change from here to the
  // execv.
  for (std::string& a : args) argv.push_back(&a[0]);
  argv.push_back(nullptr);
  std::string summary = folder + "/summary.txt";
  // O_CLOEXEC closes this descriptor at the exec, but the copies made by dup2 do not inherit the
  // flag, so the game keeps its output streams.
  int out = ::open(summary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (out < 0) {
    error = "cannot write " + summary;
    return false;
  }
  // Read before the fork so that the child can compare. If the batch died before prctl took
  // effect, no signal would come; the child then sees another parent and exits.
  pid_t parent = ::getpid();
  pid_t pid = ::fork();
  if (pid == 0) {
    // A game ends with the batch, however that ends.
    ::prctl(PR_SET_PDEATHSIG, SIGINT);
    if (::getppid() != parent) _exit(127);
    ::dup2(out, STDOUT_FILENO);
    ::dup2(out, STDERR_FILENO);
    ::execv(argv[0], argv.data());
    // _exit skips the exit handlers and stream buffers copied from the parent. The batch sees
    // status 127 when the exec failed.
    _exit(127);
  }
  ::close(out);
  if (pid < 0) {
    error = "cannot start a game";
    return false;
  }
  running = {game, pid};
  return true;
}

// The result file decides, not the exit status: a game with a readable result is taken as it
// stands. `status` only words the error, with -1 for a child that did not exit by itself.
GameResult GameBatch::collect(int game, int status) {
  std::string folder = folderOf(game);
  std::ifstream in(folder + "/result.json");
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  GameResult result;
  std::string why;
  if (text.empty() || !GameResult::fromJson(text, result, why)) {
    // Reset, because a failed parse may have filled in some fields.
    result = GameResult();
    result.logs = folder;
    result.error = "the game ended (" + (status >= 0 ? "status " + std::to_string(status) : std::string("killed")) +
                   ") without a result; see " + folder + "/summary.txt";
  }
  // The child is not told its place in the batch, so the number is set here.
  result.game = game;
  return result;
}

// Reads each summary from the start and keeps the last line holding " s of "; a game that has
// printed none yet is left out.
void GameBatch::showRunning(const std::vector<Running>& running, std::ostream& progress) const {
  for (const Running& r : running) {
    std::ifstream in(folderOf(r.game) + "/summary.txt");
    std::string line, last;
    while (std::getline(in, line)) {
      if (line.find(" s of ") != std::string::npos) last = line;
    }
    if (!last.empty()) progress << "  game " << r.game << ":" << last << "\n";
  }
  progress << std::flush;
}

std::vector<GameResult> GameBatch::play(std::ostream& progress, std::ostream* json) {
  std::vector<GameResult> results, sofar;
  std::vector<Running> running;
  int next = 1;
  bool signalled = false;
  // Set an hour back so that the first game need not wait for the stagger.
  auto lastStart = std::chrono::steady_clock::now() - std::chrono::hours(1);
  auto lastShown = std::chrono::steady_clock::now();
  const auto stagger = std::chrono::duration<double>(staggerSeconds);
  while (running.size() > 0 || (next <= games && !RealGame::interrupted)) {
    // Sends the signal once per batch. A game launched just as the interrupt comes is in `running`
    // by the next pass and gets it then.
    if (RealGame::interrupted && !signalled) {
      for (const Running& r : running) ::kill(r.pid, SIGINT);
      signalled = true;
    }
    auto now = std::chrono::steady_clock::now();
    if (!RealGame::interrupted && next <= games && static_cast<int>(running.size()) < jobs &&
        now - lastStart >= stagger) {
      Running r{};
      std::string error;
      if (launch(next, r, error)) {
        running.push_back(r);
        progress << "game " << next << " of " << games << " started in " << folderOf(next) << std::endl;
      } else {
        GameResult failed;
        failed.game = next;
        failed.error = error;
        results.push_back(failed);
      }
      lastStart = now;
      ++next;
      // Looks at once for another game to start, without the pause below: with no stagger, all
      // free slots fill back to back.
      continue;
    }
    // `i` moves on only past a game that is still running; after an erase the next one already
    // stands at `i`.
    for (size_t i = 0; i < running.size();) {
      int status = 0;
      if (::waitpid(running[i].pid, &status, WNOHANG) != running[i].pid) {
        ++i;
        continue;
      }
      GameResult result = collect(running[i].game, WIFEXITED(status) ? WEXITSTATUS(status) : -1);
      results.push_back(result);
      sofar.push_back(result);
      BatchSummary::printProgress(result, games, sofar, progress);
      if (json != nullptr) *json << result.toJson() << std::endl;
      running.erase(running.begin() + static_cast<long>(i));
    }
    if (showEverySeconds > 0 && now - lastShown >= std::chrono::duration<double>(showEverySeconds)) {
      showRunning(running, progress);
      lastShown = now;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(kPollMs));
  }
  // Games end in any order, and launch failures are recorded in between.
  std::sort(results.begin(), results.end(), [](const GameResult& a, const GameResult& b) { return a.game < b.game; });
  return results;
}
