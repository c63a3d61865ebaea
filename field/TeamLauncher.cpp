/*
 * Runs player programs as child processes and keeps one entry for each in players. startPlayer()
 * prepares a folder, motion links and a log, then forks and executes the program. reap() collects
 * children that have ended, and interrupt() and stop() build on it; the reports read only what has
 * been collected, so call reap() or stop() before them. For an orderly end, call interrupt() first
 * and then stop(), which by itself sends no signal until its time is up.
 */
#include "field/TeamLauncher.h"

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace {

double seconds(const timeval& t) {
  return static_cast<double>(t.tv_sec) + 1e-6 * static_cast<double>(t.tv_usec);
}

void takeUsage(TeamLauncher::Launched& p, const rusage& usage) {
  p.userSeconds = seconds(usage.ru_utime);
  p.systemSeconds = seconds(usage.ru_stime);
  p.cpuSeconds = p.userSeconds + p.systemSeconds;
}

bool makeFolder(const std::string& path, std::string& error) {
  // A folder that is already there counts as success, so the same log folder can serve several
  // runs.
  if (::mkdir(path.c_str(), 0755) == 0 || errno == EEXIST) return true;
  error = "cannot create the folder " + path + ": " + std::strerror(errno);
  return false;
}

// Gives an empty string when the path does not exist or cannot be resolved.
std::string absolute(const std::string& path) {
  char resolved[PATH_MAX];
  if (::realpath(path.c_str(), resolved) == nullptr) return "";
  return resolved;
}

// Links every regular file of `motions` into `folder`; returns how many.
int linkMotionFiles(const std::string& motions, const std::string& folder) {
  DIR* dir = ::opendir(motions.c_str());
  if (dir == nullptr) return 0;
  int count = 0;
  while (dirent* entry = ::readdir(dir)) {
    std::string source = motions + "/" + entry->d_name;
    struct stat info;
    // stat follows links, so a link to a regular file is taken too, while "." and ".." and other
    // folders are passed over.
    if (::stat(source.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) continue;
    // symlink fails when the name is taken, so a link left by an earlier start is removed first.
    std::string target = folder + "/" + entry->d_name;
    ::unlink(target.c_str());
    if (::symlink(source.c_str(), target.c_str()) == 0) ++count;
  }
  ::closedir(dir);
  return count;
}

/// This process's environment with `overrides` ("NAME=value") in place of the
/// entries of the same names.
std::vector<std::string> environmentWith(const std::vector<std::string>& overrides) {
  std::vector<std::string> entries;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    std::string text = *entry;
    // The name keeps its "=" so that only whole names match: an override of "TEAM=" does not
    // remove an inherited "TEAMS=".
    std::string name = text.substr(0, text.find('=') + 1);
    bool replaced = false;
    for (const std::string& o : overrides) replaced = replaced || o.compare(0, name.size(), name) == 0;
    if (!replaced) entries.push_back(text);
  }
  entries.insert(entries.end(), overrides.begin(), overrides.end());
  return entries;
}

}  // namespace

// Gives the players five seconds to end by themselves and then kills them, so destruction can
// block for that long.
TeamLauncher::~TeamLauncher() { stop(5); }

std::string TeamLauncher::defaultPlayer() {
  char self[PATH_MAX];
  // readlink writes no terminating zero, so the string is built from the returned length.
  ssize_t n = ::readlink("/proc/self/exe", self, sizeof(self) - 1);
  if (n <= 0) return "velmark";
  std::string path(self, static_cast<size_t>(n));
  return path.substr(0, path.rfind('/') + 1) + "velmark";
}

// Stops at the first failure. Players started before it keep running and stay in the list, for the
// caller or the destructor to end.
bool TeamLauncher::start(const std::string& program, const std::string& host, int count,
                         const std::string& motions, const std::string& logs,
                         std::string& error) {
  for (int unum = 1; unum <= count; ++unum) {
    if (!startPlayer(program, host, unum, motions, logs, error)) return false;
  }
  return true;
}

