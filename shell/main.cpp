/*
 * Prepares the player, links it to the server and plays until a signal clears the running flag; a
 * bad team name or failed link gives a failure status.
 */
#include <csignal>
#include <cstdlib>
#include <iostream>
#include <string>

#include "behaviour/Agent.h"
#include "body/TeamName.h"
#include "shell/Connection.h"
#include "shell/Console.h"
#include "shell/Shell.h"
#include "world/WorldModel.h"

int main(int argc, char** argv) {
  // Comes first, so that the greeting and help pass through it.
  Console::install();
  std::signal(SIGINT, handler);
  std::signal(SIGTERM, handler);
  PrintGreeting();
  ReadOptions(argc, argv);
  std::string error;
  if (!TeamName::fromEnvironment(Agent::getSingleton()->teamName, error)) {
    std::cerr << error << std::endl;
    return EXIT_FAILURE;
  }
  if (!Connection::getSingleton()->init()) return EXIT_FAILURE;
  initAgent();
  run();
  Connection::getSingleton()->Done();
  WorldModel::freeSingleton();
  Agent::freeSingleton();
  return 0;
}
