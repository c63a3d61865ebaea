#include <csignal>
#include <cstdlib>

#include "behaviour/Agent.h"
#include "shell/Connection.h"
#include "shell/Console.h"
#include "shell/Shell.h"
#include "world/WorldModel.h"

int main(int argc, char** argv) {
  Console::install();
  std::signal(SIGINT, handler);
  std::signal(SIGTERM, handler);
  PrintGreeting();
  ReadOptions(argc, argv);
  if (!Connection::getSingleton()->init()) return EXIT_FAILURE;
  initAgent();
  run();
  Connection::getSingleton()->Done();
  WorldModel::freeSingleton();
  Agent::freeSingleton();
  return 0;
}
