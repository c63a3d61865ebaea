/*
 * Runs the simulation server as a child process on a claimed loopback address. start() settles the
 * command, holds the address, checks that both ports are quiet, forks, and lets waitForPorts watch
 * until the server listens or ends. A positive pid means a child that has not been reaped yet;
 * each place that reaps it sets pid back to -1, so no signal goes to a number the system may have
 * given away again. The claim outlasts the child and is given up in stop() or when start() fails
 * after taking it.
 */
#include "realserver/RealServer.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <thread>

namespace {

const int kAgentPort = AddressClaim::kAgentPort;
const int kMonitorPort = AddressClaim::kMonitorPort;
const char* const kServerNames[] = {"rcssserver3d-18x12", "rcssserver3d"};
const char* const kInstallDir = "/opt/simspark/bin";

// stat follows symbolic links, and the regular-file test rules out folders, which often carry the
// execute bit as well.
bool isExecutable(const std::string& path) {
  struct stat s;
  return ::stat(path.c_str(), &s) == 0 && S_ISREG(s.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

// Runs of blanks count as one. Quotes have no meaning here, so a word cannot contain a blank.
std::vector<std::string> splitBlanks(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> words;
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

// The first match in PATH order wins. Empty entries are skipped instead of standing for the
// current folder, and an unset PATH finds nothing.
std::string onPath(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::istringstream dirs(path ? path : "");
  for (std::string dir; std::getline(dirs, dir, ':');) {
    if (!dir.empty() && isExecutable(dir + "/" + name)) return dir + "/" + name;
  }
  return "";
}

std::string installAdvice() {
  std::string script = VELMARK_SHARED_SIMSPARK "/install.sh";
  // Being readable is enough for the script, because the advice runs it through bash.
  if (isExecutable(script) || std::ifstream(script).good()) return "install it with: bash " + script;
  return "install the Debian packages rcssserver3d and simspark, or set SIMSPARK_SERVER";
}

/// The last lines of the server's log, for an error message.
std::string tail(const std::string& path) {
  std::ifstream in(path);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) {
    // These lines are dropped before counting, so they do not push useful ones out of the five
    // that are kept.
    if (line.find("OpenGLServer") != std::string::npos) continue;
    lines.push_back(line);
    if (lines.size() > 5) lines.erase(lines.begin());
  }
  std::string text;
  for (const std::string& line : lines) text += "\n  " + line;
  return text;
}

void pause(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

}  // namespace

RealServer::~RealServer() { stop(); }

std::vector<std::string> RealServer::find(std::string& message) {
  return findIn(kInstallDir, message);
}

std::vector<std::string> RealServer::findIn(const std::string& installDir, std::string& message) {
  message.clear();
  const char* chosen = std::getenv("SIMSPARK_SERVER");
  if (chosen && *chosen) {
    std::vector<std::string> words = splitBlanks(chosen);
    // The chosen command is not checked for existence; a wrong one shows up when execvp fails. A
    // value of blanks alone falls through to the search.
    if (!words.empty()) return words;
  }
  // The name matters more than the place: the 18x12 server in installDir is taken before a plain
  // rcssserver3d on PATH.
  for (const char* name : kServerNames) {
    std::string found = onPath(name);
    if (found.empty() && isExecutable(installDir + "/" + name)) found = installDir + "/" + name;
    if (!found.empty()) return {found};
  }
  message = "no real simulation server (rcssserver3d) found; " + installAdvice();
  return {};
}

std::string RealServer::claimAddress(const std::string& prefix, int first, int last) {
  if (claim_.claimFree(prefix, first, last)) {
    address = claim_.address;
    return address;
  }
  error = "no free address " + prefix + std::to_string(first) + " to " + prefix + std::to_string(last);
  return "";
}

bool RealServer::start(const std::string& where, bool lockStep) {
  error.clear();
  if (pid > 0) {
    error = "the server already runs on " + address;
    return false;
  }
  // The command found is kept, so later starts of this object do not search again.
  if (command.empty()) command = find(error);
  if (command.empty()) return false;
  // An address held since claimAddress is not claimed a second time.
  if (claim_.address != where) {
    if (!claim_.hold(where)) {
      error = "the address " + where + " is held by another run";
      return false;
    }
    address = where;
  }
  // The claim only keeps out programs that use AddressClaim, so a listener started some other way
  // has to be looked for.
  if (AddressClaim::listening(where, kAgentPort) || AddressClaim::listening(where, kMonitorPort)) {
    error = "something already listens on " + where + ":3100 or :3200";
    claim_.release();
    return false;
  }
  if (logPath.empty()) logPath = "/tmp/velmark-simspark-" + where + ".log";

  // Taken before the fork so that the child can tell whether its parent is still the same process.
  pid_t parent = ::getpid();
  pid = ::fork();
  if (pid < 0) {
    error = std::string("cannot start the server: ") + std::strerror(errno);
    claim_.release();
    return false;
  }
  if (pid == 0) {
    // The server ends with the program that started it, however that ends, and
    // only then: a Ctrl-C on the terminal is the starting program's to handle.
    ::prctl(PR_SET_PDEATHSIG, SIGINT);
    ::setpgid(0, 0);
    // The death signal covers only a parent that ends after prctl. If it ended before that, the
    // child already has another parent and must leave by itself.
    if (::getppid() != parent) _exit(127);
    // Truncating keeps the output of earlier runs out of the log that tail() quotes.
    int log = ::open(logPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    int null = ::open("/dev/null", O_RDONLY);
    if (log < 0 || null < 0) _exit(127);
    ::dup2(null, STDIN_FILENO);
    ::dup2(log, STDOUT_FILENO);
    ::dup2(log, STDERR_FILENO);
    ::setenv("SPARK_BIND_ADDRESS", where.c_str(), 1);
    if (lockStep) {
      ::setenv("SIMSPARK_SYNC", "1", 1);
    } else {
      ::unsetenv("SIMSPARK_SYNC");
    }
    // execvp needs a null-terminated array of writable strings. The command is not empty at this
    // point, so argv[0] exists.
    std::vector<char*> argv;
    for (std::string& word : command) argv.push_back(word.data());
    argv.push_back(nullptr);
    ::execvp(argv[0], argv.data());
    // Reached only when execvp fails. Standard error is the log by now, so the parent finds this
    // text through tail() once it sees the child end.
    std::string why = "cannot run " + command[0] + ": " + std::strerror(errno) + "\n";
    (void)!::write(STDERR_FILENO, why.data(), why.size());
    // _exit leaves out the exit handlers and buffered output copied from the parent.
    _exit(127);
  }
  if (waitForPorts()) return true;
  std::string why = error;
  stop();
  error = why;
  return false;
}

bool RealServer::waitForPorts() {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(startSeconds);
  while (std::chrono::steady_clock::now() < deadline) {
    int status = 0;
    // Looking for an early end first reports a crash at once, with the log, instead of after the
    // full wait. This call also reaps the child.
    if (::waitpid(pid, &status, WNOHANG) == pid) {
      pid = -1;
      error = "the server ended at once (see " + logPath + "):" + tail(logPath);
      return false;
    }
    if (AddressClaim::listening(address, kAgentPort) && AddressClaim::listening(address, kMonitorPort)) return true;
    pause(50);
  }
  error = "the server did not listen on " + address + ":3100 and :3200 within " +
          std::to_string(static_cast<int>(startSeconds)) + " s (see " + logPath + ")";
  return false;
}

// True means the child has ended and been reaped, so the caller must not wait for it again; false
// leaves it to the caller.
bool RealServer::waitForExit(double seconds) {
  // A pidfd becomes readable when the process ends, so poll wakes at that moment. Where the call
  // is unavailable, the loop below asks every 20 ms.
  int fd = static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
  if (fd >= 0) {
    pollfd p = {fd, POLLIN, 0};
    ::poll(&p, 1, static_cast<int>(seconds * 1000));
    ::close(fd);
    return ::waitpid(pid, nullptr, WNOHANG) == pid;
  }
  auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (std::chrono::steady_clock::now() < deadline) {
    if (::waitpid(pid, nullptr, WNOHANG) == pid) return true;
    pause(20);
  }
  return false;
}

// With no child running it just gives up the claim, so it can be called repeatedly and after a
// failed start.
void RealServer::stop() {
  if (pid > 0) {
    ::kill(pid, SIGINT);
    if (!waitForExit(stopSeconds)) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, nullptr, 0);
    }
    pid = -1;
  }
  // Released last, so that nobody is handed the address while the old server may still listen
  // there.
  claim_.release();
}

// Noticing the end also reaps the child and resets pid, after which start() may be called again.
// The address stays claimed until stop().
bool RealServer::running() {
  if (pid <= 0) return false;
  int status = 0;
  if (::waitpid(pid, &status, WNOHANG) != pid) return true;
  pid = -1;
  return false;
}