bool TeamLauncher::startPlayer(const std::string& program, const std::string& host, int unum,
                               const std::string& motions, const std::string& logs,
                               std::string& error) {
  if (::access(program.c_str(), X_OK) != 0) {
    error = "cannot run the player program " + program;
    return false;
  }
  if (!makeFolder(logs, error)) return false;
  // Both paths are made absolute because the child changes its folder before it executes the
  // program, and because a relative link target would be looked up from the player's folder.
  std::string motionDir = absolute(motions);
  std::string programPath = absolute(program);
  std::string folder = logs + "/player-" + std::to_string(unum);
  if (!makeFolder(folder, error)) return false;
  // Missing motion files do not stop the start, and only the first such warning is kept.
  if ((motionDir.empty() || linkMotionFiles(motionDir, folder) == 0) && warning.empty()) {
    warning = "no motion files found in " + motions + "; the players start without them";
  }
  std::string log = folder + ".log";
  // The log starts empty at each start. O_CLOEXEC closes this descriptor when the program is
  // executed, while the copies made by dup2 stay open as its output.
  int logFd = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (logFd < 0) {
    error = "cannot write " + log + ": " + std::strerror(errno);
    return false;
  }
  std::string hostArg = "--host=" + host;
  std::string unumArg = "--unum=" + std::to_string(unum);
  std::vector<std::string> entries = environmentWith(environment);
  // The pointers lead into the strings of entries, which must stay unchanged until execve has used
  // them; the null pointer marks the end of the list.
  std::vector<char*> envp;
  for (std::string& e : entries) envp.push_back(&e[0]);
  envp.push_back(nullptr);
  pid_t pid = ::fork();
  if (pid == 0) {
    ::dup2(logFd, STDOUT_FILENO);
    ::dup2(logFd, STDERR_FILENO);
    if (::chdir(folder.c_str()) == 0) {
      char* argv[] = {&programPath[0], &hostArg[0], &unumArg[0], nullptr};
      ::execve(programPath.c_str(), argv, envp.data());
    }
    // Reached only when chdir or execve failed. _Exit skips destructors and stdio buffers, which
    // belong to the parent, and the parent later sees the player as "exit 127".
    std::_Exit(127);
  }
  ::close(logFd);
  if (pid < 0) {
    error = std::string("cannot start a player: ") + std::strerror(errno);
    return false;
  }
  players.push_back({unum, pid, -1, false, 0, 0, 0});
  return true;
}

void TeamLauncher::reap() {
  for (Launched& p : players) {
    if (p.ended) continue;
    int status = 0;
    struct rusage usage = {};
    // With WNOHANG wait4 returns 0 at once for a child that still runs, so its entry stays as it
    // is. A collected child is marked ended and never waited for again.
    if (::wait4(p.pid, &status, WNOHANG, &usage) == p.pid) {
      p.ended = true;
      p.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
      takeUsage(p, usage);
    }
  }
}

void TeamLauncher::interrupt() {
  // Collected process numbers can be reused by the system, so the entries are brought up to date
  // and ended ones get no signal.
  reap();
  for (const Launched& p : players) {
    if (!p.ended) ::kill(p.pid, SIGINT);
  }
}

void TeamLauncher::stop(double seconds) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  for (;;) {
    reap();
    bool running = false;
    for (const Launched& p : players) running = running || !p.ended;
    if (!running) return;
    if (std::chrono::steady_clock::now() > deadline) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  // These players outlasted the deadline. After SIGKILL the wait may block, as the end is certain
  // to come; status stays -1, which endOf() reports as "killed".
  for (Launched& p : players) {
    if (p.ended) continue;
    ::kill(p.pid, SIGKILL);
    struct rusage usage = {};
    ::wait4(p.pid, nullptr, 0, &usage);
    p.ended = true;
    takeUsage(p, usage);
  }
}

// When a number was started more than once, the first entry that has ended answers.
std::string TeamLauncher::endOf(int unum) const {
  for (const Launched& p : players) {
    if (p.unum != unum || !p.ended) continue;
    return p.status >= 0 ? "exit " + std::to_string(p.status) : "killed";
  }
  return "";
}

std::string TeamLauncher::cpuTimes() const {
  std::string list;
  for (const Launched& p : players) {
    if (!p.ended) continue;
    char entry[48];
    std::snprintf(entry, sizeof(entry), "%s%d %.2f", list.empty() ? "" : ", ", p.unum,
                  p.cpuSeconds);
    list += entry;
  }
  return list;
}

std::string TeamLauncher::cpuSplit() const {
  std::string list;
  for (const Launched& p : players) {
    if (!p.ended) continue;
    char entry[64];
    std::snprintf(entry, sizeof(entry), "%s%d %.2f %.2f", list.empty() ? "" : ", ", p.unum,
                  p.userSeconds, p.systemSeconds);
    list += entry;
  }
  return list;
}
