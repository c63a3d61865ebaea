/*
 * Runs the practice game: it takes players and monitors over sockets, moves the game on one cycle
 * at a time and sends the robots what they perceive. serve reads the links and takeFrame queues
 * the commands; step applies them, moves the bodies and the game, and then updates monitors and
 * logs. start comes before step or run, and finish ends the game, after which report still works
 * because records outlive the players. A player's link that fails is only marked by drop;
 * removeDropped takes it out later, when no loop is going through players_.
 */
#include "field/FieldServer.h"

#include <poll.h>

#include <algorithm>
#include <iostream>

#include "field/Field.h"
#include "field/Perception.h"
#include "field/Summary.h"
#include "field/SvgPicture.h"
#include "geometry/Angles.h"
#include "physics/World.h"

namespace {

unsigned seedOf(const FieldOptions& o) { return o.seed != 0 ? o.seed : std::random_device()(); }

// With physics, robots waiting for their init stand in a row outside the side
// line, as on the real server, rather than on top of each other.
const double kWaitingX = -8;
const double kWaitingY = -7;
const double kWaitingSpacing = 0.8;
const int kWaitingPerRow = 20;

// Walked distance: a sample every half second; a larger jump is a placement.
const int kWalkSampleCycles = 25;
const double kMaxWalkSample = 1.0;  // metres

}  // namespace

// A given seed fixes both random sources: 7 seeds the vision with 7 and the referee with 8, so the
// two do not share one seed. With seed 0 each gets its own from random_device.
FieldServer::FieldServer(const FieldOptions& options)
    : ball(0, 0, field::kBallRadius),
      options_(options),
      game_(options.kickOffWait, options.physics),
      vision_(options.noise, seedOf(options)),
      referee_(seedOf(options) + 1) {
  if (options.physics) world_ = std::make_unique<physics::World>();
}

// Defined here, where World.h is included, because deleting a World through unique_ptr needs the
// complete type.
FieldServer::~FieldServer() = default;

void FieldServer::say(const std::string& line) {
  std::cerr << "velmark-field: " << line << std::endl;
}

// The files come before the ports, so a bad path is reported before a player can connect. An empty
// path means the file was not asked for.
bool FieldServer::start() {
  std::string error;
  if (!options_.script.empty() && !script_.load(options_.script, error)) {
    say(error);
    return false;
  }
  if (!options_.truth.empty() && !truth_.open(options_.truth)) {
    say("cannot write the ground-truth file " + options_.truth);
    return false;
  }
  if (!options_.replay.empty() && !replay_.open(options_.replay)) {
    say(replay_.error);
    return false;
  }
  if (!options_.record.empty()) {
    trace_.open(options_.record);
    if (!trace_) {
      say("cannot write the trace file " + options_.record);
      return false;
    }
  }
  if (!listener_.open(options_.host, options_.port, error)) {
    say(error);
    return false;
  }
  if (options_.monitorPort > 0 &&
      !monitorListener_.open(options_.host, options_.monitorPort, error)) {
    say(error);
    return false;
  }
  return true;
}

// The pointers lead into the Player objects, which stay put when players_ grows but go when
// removeDropped erases them, so a list must not be kept beyond that.
std::vector<const Robot*> FieldServer::robots() const {
  std::vector<const Robot*> list;
  for (const auto& p : players_) {
    if (p->robot && !p->dropped) list.push_back(&p->body);
  }
  return list;
}

// --- network -----------------------------------------------------------------

