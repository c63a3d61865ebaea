#ifndef VELMARK_GAME_GAMERESULT_H
#define VELMARK_GAME_GAMERESULT_H

#include <string>
#include <vector>

#include "game/MatchRecord.h"
#include "game/PlayerFigures.h"

struct PlayerResult {
  int unum = 0;
  PlayerFigures figures;
  std::string ended;  // "exit 0", "killed" or "running"
};

struct TeamResult {
  std::string name;
  std::string what;  // "this build", "revision 3dc779d (main)", ...
  int goals = 0;
  std::vector<PlayerResult> players;
  double playerMinutes = 0;  // minutes of play times the players on the field
  int falls() const;
};

struct Goal {
  double time;  // seconds after the kick-off
  bool left;    // scored by the left team
};

/// What one game of two teams came to, as a JSON object of its own, so that a
/// batch of games played apart can be summed up.
class GameResult {
 public:
  /// The goals from the play modes of `record` between `from` (the kick-off) and `to`.
  static std::vector<Goal> goalsOf(const MatchRecord& record, double from, double to);
  /// The players' figures of `record` between `from` and `to`; `ends` by number as GameSummary takes them.
  static void addPlayers(const MatchRecord& record, double from, double to,
                         const std::vector<std::string>& ends, TeamResult& team);

  /// One line of JSON.
  std::string toJson() const;
  /// Reads what toJson() wrote; false with `error` for anything else.
  static bool fromJson(const std::string& text, GameResult& result, std::string& error);

  int game = 1;
  double seconds = 0;  // of play after the kick-off
  bool leftKickedOff = true;
  TeamResult left, right;
  std::vector<Goal> goals;
  std::string playersEnded;  // players that ended during the game, "left 3 killed, ..."
  std::string logs, truth, picture, serverLog;
  std::string error;  // why the game did not end as it should, or ""
};

#endif
