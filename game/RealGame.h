#ifndef VELMARK_GAME_REALGAME_H
#define VELMARK_GAME_REALGAME_H

#include <csignal>
#include <string>
#include <vector>

#include "field/TeamLauncher.h"
#include "game/MatchRecord.h"
#include "game/SayRelay.h"
#include "monitor/MonitorClient.h"
#include "monitor/MonitorScene.h"
#include "realserver/RealServer.h"
#include "viewer/GameRecorder.h"

struct RealGameOptions {
  double seconds = 90;  // of play after the kick-off
  bool lockStep = false;
  std::vector<int> unums = {1, 2, 3, 4, 5, 6};
  std::string player = "velmark";
  std::string motions = "motions";
  std::string logs = "logs";
  std::string addressPrefix = "127.0.3.";  // the server's and the relay's addresses
  int firstAddress = 1, lastAddress = 254;
  double waitSeconds = 60;  // wall-clock bound of each wait before the kick-off
};

/// One game of team Karvenlo on a real server of its own: starts the server,
/// the monitor link and the players one at a time (each through a SayRelay, so
/// their position reports are seen), waits for their beams, kicks off for the
/// left team and records the monitor's ground truth. Everything it started
/// ends with it.
class RealGame {
 public:
  explicit RealGame(const RealGameOptions& options) : options_(options) {}
  ~RealGame() { stop(); }

  /// Server, monitor and players, each player registered before the next starts.
  bool start();
  /// Waits until every player stands at its start position.
  bool waitForStartPositions();
  /// Kicks off for the left team and waits until the game clock runs.
  bool kickOff();
  /// Plays until `seconds` of game time after the kick-off have passed, the
  /// game is over, or an interrupt; at half time kicks off again for the left
  /// team once the players stand at their start positions. True unless the
  /// server, the monitor link or every player failed.
  bool play(double seconds);
  /// Services every link once, waiting up to `timeoutMs` for something to do.
  bool step(int timeoutMs);
  /// Players first (SIGINT, then a bounded wait), then the server.
  void stop();
  /// Game seconds since the kick-off.
  double playTime() const { return scene.time - kickOffTime; }

  MonitorScene scene;
  MatchRecord record;
  GameRecorder replay;  // every moment of the game, for the viewer
  MonitorClient monitor;
  RealServer server;
  SayRelay relay;
  TeamLauncher team;
  double kickOffTime = 0;
  std::string relayAddress;
  std::string error;
  /// Set from a signal handler to end the game early.
  static volatile std::sig_atomic_t interrupted;

 private:
  template <typename Condition>
  bool waitFor(Condition done, const std::string& what);
  bool startPlayer(int unum);
  bool kickOffSecondHalf();
  bool allPlayersEnded();
  void takeSaid();

  RealGameOptions options_;
  RealServer relayClaim_;  // holds the relay's address
  ReplayFrame frame_;
};

#endif
