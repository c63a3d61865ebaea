#ifndef VELMARK_GAME_GAMEBATCH_H
#define VELMARK_GAME_GAMEBATCH_H

#include <sys/types.h>

#include <ostream>
#include <string>
#include <vector>

#include "game/GameResult.h"

/// Plays a batch of games, each a velmark-game process of its own (its own
/// server, addresses and players) in LOGS/game-N, `jobs` at a time. Starts
/// lie `staggerSeconds` apart: the players seed their random numbers from the
/// clock's second, and two games started together would play alike. An
/// interrupt stops the games running and starts no more; each game stops
/// everything it started.
class GameBatch {
 public:
  int games = 1;
  int jobs = 1;
  std::string program;                 // velmark-game
  std::vector<std::string> gameArgs;   // given to every game
  std::string logs = "logs";
  double staggerSeconds = 2;
  /// Game 1 kicks off for this side, game 2 for the other and so on: the
  /// kick-off sends the ball into the other half, which a short game does not
  /// make up for.
  bool leftKicksOffFirst = true;
  /// Every `showEverySeconds` of wall time, where each running game is (its
  /// last progress line); 0 for no such lines.
  double showEverySeconds = 0;

  /// The results in game order; a game that left none has `error` set and no
  /// seconds of play. Prints a line to `progress` as each game ends, and its
  /// JSON to `json` when that is not null.
  std::vector<GameResult> play(std::ostream& progress, std::ostream* json);

 private:
  struct Running {
    int game;
    pid_t pid;
  };
  bool launch(int game, Running& running, std::string& error);
  GameResult collect(int game, int status);
  std::string folderOf(int game) const;
  void showRunning(const std::vector<Running>& running, std::ostream& progress) const;
};

#endif