void FieldServer::serve(Clock::time_point deadline) {
  // The order in fds is player listener, players, monitor listener, monitors. With two players,
  // player i is at i + 1, the monitor listener at 3 and monitor i at 4 + i; the loops below rely
  // on this.
  std::vector<pollfd> fds;
  fds.push_back({listener_.fd(), POLLIN, 0});
  for (const auto& p : players_) {
    short events = POLLIN;
    // Asked for only with output waiting, since a link with room to write would otherwise make
    // poll return at once instead of waiting.
    if (p->link->pendingOutput()) events |= POLLOUT;
    fds.push_back({p->link->fd(), events, 0});
  }
  size_t monitorsAt = fds.size();
  if (monitorListener_.fd() >= 0) fds.push_back({monitorListener_.fd(), POLLIN, 0});
  for (const auto& m : monitors_) {
    fds.push_back({m->fd(), static_cast<short>(POLLIN | (m->pendingOutput() ? POLLOUT : 0)), 0});
  }
  auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
  // poll takes a negative timeout as no limit, so a deadline already past must become 0.
  int timeout = static_cast<int>(std::max<long>(0, wait.count()));
  int ready = ::poll(fds.data(), fds.size(), timeout);
  if (ready <= 0) return;
  size_t count = players_.size();
  for (size_t i = 0; i < count; ++i) {
    Player& p = *players_[i];
    short got = fds[i + 1].revents;
    if (got & POLLOUT && p.link->flush() != Client::kOpen) {
      drop(p, "the link broke", "link broken");
    }
    if (got & (POLLIN | POLLHUP | POLLERR)) receiveFrom(p);
  }
  if (fds[0].revents & POLLIN) acceptAll();
  if (monitorListener_.fd() < 0) return;
  size_t monitors = monitors_.size();
  for (size_t i = 0; i < monitors; ++i) {
    short got = fds[monitorsAt + 1 + i].revents;
    if (got & POLLOUT) monitors_[i]->flush();
    if (got & (POLLIN | POLLHUP | POLLERR)) receiveFromMonitor(i);
  }
  monitors_.erase(std::remove_if(monitors_.begin(), monitors_.end(),
                                 [](const std::unique_ptr<Client>& m) { return !m; }),
                  monitors_.end());
  if (fds[monitorsAt].revents & POLLIN) acceptMonitors();
}

void FieldServer::acceptAll() {
  for (int fd = listener_.accept(); fd >= 0; fd = listener_.accept()) {
    auto p = std::make_unique<Player>();
    p->link = std::make_unique<Client>(fd);
    PlayerRecord record;
    record.client = ++connections_;
    // An index, because records grows and a pointer into it could go stale.
    p->record = records.size();
    records.push_back(record);
    players_.push_back(std::move(p));
  }
}

void FieldServer::receiveFrom(Player& p) {
  if (p.dropped) return;
  // Frames that came in before the link closed are still handled, and the status is judged
  // afterwards. A frame is popped only after takeFrame, which holds a reference to it.
  Client::Status status = p.link->receive();
  while (!p.link->frames.empty() && !p.dropped) {
    takeFrame(p, p.link->frames.front());
    p.link->frames.pop_front();
  }
  if (p.dropped) return;
  if (status == Client::kTooLong) {
    drop(p, "sent a frame of " + std::to_string(p.link->tooLong) + " bytes, more than " +
                std::to_string(FrameReader::kMaxPayload) + "; closing its link",
         "frame too long");
  } else if (status == Client::kClosed) {
    drop(p, "", "closed by the player");
  }
}

void FieldServer::takeFrame(Player& p, const std::string& frame) {
  PlayerRecord& record = records[p.record];
  ++record.messages;
  record.bytes += static_cast<long>(frame.size()) + 4;
  bool wellFormed = readCommands(frame, commands_);
  if (!p.robot) {
    if (!wellFormed || commands_.empty() || commands_[0].name != "scene") {
      drop(p, "the first message is not the scene command; closing its link", "no scene command");
      return;
    }
    if (robots().size() >= static_cast<size_t>(kMaxRobots)) {
      drop(p, std::to_string(kMaxRobots) + " robots are on the field already; closing its link",
           "field full");
      return;
    }
    p.robot = true;
    started_ = true;
    record.robot = true;
    if (world_) {
      // The new robot is already counted, hence the - 1. Slot 3 stands at x = -8 + 3 * 0.8 = -5.6,
      // y = -7; slot 20 would open a second row at y = -8.6.
      int slot = static_cast<int>(robots().size()) - 1;
      p.body.body = &world_->addRobot();
      p.body.place(kWaitingX + kWaitingSpacing * (slot % kWaitingPerRow),
                   kWaitingY - 2 * kWaitingSpacing * (slot / kWaitingPerRow), 0);
      // The next step sends p.built before it builds new messages, so a newcomer needs its first
      // one now.
      buildPerception(p, robots(), p.built);
    } else {
      p.body.place(0, 0, 0);
    }
    p.calibration = vision_.drawCalibration();
    commands_.erase(commands_.begin());
  } else if (!wellFormed) {
    complain(p, "a message that is not a list of commands: " + frame.substr(0, 80));
    return;
  }
  for (Command& c : commands_) {
    if (c.name == "syn") {
      // A (syn) is counted at once for waitForSync, while the other commands wait in pending until
      // step applies them.
      ++p.synced;
    } else {
      p.pending.push_back(std::move(c));
    }
  }
}

