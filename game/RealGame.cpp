#include "game/RealGame.h"

#include <poll.h>

#include <chrono>
#include <cmath>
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
  // "P,4,1.5,-2" gives 4, 1.5 and -2; text after the y is ignored. On failure `pos` is untouched,
  // though `unum` may already have changed.
  if (!(in >> unum >> comma1 >> x >> comma2 >> y) || comma1 != ',' || comma2 != ',') return false;
  pos = VecPosition(x, y);
  return true;
}

}  // namespace

template <typename Condition>
bool RealGame::waitFor(Condition done, const std::string& what) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(options_.waitSeconds);
  // The condition is tested before the interrupt and the deadline, so one that already holds
  // succeeds without a step.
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
  team.environment = options_.environment;
  // The server gives the left side to the team that registers first.
  for (int unum : options_.unums) {
    if (!startPlayer(unum)) return false;
  }
  if (!options_.twoTeams) return true;
  opponent.setup = options_.opponent;
  opponent.logs = options_.opponentLogs;
  opponent.team.environment = options_.opponent.environment;
  opponent.relayAddress =
      opponent.relayClaim.claimAddress(options_.addressPrefix, options_.firstAddress, options_.lastAddress);
  if (opponent.relayAddress.empty() || !opponent.relay.open(opponent.relayAddress, address)) {
    error = opponent.relayAddress.empty() ? opponent.relayClaim.error : opponent.relay.error;
    return false;
  }
  for (int unum : options_.unums) {
    if (!startOpponent(unum)) return false;
  }
  return true;
}

bool RealGame::startOpponent(int unum) {
  if (!opponent.team.startPlayer(opponent.setup.player, opponent.relayAddress, unum, opponent.setup.motions,
                                 opponent.logs, error)) {
    return false;
  }
  return waitFor([&] { return scene.findRobot(unum, false) != nullptr; },
                 "player " + std::to_string(unum) + " of the right team to register");
}

// The other team may be another revision with start positions of its own.
// The server puts a new robot into its team's half already, so where it
// stands says nothing until it has beamed; the beam takes effect a cycle or
// two later.
bool RealGame::opponentsBeamed() {
  const double kHalfWidth = 6;
  const int kScenesToSettle = 10;
  bool all = true;
  for (int unum : options_.unums) {
    auto seen = opponent.beamSeenAt.find(unum);
    if (seen == opponent.beamSeenAt.end() && opponent.relay.beamed(unum)) {
      seen = opponent.beamSeenAt.emplace(unum, scenesRead_).first;
    }
    bool settled = seen != opponent.beamSeenAt.end() && scenesRead_ - seen->second >= kScenesToSettle;
    const RobotPose* robot = scene.findRobot(unum, false);
    all = all && settled && robot != nullptr && robot->torso.pos.getX() > 0 &&
          std::fabs(robot->torso.pos.getY()) < kHalfWidth;
  }
  return all;
}

bool RealGame::startPlayer(int unum) {
  if (!team.startPlayer(options_.player, relayAddress, unum, options_.motions, options_.logs, error)) {
    return false;
  }
  // The steps taken while waiting also carry the player's messages through the relay; without them
  // it could not register.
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
    return !options_.twoTeams || opponentsBeamed();
  };
  return waitFor(allThere, "the players to stand at their start positions");
}

bool RealGame::kickOff() {
  if (!monitor.send(MonitorCommands::kickOff(options_.leftKicksOff))) {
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
  // The team that did not begin the first half begins the second.
  if (!monitor.send(MonitorCommands::kickOff(options_.leftKicksOff != options_.twoTeams))) {
    error = monitor.error;
    return false;
  }
  return waitFor([&] { return scene.playModeName != kBeforeKickOff; }, "the second half's kick-off");
}

bool RealGame::step(int timeoutMs) {
  std::vector<pollfd> fds;
  fds.push_back({monitor.fd(), POLLIN, 0});
  relay.addPollFds(fds);
  if (options_.twoTeams) opponent.relay.addPollFds(fds);
  ::poll(fds.data(), fds.size(), timeoutMs);
  relay.service();
  if (options_.twoTeams) opponent.relay.service();
  std::string message;
  // A lock-step server without players runs flat out; the links must not starve.
  for (int taken = 0; taken < kMessagesPerStep && monitor.receive(message, 0); ++taken) {
    scene.read(message);
    ++scenesRead_;
    if (scene.needsFullScene) monitor.send(MonitorCommands::fullStateRequest());
    if (scene.time > 0) {
      record.addScene(scene);
      GameReplay::fill(scene, frame_);
      replay.add(frame_);
    }
    if (scene.time > 0 && options_.twoTeams) opponent.record.addScene(scene);
  }
  takeSaid(relay, record);
  takeSaid(opponent.relay, opponent.record);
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

bool RealGame::anyPlayerRuns() {
  team.reap();
  opponent.team.reap();
  for (const TeamLauncher* launcher : {&team, &opponent.team}) {
    for (const TeamLauncher::Launched& p : launcher->players) {
      if (!p.ended) return true;
    }
  }
  return false;
}

bool RealGame::allPlayersEnded() {
  if (team.players.empty() || anyPlayerRuns()) return false;
  error = "every player has ended (see " + options_.logs + "/player-N.log)";
  return true;
}

std::string RealGame::playersEnded() {
  anyPlayerRuns();
  std::string list;
  const TeamLauncher* launchers[] = {&team, &opponent.team};
  for (int side = 0; side < 2; ++side) {
    for (const TeamLauncher::Launched& p : launchers[side]->players) {
      if (!p.ended) continue;
      list += (list.empty() ? "" : ", ") + std::string(side == 0 ? "left " : "right ") + std::to_string(p.unum) +
              " " + launchers[side]->endOf(p.unum);
    }
  }
  return list;
}

void RealGame::takeSaid(SayRelay& from, MatchRecord& into) {
  for (const SayRelay::Said& said : from.said) {
    int unum = 0;
    VecPosition pos;
    if (scene.time > 0 && parsePositionReport(said.text, unum, pos) && unum == said.unum) {
      into.addReport(unum, pos, scene);
    }
  }
  from.said.clear();
}

void RealGame::stop() {
  // The scenes while the players end are no part of the game.
  if (endOfPlay < 0) endOfPlay = record.lastTime;
  team.interrupt();
  opponent.team.interrupt();
  // The players finish their pass only while the server steps.
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (anyPlayerRuns() && std::chrono::steady_clock::now() < deadline) {
    if (!monitor.isOpen() || !server.running()) break;
    step(20);
  }
  team.stop(1);
  opponent.team.stop(1);
  monitor.close();
  server.stop();
  relayClaim_.stop();
  opponent.relayClaim.stop();
}
