#ifndef VELMARK_REALSERVER_REALSERVER_H
#define VELMARK_REALSERVER_REALSERVER_H

#include <sys/types.h>

#include <string>
#include <vector>

#include "loopback/AddressClaim.h"

/// Finds, starts and stops the real simulation server (rcssserver3d), the one
/// way the project's programs, scripts and tests run it. Each server listens on
/// a loopback address of its own (agents on port 3100, monitors on 3200), which
/// the object holds, so runs never meet each other. Stopping sends SIGINT to
/// the process it started, never to anything else; the destructor stops it.
class RealServer {
 public:
  RealServer() = default;
  ~RealServer();
  RealServer(const RealServer&) = delete;
  RealServer& operator=(const RealServer&) = delete;

  /// The command that runs the server: SIMSPARK_SERVER (a command, split at
  /// blanks, run without a shell) wins; otherwise rcssserver3d-18x12, then
  /// rcssserver3d, on PATH or under /opt/simspark/bin. Empty when none is found,
  /// with `message` naming what to install.
  static std::vector<std::string> find(std::string& message);
  /// find() with another folder in the place of /opt/simspark/bin.
  static std::vector<std::string> findIn(const std::string& installDir, std::string& message);
  /// Picks `prefix` + N (e.g. "127.0.4." + N) for N in [first, last] where
  /// nothing listens on 3100 or 3200 and no other process holds it through
  /// an AddressClaim, and holds it until stop(). "" with `error` when none is free.
  std::string claimAddress(const std::string& prefix, int first, int last);
  /// Starts `command` (find() when empty) with SPARK_BIND_ADDRESS=address and,
  /// for lockStep, SIMSPARK_SYNC=1, its output in `logPath`, and waits up to
  /// `startSeconds` until both ports listen on the address. False with `error`
  /// (and the server stopped) when it cannot be started.
  bool start(const std::string& address, bool lockStep);
  /// SIGINT to the started server, a wait of up to `stopSeconds`, then SIGKILL
  /// to that process; releases the address.
  void stop();
  /// Whether the started server still runs.
  bool running();

  std::vector<std::string> command;
  std::string logPath;  // "" for /tmp/velmark-simspark-ADDRESS.log
  double startSeconds = 30;
  double stopSeconds = 10;

  std::string address;  // the address claimed or started on
  pid_t pid = -1;
  std::string error;

 private:
  bool waitForPorts();
  bool waitForExit(double seconds);

  AddressClaim claim_;
};

#endif