void FieldServer::drop(Player& p, const std::string& why, const std::string& ended) {
  if (p.dropped) return;
  PlayerRecord& record = records[p.record];
  if (!why.empty()) say("client " + std::to_string(record.client) + ": " + why);
  record.ended = ended;
  p.dropped = true;
}

void FieldServer::removeDropped() {
  for (const auto& p : players_) {
    // The body leaves the world while the Player that points to it still exists; after the erase
    // that pointer would be gone.
    if (p->dropped && p->body.body != nullptr) {
      world_->removeRobot(*p->body.body);
      p->body.body = nullptr;
    }
  }
  players_.erase(std::remove_if(players_.begin(), players_.end(),
                                [](const std::unique_ptr<Player>& p) { return p->dropped; }),
                 players_.end());
}

bool FieldServer::waitForRobots(int count, double seconds) {
  auto deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                     std::chrono::duration<double>(seconds));
  while (!stop_) {
    removeDropped();
    if (static_cast<int>(robots().size()) >= count) return true;
    if (Clock::now() >= deadline) return false;
    // Waiting in slices of at most 100 ms lets the loop notice stop_ soon. No cycle passes
    // meanwhile.
    serve(std::min(deadline, Clock::now() + std::chrono::milliseconds(100)));
  }
  return false;
}

bool FieldServer::everyoneSynced() const {
  for (const auto& p : players_) {
    if (p->robot && !p->dropped && !p->caughtUp()) return false;
  }
  return true;
}

void FieldServer::waitForSync() {
  // One limit for all, counted from here; when it runs out, the robots still behind are dropped
  // together.
  auto limit = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                  std::chrono::duration<double>(options_.dropAfter));
  while (!stop_ && !everyoneSynced()) {
    if (Clock::now() >= limit) {
      for (const auto& p : players_) {
        if (!p->robot || p->dropped || p->caughtUp()) continue;
        char text[96];
        std::snprintf(text, sizeof(text), "sent no (syn) for %g s; dropping it", options_.dropAfter);
        drop(*p, text, "dropped: no (syn)");
      }
      return;
    }
    serve(std::min(limit, Clock::now() + std::chrono::milliseconds(100)));
  }
}

// --- the cycle ---------------------------------------------------------------

