#include "game/RealGame.h"

#include <poll.h>

#include <chrono>
#include <cstdlib>
#include <sstream>

#include "field/Summary.h"
#include "game/GameReplay.h"
#include "monitor/MonitorCommands.h"

volatile std::sig_atomic_t RealGame::interrupted = 0;

namespace {

const int kMonitorPort = 3200;
const double kAtStart = 0.2;  // metres from the start position that count as there
const int kMessagesPerStep = 20;
const char* const kBeforeKickOff = "BeforeKickOff";
const char* const kGameOver = "GameOver";  // monitor messages read before the players' links are served

/// "P,<unum>,<x>,<y>" into its parts; false for any other text.
bool parsePositionReport(const std::string& text, int& unum, VecPosition& pos) {
  if (text.compare(0, 2, "P,") != 0) return false;
  std::istringstream in(text.substr(2));
  char comma1 = 0, comma2 = 0;
  double x = 0, y = 0;
  if (!(in >> unum >> comma1 >> x >> comma2 >> y) || comma1 != ',' || comma2 != ',') return false;
  pos = VecPosition(x, y);
  return true;
}

}  // namespace

template <typename Condition>
bool RealGame::waitFor(Condition done, const std::string& what) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(options_.waitSeconds);
  while (!done()) {
    if (interrupted) {
      error = "interrupted while waiting for " + what;
      return false;
    }
    if (std::chrono::steady_clock::now() > deadline) {
      error = "gave up waiting for " + what;
      return false;
    }
    if (!step(100)) return false;
  }
  return true;
}

bool RealGame::start() {
  std::string address = server.claimAddress(options_.addressPrefix, options_.firstAddress, options_.lastAddress);
  relayAddress = relayClaim_.claimAddress(options_.addressPrefix, options_.firstAddress, options_.lastAddress);
  if (address.empty() || relayAddress.empty()) {
    error = address.empty() ? server.error : relayClaim_.error;
    return false;
  }
  if (!server.start(address, options_.lockStep)) {
    error = server.error;
    return false;
  }
  if (!monitor.connect(address, kMonitorPort)) {
    error = monitor.error;
    return false;
  }
  if (!relay.open(relayAddress, address)) {
    error = relay.error;
    return false;
  }
  for (int unum : options_.unums) {
    if (!startPlayer(unum)) return false;
  }
  return true;
}

bool RealGame::startPlayer(int unum) {
  if (!team.startPlayer(options_.player, relayAddress, unum, options_.motions, options_.logs, error)) {
    return false;
  }
  return waitFor([&] { return scene.findRobot(unum, true) != nullptr; },
                 "player " + std::to_string(unum) + " to register");
}

bool RealGame::waitForStartPositions() {
  auto allThere = [&] {
    for (int unum : options_.unums) {
      const RobotPose* robot = scene.findRobot(unum, true);
      VecPosition where = robot ? robot->torso.pos : UnknownPosition;
      where.setZ(0);
      if (where.getDistanceTo(Summary::startPosition(unum)) > kAtStart) return false;
    }
    return true;
  };
  return waitFor(allThere, "the players to stand at their start positions");
}

bool RealGame::kickOff() {
  if (!monitor.send(MonitorCommands::kickOff(true))) {
    error = monitor.error;
    return false;
  }
  if (!waitFor([&] { return scene.time > 0; }, "the kick-off")) return false;
  kickOffTime = scene.time;
  return true;
}

bool RealGame::play(double seconds) {
  while (!interrupted && playTime() < seconds && scene.playModeName != kGameOver) {
    if (scene.playModeName == kBeforeKickOff && !kickOffSecondHalf()) return false;
    if (!step(100)) return false;
  }
  return true;
}

// At half time the clock waits for a kick-off, as before the first half. The
// players beam back to their start positions meanwhile; kicking off at once
// would start the half with everyone where the first one ended.
bool RealGame::kickOffSecondHalf() {
  if (!waitForStartPositions()) {
    if (interrupted || !monitor.isOpen()) return false;
    error.clear();  // one that cannot get there does not hold up the game
  }
  if (!monitor.send(MonitorCommands::kickOff(true))) {
    error = monitor.error;
    return false;
  }
  return waitFor([&] { return scene.playModeName != kBeforeKickOff; }, "the second half's kick-off");
}

bool RealGame::step(int timeoutMs) {
  std::vector<pollfd> fds;
  fds.push_back({monitor.fd(), POLLIN, 0});
  relay.addPollFds(fds);
  ::poll(fds.data(), fds.size(), timeoutMs);
  relay.service();
  std::string message;
  // A lock-step server without players runs flat out; the links must not starve.
  for (int taken = 0; taken < kMessagesPerStep && monitor.receive(message, 0); ++taken) {
    scene.read(message);
    if (scene.needsFullScene) monitor.send(MonitorCommands::fullStateRequest());
    if (scene.time > 0) {
      record.addScene(scene);
      GameReplay::fill(scene, frame_);
      replay.add(frame_);
    }
  }
  takeSaid();
  if (!monitor.isOpen()) {
    error = "the monitor link failed: " + monitor.error;
    return false;
  }
  if (!server.running()) {
    error = "the server ended (see " + server.logPath + ")";
    return false;
  }
  return !allPlayersEnded();
}

bool RealGame::allPlayersEnded() {
  team.reap();
  if (team.players.empty()) return false;
  for (const TeamLauncher::Launched& p : team.players) {
    if (!p.ended) return false;
  }
  error = "every player has ended (see " + options_.logs + "/player-N.log)";
  return true;
}

void RealGame::takeSaid() {
  for (const SayRelay::Said& said : relay.said) {
    int unum = 0;
    VecPosition pos;
    if (scene.time > 0 && parsePositionReport(said.text, unum, pos) && unum == said.unum) {
      record.addReport(unum, pos, scene);
    }
  }
  relay.said.clear();
}

void RealGame::stop() {
  team.interrupt();
  // The players finish their pass only while the server steps.
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  for (;;) {
    team.reap();
    bool running = false;
    for (const TeamLauncher::Launched& p : team.players) running = running || !p.ended;
    if (!running || std::chrono::steady_clock::now() > deadline) break;
    if (!monitor.isOpen() || !server.running()) break;
    step(20);
  }
  team.stop(1);
  monitor.close();
  server.stop();
  relayClaim_.stop();
}
