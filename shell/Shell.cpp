/*
 * Turns the command line into settings on the Agent and Connection singletons, then plays one pass
 * for each server message. ReadOptions has to come before the link is opened, and initAgent before
 * run(). The singletons carry all state between these functions, and the signal handler reaches
 * the loop only through the agent's running flag.
 */
#include "shell/Shell.h"

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <iostream>

#include "behaviour/Agent.h"
#include "parser/SLangParser.h"
#include "shell/Connection.h"
#include "shell/Console.h"
#include "world/WorldModel.h"

namespace {

const char* const kSceneCommand = "(scene rsg/agent/nao/nao.rsg)";
const char* const kSyncCommand = "(syn)";

const char* const kHelpLines[] = {
    "\nusage: velmark [options]",
    "\noptions:",
    " --help      prints this message.",
    " --host=IP   IP of the server.",
    " --unum=ID   ID of the player from 1 to 5.",
};

[[noreturn]] void helpAndExit() {
  PrintHelp();
  std::exit(EXIT_SUCCESS);
}

// Text of an option from index 7 on ("--host=IP" gives "IP"); shows the help when
// the option carries nothing there.
const char* optionValue(const char* arg) {
  if (std::strlen(arg) < 8) helpAndExit();
  return arg + 7;
}

}  // namespace

// run() tests the flag only between passes, so a signal during the wait for a message takes effect
// after that message's pass.
void handler(int sig) {
  if (sig == SIGINT || sig == SIGTERM) Agent::getSingleton()->running = false;
}

void ReadOptions(int argc, char** argv) {
  // Starts at the program name, which normally matches no option and so sets the default number 1.
  // Later arguments override earlier ones: "--unum=3 extra" ends with 1.
  for (int i = 0; i < argc; ++i) {
    const char* arg = argv[i];
    if (std::strcmp(arg, "--help") == 0) helpAndExit();
    if (std::strncmp(arg, "--host", 6) == 0) {
      Connection::getSingleton()->SetHostAdd(optionValue(arg));
    } else if (std::strncmp(arg, "--unum", 6) == 0) {
      // strtol gives 0 when there are no digits, which the range check rejects, and stops at the
      // first other character: "3abc" is 3.
      long unum = std::strtol(optionValue(arg), nullptr, 10);
      if (unum < 1 || unum > 6) helpAndExit();
      Agent::getSingleton()->unum = static_cast<int>(unum);
    } else {
      Agent::getSingleton()->unum = 1;
    }
  }
}

void PrintHelp() {
  for (const char* line : kHelpLines) std::cout << line << std::endl;
  std::cout << "\n";
}

void PrintGreeting() {
  std::cout << "Karvenlo " << "velmark, a Nao player for the SimSpark 3D soccer server" << std::endl;
}

void initAgent() { PutMessage(kSceneCommand); }

void PutMessage(const std::string& msg) { Connection::getSingleton()->PutMSG(msg); }

void run() {
  std::string message;
  Agent* agent = Agent::getSingleton();
  Connection* connection = Connection::getSingleton();
  // The start-up lines are out before the first wait, for whoever watches the log.
  Console::flush();
  while (agent->running) {
    connection->GetMSG(message);
    runPass(message);
  }
}

void runPass(const std::string& message) {
  Connection* connection = Connection::getSingleton();
  // Must precede everything that may call PutMSG; a frame sent earlier would leave on its own.
  connection->gatherFrames();
  SLangParser::updateFromServerMsg(message);
  WorldModel* world = WorldModel::getSingleton();
  // Follows the parse, to use the side as this message leaves it, and precedes the agent's cycle.
  world->vision.setFlagPos(world->teamSide);
  Agent::getSingleton()->agentLoop();
  connection->PutMSG(kSyncCommand);
  connection->sendGathered();
}

bool initConnection() { return Connection::getSingleton()->init(); }

void endConnection() { Connection::getSingleton()->Done(); }

// A failed receive ends the process inside Connection, so there is no false to pass on.
bool GetMSG(std::string& msg) {
  Connection::getSingleton()->GetMSG(msg);
  return true;
}

void initPlayerInfo() { Agent::getSingleton()->sendPlayerInfo(); }
