#ifndef VELMARK_FIELD_FIELDOPTIONS_H
#define VELMARK_FIELD_FIELDOPTIONS_H

#include <string>

/// The practice server's command line.
struct FieldOptions {
  std::string host = "127.0.0.1";
  std::string block;      // "A.B.C": listen on a free address of it instead of host
  int port = 3100;
  int monitorPort = 0;    // 0: no monitor port
  long cycles = 0;        // 0: run until interrupted
  bool lockStep = false;  // the server's sync mode
  int players = 1;        // lock-step: robots to wait for before the first cycle
  double dropAfter = 60;  // lock-step: seconds without "(syn)" before a player is dropped
  double kickOffWait = 3; // seconds after the last init before the kick-off
  std::string script;
  std::string truth;      // ground-truth CSV file
  std::string svg;        // picture file
  std::string replay;     // replay file for the viewer, its page beside it
  std::string record;     // trace of the messages sent to one robot
  int recordUnum = 1;     // the left team's robot whose messages are recorded
  bool physics = false;   // robots and ball as rigid bodies
  bool noise = true;      // vision noise
  unsigned seed = 0;      // 0: a fresh seed each run
  bool labelledHear = true;
  int team = 0;           // players to start
  std::string player;     // the player program for --team
  std::string motions = "motions";
  std::string logs = "logs";
  bool help = false;
};

/// Reads the command line into `options`; false with a message in `error`.
/// Options take their value as "--name=value" or as the next argument.
bool readFieldOptions(int argc, const char* const* argv, FieldOptions& options,
                      std::string& error);

/// The usage text printed by --help.
extern const char* const kFieldUsage;

#endif
