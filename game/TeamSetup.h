#ifndef VELMARK_GAME_TEAMSETUP_H
#define VELMARK_GAME_TEAMSETUP_H

#include <string>
#include <vector>

/// What a team of a game is made of and how its players are started.
struct TeamSetup {
  std::string name;         // the team name it registers with
  std::string what;         // for the summary: "this build", "revision 3dc779d", ...
  std::string player;       // the player program
  std::string motions;      // its motion files
  std::vector<std::string> environment;  // "NAME=value" for each of its players
  /// The --against value that gives this team again, however the repository
  /// moves on: a revision's full commit id.
  std::string against;
};

#endif
