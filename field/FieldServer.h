#ifndef VELMARK_FIELD_FIELDSERVER_H
#define VELMARK_FIELD_FIELDSERVER_H

#include <atomic>
#include <chrono>
#include <fstream>
#include <memory>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "field/Client.h"
#include "field/CommandReader.h"
#include "field/FieldMonitor.h"
#include "field/FieldOptions.h"
#include "field/Game.h"
#include "field/GroundTruth.h"
#include "field/Hearing.h"
#include "field/Listener.h"
#include "field/PlayerRecord.h"
#include "field/Robot.h"
#include "field/Script.h"
#include "field/Vision.h"
#include "viewer/GameRecorder.h"

namespace physics {
class World;
}

/// The practice server: takes up to 12 players on one address, gives each a
/// robot that stands where it is put (or, with physics, a rigid body in the
/// world with the ball), and every cycle sends each robot its perceptions as
/// the real server does. Diagnostics go to standard error, each line starting
/// with "velmark-field: ".
class FieldServer {
 public:
  static const int kMaxRobots = 12;
  /// Cycles between monitor messages and replay frames: 0.04 s, as on the real server.
  static const int kMonitorCycles = 2;

  explicit FieldServer(const FieldOptions& options);
  ~FieldServer();
  FieldServer(const FieldServer&) = delete;
  FieldServer& operator=(const FieldServer&) = delete;

  /// Reads the script, opens the ground-truth and trace files and listens;
  /// false with a message on standard error.
  bool start();
  /// Takes connections until `count` robots exist; false after `seconds` or on a stop request.
  bool waitForRobots(int count, double seconds);
  /// One cycle: in lock-step first waits for every player's "(syn)" (dropping
  /// players silent for longer than the drop time), then applies the commands
  /// and the script, moves the joints and sends the perceptions. False once the
  /// server is done: cycle limit reached, stop requested, or in lock-step every
  /// player has left.
  bool step();
  /// Runs cycles until done: paced by the wall clock, or in lock-step as fast as the players.
  void run();
  /// Closes every link, the ground-truth and the trace file.
  void finish();
  /// Prints the summary to `out` and writes the picture.
  void report(std::ostream& out);

  /// Asks the server to end after the cycle in progress; safe from a signal handler.
  void requestStop() { stop_ = true; }

  long cycle() const { return cycle_; }
  const Game& game() const { return game_; }
  /// The robots on the field, in connection order.
  std::vector<const Robot*> robots() const;

  std::vector<PlayerRecord> records;
  VecPosition ball;

 private:
  struct Player {
    std::unique_ptr<Client> link;
    size_t record = 0;  // index in records
    bool robot = false;
    bool dropped = false;
    bool complained = false;
    bool identity = false;  // the next game state carries unum and side
    Robot body;
    VecPosition calibration;
    long sent = 0;         // perception messages sent
    long unsolicited = 0;  // frames sent by the script
    long synced = 0;       // "(syn)" received
    hearing::Capacity mates, opponents;
    std::vector<Command> pending;  // commands for the next cycle
    std::string built;             // physics: the perception for the next cycle
    VecPosition walkedFrom;        // where the last walking sample found it
    bool walkSampled = false;

    /// Whether it has answered every frame it was sent.
    bool caughtUp() const { return synced >= sent + unsolicited; }
  };
  struct Said {
    const Player* speaker;
    std::string text;
  };

  using Clock = std::chrono::steady_clock;

  /// Writes `line` to standard error after "velmark-field: ".
  static void say(const std::string& line);

  /// Waits for network events up to `deadline` and handles them.
  void serve(Clock::time_point deadline);
  void acceptAll();
  void receiveFrom(Player& p);
  void takeFrame(Player& p, const std::string& frame);
  void drop(Player& p, const std::string& why, const std::string& ended);
  void removeDropped();
  bool everyoneSynced() const;
  void waitForSync();

