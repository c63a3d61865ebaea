#ifndef VELMARK_GAME_REALGAME_H
#define VELMARK_GAME_REALGAME_H

#include <csignal>
#include <string>
#include <vector>

#include "body/TeamName.h"
#include "field/TeamLauncher.h"
#include "game/MatchRecord.h"
#include "game/OpposingTeam.h"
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
  std::string teamName = TeamName::kDefault;  // the name our players register with
  std::vector<std::string> environment;  // "NAME=value" for the players of our team
  /// A second team on the right, registered after ours; its players' logs go to opponentLogs.
  bool twoTeams = false;
  bool leftKicksOff = true;  // the first half; with two teams the other team begins the second
  TeamSetup opponent;
  std::string opponentLogs = "logs/right";
};

/// One game of team Karvenlo on a real server of its own: starts the server,
/// the monitor link and the players one at a time (each through a SayRelay, so
/// their position reports are seen), waits for their beams, kicks off for the
/// left team and records the monitor's ground truth. With options.twoTeams a
/// second team, started after ours so that the server puts it on the right,
/// plays against it through a relay of its own. Everything it started ends
/// with it.
class RealGame {
 public:
  explicit RealGame(const RealGameOptions& options) : options_(options) {}
  ~RealGame() { stop(); }

  /// Server, monitor and players, each player registered before the next starts.
  bool start();
  /// Waits until every player stands at its start position.
  bool waitForStartPositions();
  /// Kicks off for the team of options.leftKicksOff and waits until the game clock runs.
  bool kickOff();
  /// Plays until `seconds` of game time after the kick-off have passed, the
  /// game is over, or an interrupt; at half time kicks off again once the
  /// players stand at their start positions, for the other team when there are two. True unless the
  /// server, the monitor link or every player failed.
  bool play(double seconds);
  /// Services every link once, waiting up to `timeoutMs` for something to do.
  bool step(int timeoutMs);
  /// Players first (SIGINT, then a bounded wait), then the server.
  void stop();
  /// Game seconds since the kick-off.
  double playTime() const { return scene.time - kickOffTime; }
  const RealGameOptions& options() const { return options_; }
  /// "left 3 exit 1, right 5 killed": the players that have ended so far.
  std::string playersEnded();

  MonitorScene scene;
  MatchRecord record;
  GameRecorder replay;  // every moment of the game, for the viewer
  MonitorClient monitor;
  RealServer server;
  SayRelay relay;
  TeamLauncher team;
  OpposingTeam opponent;  // in use with options.twoTeams
  double kickOffTime = 0;
  double endOfPlay = -1;  // game time of the last scene before stop() began, once it has
  std::string relayAddress;
  std::string error;
  /// Set from a signal handler to end the game early.
  static volatile std::sig_atomic_t interrupted;

 private:
  template <typename Condition>
  bool waitFor(Condition done, const std::string& what);
  bool startPlayer(int unum);
  bool startOpponent(int unum);
  bool opponentsBeamed();
  bool kickOffSecondHalf();
  bool allPlayersEnded();
  bool anyPlayerRuns();
  void takeSaid(SayRelay& from, MatchRecord& into);

  RealGameOptions options_;
  RealServer relayClaim_;  // holds the relay's address
  int scenesRead_ = 0;
  ReplayFrame frame_;
};

#endif
