#ifndef VELMARK_FIELD_TEAMLAUNCHER_H
#define VELMARK_FIELD_TEAMLAUNCHER_H

#include <sys/types.h>

#include <string>
#include <vector>

/// Starts players against the practice server: uniform numbers 1 to N, each in
/// its own working folder LOGS/player-N holding links to the motion files, its
/// standard output and error in LOGS/player-N.log.
class TeamLauncher {
 public:
  struct Launched {
    int unum;
    pid_t pid;
    int status;  // exit status; -1 while running or when it did not exit normally
    bool ended;
    double cpuSeconds;  // user and system time, once ended
    double userSeconds;
    double systemSeconds;
  };

  ~TeamLauncher();

  /// Starts `count` players of `program` against `host`; false with a message in `error`.
  bool start(const std::string& program, const std::string& host, int count,
             const std::string& motions, const std::string& logs, std::string& error);
  /// Starts one player of `program` with uniform number `unum`, as start() does.
  bool startPlayer(const std::string& program, const std::string& host, int unum,
                   const std::string& motions, const std::string& logs, std::string& error);
  /// Sends SIGINT to every started player that still runs.
  void interrupt();
  /// Notes the players that have ended, without waiting.
  void reap();
  /// Waits up to `seconds` for the players to end, then kills the rest.
  void stop(double seconds);
  /// "exit N" or "killed" for a started player of this number, or "".
  std::string endOf(int unum) const;
  /// "N 0.52, ..." (uniform number and CPU seconds) for the players that have ended.
  std::string cpuTimes() const;
  /// "N 0.20 0.32, ..." (uniform number, user and system CPU seconds) for the
  /// players that have ended.
  std::string cpuSplit() const;

  /// The player program beside the running program, "DIR/velmark".
  static std::string defaultPlayer();

  std::vector<Launched> players;
  /// "NAME=value" entries each player started from now on gets in its
  /// environment, over what it inherits.
  std::vector<std::string> environment;
  std::string warning;  // e.g. no motion files found
};

#endif