  /// Applies the player's pending commands of one kind: those taken as they are
  /// read, or (`beforeTheStep`) init and beam, which also clears them.
  void applyCommands(Player& p, bool beforeTheStep);
  void applyCommand(Player& p, const Command& c);
  void applyInit(Player& p, const Command& c);
  void applyBeam(Player& p, const Command& c);
  void applySay(Player& p, const Command& c);
  void applyScript();
  void notePositionMessage(Player& p, const std::string& text);
  void complain(Player& p, const std::string& problem);

  /// Physics: holds the ball at the centre while the game waits, steps the
  /// world, reads the bodies and referees the ball.
  void stepWorld();

  // The referee (FieldServerReferee.cpp).
  void noteBallToucher();
  /// A goal, or a set piece for a ball off the field.
  void refereeBall();
  void awardSetPiece();
  /// Keeps a waiting set piece's ball on its spot and the other team away.
  void holdSetPiece();
  /// Drops the ball where it lies, or on the spot of the set piece (`setPiece`)
  /// nobody took, and clears both teams from around it.
  void dropBall(bool setPiece);
  /// Moves the robots of `side` (of both teams for Side::None) within `radius`
  /// of `at` away from it.
  void clearRobots(const VecPosition& at, double radius, Side side);
  /// Moves the robots of `side` out of the penalty area at `goalX`'s end.
  void clearPenaltyArea(double goalX, Side side);
  void placeBall(const VecPosition& at);
  /// Counts falls, get-ups and walked metres from the robots' truth.
  void notePlay(Player& p);

  /// Appends the perception of this cycle for `p` to `out`; `list` is every robot on the field.
  void buildPerception(Player& p, const std::vector<const Robot*>& list, std::string& out);
  /// Sends one perception message to `p`, dropping it when it does not read.
  void deliver(Player& p, const std::string& message);
  /// Without physics: builds and sends this cycle's perceptions.
  void sendPerceptions();

  // Monitors (FieldServerMonitor.cpp).
  void acceptMonitors();
  void receiveFromMonitor(size_t index);
  void obey(const FieldMonitor::Order& order, Client& monitor);
  void sendScene(Client& monitor);
  /// Every second cycle, as the real server's monitor step of 0.04 s.
  void updateMonitors();
  /// With physics: builds the perceptions after the step, sent in the next cycle.
  void buildPerceptions();
  void sendBuiltPerceptions();
  // The viewer's replay (FieldServerReplay.cpp).
  /// Every kMonitorCycles cycles: the frame of this cycle.
  void recordReplay(const std::vector<const Robot*>& list);
  /// Adds the summary and writes the page; prints where they are to `out`.
  void finishReplay(std::ostream& out);
  /// Writes `message` to the trace when it went to the recorded robot.
  void recordSent(const Player& p, const std::string& message);
  void buildHear(Player& listener, std::string& out);
  bool ready() const;
  bool numberTaken(const std::string& team, int unum) const;
  int freeNumber(const std::string& team) const;
  Player* findRobot(Side side, int unum);

  FieldOptions options_;
  std::unique_ptr<physics::World> world_;  // with physics only
  Listener listener_;
  Listener monitorListener_;  // open with a monitor port only
  std::vector<std::unique_ptr<Client>> monitors_;
  std::vector<FieldMonitor::Order> orders_;
  std::string scene_;
  Script script_;
  GroundTruth truth_;
  GameRecorder replay_;
  ReplayFrame frame_;
  std::ofstream trace_;
  Game game_;
  Vision vision_;
  std::mt19937 referee_;  // where the referee moves robots
  Side lastTouch_ = Side::None;  // the team that touched the ball last
  VecPosition setPieceSpot_;
  Side setPieceFor_ = Side::None;
  bool goalKick_ = false;
  std::vector<std::unique_ptr<Player>> players_;
  std::vector<Said> said_;
  std::string teams_[2];  // left, right
  int spawned_[2] = {0, 0};
  int connections_ = 0;
  long cycle_ = 0;
  double now_ = 0;
  bool started_ = false;
  std::atomic<bool> stop_{false};

  std::string message_;  // reused for each perception
  std::string vision_text_;
  std::string hear_text_;
  std::vector<Command> commands_;
};

#endif
