// velmark-field: the practice server.
#include <csignal>
#include <cstdlib>
#include <iostream>

#include "field/FieldOptions.h"
#include "field/FieldServer.h"
#include "field/TeamLauncher.h"
#include "loopback/AddressClaim.h"

namespace {

// A signal handler gets no argument of ours, so it reaches the server through this pointer. It is
// null until main has built the server.
FieldServer* g_server = nullptr;

// Only passes the request on; the shutdown steps stay in main, after run().
void onSignal(int) {
  if (g_server != nullptr) g_server->requestStop();
}

const double kPlayersEndSeconds = 10;

}  // namespace

int main(int argc, char** argv) {
  FieldOptions options;
  std::string error;
  // Exit status 2 means bad options, 1 a failure to start.
  if (!readFieldOptions(argc, argv, options, error)) {
    std::cerr << "velmark-field: " << error << "\n\n" << kFieldUsage;
    return 2;
  }
  if (options.help) {
    std::cout << kFieldUsage;
    return 0;
  }
  // The launched team's size overrides the player count, so the server is set up for as many
  // players as are started.
  if (options.team > 0) options.players = options.team;
  AddressClaim address;
  if (!options.block.empty()) {
    if (!address.claimFree(options.block + ".", 1, 254)) {
      std::cerr << "velmark-field: no free address " << options.block << ".1 to " << options.block << ".254"
                << std::endl;
      return 1;
    }
    options.host = address.address;
  }
  FieldServer server(options);
  // Set before the handlers are installed, so that a signal finds the server.
  g_server = &server;
  // Zeroed, so SA_RESTART is not set and a blocking system call that a signal interrupts can
  // return with EINTR.
  struct sigaction action = {};
  action.sa_handler = onSignal;
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
  // The server has to listen before the launcher starts players that connect to it.
  if (!server.start()) return 1;
  std::cout << "velmark-field: listening on " << options.host << ":" << options.port
            << (options.lockStep ? " in lock-step" : " in real time") << std::endl;
  TeamLauncher team;
  if (options.team > 0) {
    std::string program = options.player.empty() ? TeamLauncher::defaultPlayer() : options.player;
    if (!team.start(program, options.host, options.team, options.motions, options.logs, error)) {
      std::cerr << "velmark-field: " << error << std::endl;
      return 1;
    }
    if (!team.warning.empty()) std::cerr << "velmark-field: " << team.warning << std::endl;
    std::cout << "velmark-field: started " << options.team << " players, logs in " << options.logs
              << "/" << std::endl;
  }
  server.run();
  // The server finishes before the players are stopped, hence the lost connection that the closing
  // message calls normal.
  server.finish();
  team.stop(kPlayersEndSeconds);
  server.report(std::cout);
  if (options.team > 0) {
    std::cout << "players started:";
    for (const TeamLauncher::Launched& p : team.players) {
      // No comma follows the player whose number equals the team size: with three players, 1 and 2
      // get one and 3 does not.
      std::cout << " " << p.unum << " " << team.endOf(p.unum) << (p.unum < options.team ? "," : "");
    }
    std::cout << " (logs in " << options.logs << "/)" << std::endl;
    std::cout << "players' CPU seconds: " << team.cpuTimes() << std::endl;
    std::cout << "players' user and system CPU seconds: " << team.cpuSplit() << std::endl;
    std::cout << "A player ends with status 1 and \"connection to the server lost\" when its server "
                 "stops: the normal end of a run." << std::endl;
  }
  return 0;
}