bool FieldServer::step() {
  if (stop_) return false;
  serve(Clock::now());  // whatever has arrived
  if (options_.lockStep) waitForSync();
  if (stop_) return false;
  removeDropped();
  ++cycle_;
  now_ += Game::kCycle;
  said_.clear();
  for (auto& p : players_) {
    p->mates.refill();
    p->opponents.refill();
    // The false pass is done for all players before the true pass starts for the first, so the
    // second finds the results of the first complete.
    applyCommands(*p, false);
  }
  for (auto& p : players_) applyCommands(*p, true);
  applyScript();
  if (world_) {
    // As on the real server: the perceptions built at the end of the last
    // cycle go out after the commands are applied and before the step, so a
    // player sees what its commands did two messages later.
    sendBuiltPerceptions();
    stepWorld();
    // Read before game_.step, which may end the set piece in the same call that drops the ball;
    // dropBall is told the state from before.
    const bool setPiece = game_.setPieceWaits();
    game_.step(ready(), world_->ballToucher() != nullptr);
    if (game_.ballDropped()) dropBall(setPiece);
    buildPerceptions();
  } else {
    for (auto& p : players_) p->body.stepJoints(Game::kCycle);
    game_.step(ready());
    sendPerceptions();
  }
  updateMonitors();
  std::vector<const Robot*> list = robots();
  if (truth_.isOpen()) truth_.write(cycle_, now_, game_.playMode(), list, ball);
  recordReplay(list);
  // Copied before removeDropped, so a player lost during this cycle leaves its last position in
  // the record.
  for (auto& p : players_) {
    PlayerRecord& record = records[p->record];
    record.position = p->body.position;
    record.heading = p->body.heading;
    notePlay(*p);
  }
  removeDropped();
  if (options_.cycles > 0 && cycle_ >= options_.cycles) return false;
  // Lock-step ends when the last player is gone, but started_ keeps it from ending before a robot
  // has come.
  return !(options_.lockStep && started_ && players_.empty());
}

void FieldServer::run() {
  if (options_.lockStep) {
    if (!waitForRobots(options_.players, 1e9)) return;
    while (step()) {
    }
    return;
  }
  const auto period = std::chrono::milliseconds(20);
  auto next = Clock::now() + period;
  do {
    while (!stop_ && Clock::now() < next) serve(next);
    // A lag of up to 100 ms is made good by running cycles without a wait between them; beyond
    // that, next starts afresh from now.
    next += period;
    // A server that fell behind skips the lost time instead of catching up.
    if (Clock::now() > next + 5 * period) next = Clock::now() + period;
  } while (step());
}

bool FieldServer::ready() const {
  bool any = false;
  for (const auto& p : players_) {
    if (!p->robot) continue;
    if (!p->body.initialised) return false;
    any = true;
  }
  return any;
}

void FieldServer::buildPerception(Player& p, const std::vector<const Robot*>& list,
                                  std::string& out) {
  PerceptionFrame frame;
  frame.now = now_;
  frame.gameTime = game_.time();
  frame.playMode = game_.playMode().c_str();
  frame.scoreLeft = game_.scoreLeft();
  frame.scoreRight = game_.scoreRight();
  frame.identity = p.identity;
  p.identity = false;
  hear_text_.clear();
  buildHear(p, hear_text_);
  if (!hear_text_.empty()) frame.hear = &hear_text_;
  // Vision goes into messages 0, 3, 6 and so on, one every 0.06 s. p.sent counts what this player
  // was sent, so the rhythm starts with its own first message.
  if (p.sent % 3 == 0) {
    vision_text_.clear();
    vision_.see(p.body, p.calibration, ball, list, vision_text_);
    frame.vision = &vision_text_;
  }
  writePerception(p.body, frame, out);
}

void FieldServer::deliver(Player& p, const std::string& message) {
  if (p.link->send(message) != Client::kOpen) {
    drop(p, "does not read its messages; closing its link", "not reading");
    return;
  }
  recordSent(p, message);
  ++p.sent;
  ++records[p.record].cycles;
}

void FieldServer::sendPerceptions() {
  std::vector<const Robot*> list = robots();
  for (auto& p : players_) {
    if (!p->robot || p->dropped) continue;
    message_.clear();
    buildPerception(*p, list, message_);
    deliver(*p, message_);
  }
}

void FieldServer::buildPerceptions() {
  std::vector<const Robot*> list = robots();
  for (auto& p : players_) {
    if (!p->robot || p->dropped) continue;
    p->built.clear();
    buildPerception(*p, list, p->built);
  }
}

void FieldServer::sendBuiltPerceptions() {
  for (auto& p : players_) {
    if (p->robot && !p->dropped) deliver(*p, p->built);
  }
}

