#ifndef VELMARK_GAME_OPPONENT_H
#define VELMARK_GAME_OPPONENT_H

#include <ostream>
#include <string>

#include "game/TeamSetup.h"

/// Turns the --against choice into the two teams of a game: "files" (this
/// build walking from its motion files), a folder holding a `velmark` program
/// and its motion files, or a git revision of this repository, built once
/// into `cache`/COMMIT-ID and reused. The two teams get distinct names, since
/// the server puts players of one name into one team: the other team takes
/// "Karvenlo-<what>", or, when its player cannot be named (it does not read
/// VELMARK_TEAM), keeps "Karvenlo" and ours becomes "Karvenlo-home". When
/// neither reads it, there is no game.
class Opponent {
 public:
  struct Places {
    std::string source;   // the git checkout revisions are taken from
    std::string cache;    // where built revisions are kept
    std::string player;   // this build's player
    std::string motions;  // this build's motion files
  };

  /// Fills `ours` and `theirs` for `what`; false with `error` when it names
  /// nothing usable or its build fails. Building prints progress to `progress`.
  static bool resolve(const std::string& what, const Places& places, TeamSetup& ours,
                      TeamSetup& theirs, std::string& error, std::ostream& progress);
  /// Whether the program at `path` reads VELMARK_TEAM (it holds the name).
  static bool takesTeamName(const std::string& path);

 private:
  static bool fromFolder(const std::string& folder, TeamSetup& theirs, std::string& error);
  static bool fromRevision(const std::string& what, const Places& places, TeamSetup& theirs,
                           std::string& error, std::ostream& progress);
  static bool build(const std::string& commit, const Places& places, const std::string& folder,
                    std::string& error, std::ostream& progress);
};

#endif
