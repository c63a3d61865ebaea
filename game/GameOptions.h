#ifndef VELMARK_GAME_GAMEOPTIONS_H
#define VELMARK_GAME_GAMEOPTIONS_H

#include <string>
#include <vector>

#include "game/RealGame.h"
#include "geometry/VecPosition.h"

/// velmark-game's command line.
struct GameOptions {
  RealGameOptions game;
  std::string svg = "logs/real.svg";
  std::string truth = "logs/real-truth.csv";
  std::string replay = "logs/real.replay";
  bool view = false;
  int viewPort = 8080;
  std::string viewAddress = "127.0.0.1";
  bool findServer = false;
  bool placeBall = false;
  VecPosition ball;
  std::string against;
  int games = 1;
  int jobs = 1;
  bool json = false;
  std::string result;
  std::string logs = "logs";  // a two-team game's folder: its teams' logs go below it
  std::vector<std::string> passOn;  // the options every game of a batch is given

  static const char* const kUsage;
  /// Reads the arguments after the program name; false for anything it does not take.
  static bool parse(int argc, char** argv, GameOptions& o);
};

#endif