void FieldServer::placeBall(const VecPosition& at) {
  // Both copies are set: stepWorld reads ball back from the world, so a change to ball alone would
  // be lost at the next step.
  ball = at;
  if (world_) world_->placeBall(at);
}

void FieldServer::stepWorld() {
  // The ball waits on the centre spot before the kick-off and goes back there
  // when a goal's pause ends, as on the real server.
  if (game_.ballOnCentreSpot()) placeBall(VecPosition(0, 0, field::kBallRadius));
  if (game_.setPieceWaits()) holdSetPiece();
  world_->step();
  // The toucher is noted, and the robots and the ball take their places from the world, before
  // refereeBall judges the new position.
  noteBallToucher();
  for (auto& p : players_) p->body.follow();
  ball = world_->ballPosition();
  if (game_.ballInPlay()) refereeBall();
}

void FieldServer::notePlay(Player& p) {
  PlayerRecord& record = records[p.record];
  bool lying = p.body.lying();
  // Only a change of state counts, so a robot that stays down for 100 cycles has one fall.
  if (record.initialised && lying && !record.lying) ++record.falls;
  if (record.initialised && !lying && record.lying) ++record.getUps;
  record.lying = lying;
  if (!record.initialised || cycle_ % kWalkSampleCycles != 0) return;
  // Beams before a kick-off are placements, not walking.
  double step = (p.body.position - p.walkedFrom).getMagnitude();
  if (p.walkSampled && !game_.beamAllowed() && step < kMaxWalkSample) {
    record.walked += step;
    record.track.push_back(p.body.position);
  }
  // Moved on even when the sample was not counted: after a beam of 5 m the next half second is
  // measured from the new place.
  p.walkedFrom = p.body.position;
  p.walkSampled = true;
}

// A message holds no line break (atoms and said texts have none), so one a line
// keeps them apart.
void FieldServer::recordSent(const Player& p, const std::string& message) {
  if (!trace_.is_open() || p.body.side != Side::Left || p.body.unum != options_.recordUnum) return;
  trace_ << message << '\n';
}

void FieldServer::buildHear(Player& listener, std::string& out) {
  const Robot& me = listener.body;
  for (const Said& s : said_) {
    const Robot& speaker = s.speaker->body;
    if (s.speaker == &listener) {
      hearing::append(options_.labelledHear, speaker.team, game_.time(), "self", s.text, out);
      continue;
    }
    if (!me.initialised || !speaker.initialised) continue;
    VecPosition from = speaker.torsoCentre() - me.torsoCentre();
    // Range is tested before take, so a shout from too far away uses up no capacity. Teammates and
    // opponents have separate capacities, so one team cannot crowd out the other.
    if (from.getMagnitude() > hearing::kRange) continue;
    hearing::Capacity& channel = speaker.team == me.team ? listener.mates : listener.opponents;
    if (!channel.take()) continue;
    // A speaker at 3 m along x and 3 m along y in the listener's team frame gives the direction
    // 45.00.
    VecPosition teamFrom = me.toTeamFrame(from);
    char direction[32];
    std::snprintf(direction, sizeof(direction), "%.2f",
                  atan2Deg(teamFrom.y, teamFrom.x));
    hearing::append(options_.labelledHear, speaker.team, game_.time(), direction, s.text, out);
  }
}

void FieldServer::finish() {
  for (auto& p : players_) {
    PlayerRecord& record = records[p->record];
    // A reason already given by drop stands; the players still connected get this one.
    if (record.ended.empty()) record.ended = "server stopped";
  }
  players_.clear();
  truth_.close();
  trace_.close();
}

void FieldServer::report(std::ostream& out) {
  Summary::print(records, cycle_, out);
  Summary::printPlay(records, teams_[0], game_.scoreLeft(), teams_[1], game_.scoreRight(), out);
  // A picture that cannot be written is only reported: the summary is already printed, and the
  // replay is still finished.
  if (!options_.svg.empty() && !SvgPicture::save(options_.svg, records, ball)) {
    say("cannot write the picture " + options_.svg);
  }
  finishReplay(out);
}
