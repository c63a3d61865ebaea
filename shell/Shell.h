#ifndef VELMARK_SHELL_SHELL_H
#define VELMARK_SHELL_SHELL_H

#include <string>

// The player's entry: command line, greeting, scene request and main loop.

/// Clears the agent's running flag on SIGINT and SIGTERM, so that the player
/// finishes its pass, writes out its console and closes the link; any other
/// signal does nothing.
void handler(int sig);

/// Reads the command line. Prints the help and ends the process with status 0 on
/// "--help" and on a bad "--host" or "--unum"; any other argument sets the
/// uniform number to 1.
void ReadOptions(int argc, char** argv);

void PrintHelp();
void PrintGreeting();

/// Asks the server for the robot's body.
void initAgent();
void PutMessage(const std::string& msg);

/// One pass per server message while the agent runs.
void run();
/// One pass over the received `message`: parse, landmark table, agent cycle,
/// then "(syn)" to release a server in sync mode. Every frame of the pass
/// leaves in one send at its end, in the order the pass produced them.
void runPass(const std::string& message);

bool initConnection();
void endConnection();
bool GetMSG(std::string& msg);
void initPlayerInfo();

#endif
