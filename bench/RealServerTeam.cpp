// The team's cost on the real server: six players in real time (no lock-step)
// against rcssserver3d on a loopback address of their own, kicked off through
// the monitor port, for a number of seconds; then the CPU seconds (user and
// system) of each player as it was reaped.
//
//   velmark_real_team [--player=PATH] [--motions=DIR] [--logs=DIR] [--seconds=N] [--block=127.0.8.]
//
// Prints the lines "players' CPU seconds: ..." and "players' user and system
// CPU seconds: ..." as velmark-field does. Ends with status 2 and a line
// naming what to install when no real server is found.

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>

#include "field/TeamLauncher.h"
#include "monitor/MonitorClient.h"
#include "monitor/MonitorCommands.h"
#include "monitor/MonitorScene.h"
#include "realserver/RealServer.h"

namespace {

const int kTeamSize = 6;
const int kMonitorPort = 3200;
// Each player registers at its tenth cycle; the kick-off waits for all six.
const double kKickOffSeconds = 3;
const double kPlayersEndSeconds = 10;

// The player built beside this program's folder: build/velmark for build/bench/.
std::string builtPlayer() {
  std::string besideMe = TeamLauncher::defaultPlayer();
  std::string::size_type folder = besideMe.rfind('/', besideMe.rfind('/') - 1);
  return folder == std::string::npos ? "velmark" : besideMe.substr(0, folder) + "/velmark";
}

struct Options {
  std::string player = builtPlayer();
  std::string motions = "motions";
  std::string logs = "logs-real";
  std::string block = "127.0.8.";
  double seconds = 60;
};

bool readOptions(int argc, char** argv, Options& o) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    auto value = [&arg](const char* name, std::string& into) {
      const std::size_t length = std::strlen(name);
      if (arg.compare(0, length, name) != 0) return false;
      into = arg.substr(length);
      return true;
    };
    std::string seconds;
    if (value("--player=", o.player) || value("--motions=", o.motions) ||
        value("--logs=", o.logs) || value("--block=", o.block)) {
      continue;
    }
    if (value("--seconds=", seconds)) {
      o.seconds = std::strtod(seconds.c_str(), nullptr);
      if (o.seconds > 0) continue;
    }
    std::cerr << "usage: velmark_real_team [--player=PATH] [--motions=DIR] [--logs=DIR] "
                 "[--seconds=N] [--block=127.0.8.]" << std::endl;
    return false;
  }
  return true;
}

// Reads the monitor until `seconds` have passed since `start`, kicking off once
// the team had time to register; the play mode last seen.
std::string watch(MonitorClient& monitor, std::chrono::steady_clock::time_point start, double seconds) {
  MonitorScene scene;
  bool kickedOff = false;
  std::string message;
  for (;;) {
    const double elapsed =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (elapsed >= seconds) break;
    if (!kickedOff && elapsed >= kKickOffSeconds) {
      monitor.send(MonitorCommands::kickOff(true));
      kickedOff = true;
    }
    if (!monitor.receive(message, 100)) {
      if (!monitor.isOpen()) break;
      continue;
    }
    scene.read(message);
    if (scene.needsFullScene) monitor.send(MonitorCommands::fullStateRequest());
  }
  return scene.playModeName;
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  if (!readOptions(argc, argv, o)) return 1;
  std::string why;
  if (RealServer::find(why).empty()) {
    std::cout << "no real server: " << why << std::endl;
    return 2;
  }
  RealServer server;
  const std::string address = server.claimAddress(o.block, 1, 254);
  if (address.empty() || !server.start(address, false)) {
    std::cerr << "velmark_real_team: " << server.error << std::endl;
    return 1;
  }
  TeamLauncher team;
  std::string error;
  if (!team.start(o.player, address, kTeamSize, o.motions, o.logs, error)) {
    std::cerr << "velmark_real_team: " << error << std::endl;
    return 1;
  }
  const auto start = std::chrono::steady_clock::now();
  MonitorClient monitor;
  std::string playMode = "(no monitor: " + monitor.error + ")";
  if (monitor.connect(address, kMonitorPort)) playMode = watch(monitor, start, o.seconds);
  // The players end when their server goes: "connection to the server lost".
  server.stop();
  team.stop(kPlayersEndSeconds);
  std::cout << "real server on " << address << " in real time for " << o.seconds
            << " s, play mode at the end: " << playMode << std::endl;
  std::cout << "players' CPU seconds: " << team.cpuTimes() << std::endl;
  std::cout << "players' user and system CPU seconds: " << team.cpuSplit() << std::endl;
  return 0;
}
