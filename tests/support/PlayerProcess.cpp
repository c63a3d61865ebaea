/*
 * Forks a child whose output goes to two files in a fresh temporary folder, and watches it through
 * a pidfd. The folder lasts as long as the object, so out() and err() must be read before
 * destruction. Waiting clears the process id, after which signal() and the destructor send
 * nothing.
 */
#include "tests/support/PlayerProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>

#include "tests/support/TextFile.h"

PlayerProcess::PlayerProcess(const std::string& program, const std::vector<std::string>& args,
                             const std::string& workingDir) {
  char dirTemplate[] = "/tmp/velmark-player-XXXXXX";
  dir_ = mkdtemp(dirTemplate);
  std::string outPath = dir_ + "/stdout";
  std::string errPath = dir_ + "/stderr";

  pid_ = fork();
  if (pid_ == 0) {
    int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dup2(out, STDOUT_FILENO);
    dup2(err, STDERR_FILENO);
    // The folder changes before execv, so a relative program path is resolved from workingDir.
    if (chdir(workingDir.c_str()) != 0) _exit(127);
    // The player walks with the action files, as these tests expect, unless
    // a test asks for the walk engine.
    setenv("VELMARK_WALK", "files", 0);
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    execv(program.c_str(), argv.data());
    // _exit skips the exit handlers and stdio buffers copied from the parent; wait() then returns
    // 127.
    _exit(127);
  }
  // A pidfd turns readable when the child ends, which lets wait() use poll with a time limit that
  // waitpid lacks.
  pidFd_ = static_cast<int>(syscall(SYS_pidfd_open, pid_, 0));
}

PlayerProcess::~PlayerProcess() {
  if (pid_ > 0) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  if (pidFd_ >= 0) close(pidFd_);
  std::error_code ignored;
  std::filesystem::remove_all(dir_, ignored);
}

void PlayerProcess::signal(int sig) {
  if (pid_ > 0) kill(pid_, sig);
}

int PlayerProcess::wait(int safetySeconds) {
  if (pid_ <= 0) return -1;
  if (pidFd_ >= 0) {
    pollfd p = {pidFd_, POLLIN, 0};
    if (poll(&p, 1, safetySeconds * 1000) != 1) kill(pid_, SIGKILL);
  }
  int status = 0;
  waitpid(pid_, &status, 0);
  // The system may reuse a reaped id, so it must not be signalled again.
  pid_ = -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string PlayerProcess::out() const { return readFile(dir_ + "/stdout"); }

std::string PlayerProcess::err() const { return readFile(dir_ + "/stderr"); }

// The search resumes one character after each hit, so overlaps count: "aa" occurs three times in
// "aaaa".
size_t occurrences(const std::string& text, const std::string& part) {
  size_t n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}
