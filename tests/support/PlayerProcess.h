#ifndef VELMARK_TESTS_SUPPORT_PLAYERPROCESS_H
#define VELMARK_TESTS_SUPPORT_PLAYERPROCESS_H

#include <sys/types.h>

#include <string>
#include <vector>

/// Runs a program as a child process with its standard output and error kept
/// in files, so that a test can read them after it has ended.
class PlayerProcess {
 public:
  PlayerProcess(const std::string& program, const std::vector<std::string>& args,
                const std::string& workingDir = ".");
  /// Kills the child if it still runs.
  ~PlayerProcess();
  PlayerProcess(const PlayerProcess&) = delete;
  PlayerProcess& operator=(const PlayerProcess&) = delete;

  void signal(int sig);
  /// The child's process id; -1 once it has been waited for.
  pid_t pid() const { return pid_; }
  /// Waits for the child to end (killing it after `safetySeconds`) and returns
  /// its exit status, or -1 when it did not exit normally.
  int wait(int safetySeconds = 30);

  std::string out() const;
  std::string err() const;

 private:
  pid_t pid_ = -1;
  int pidFd_ = -1;
  std::string dir_;
};

/// How often `part` occurs in `text`, such as a line in a player's output.
size_t occurrences(const std::string& text, const std::string& part);

#endif
