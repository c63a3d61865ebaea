// What the practice server tells its monitors and does with their commands.
#include <algorithm>

#include "field/FieldServer.h"
#include "physics/World.h"

// Supplies the connected monitors with the scene and carries out the orders they send. A new link
// gets a scene at once, and updateMonitors sends the current one to the links every second cycle.
// Orders are parsed into orders_ and passed one by one to obey, which acts on the ball, a robot or
// the game. scene_ is a buffer shared by both senders, so each rebuilds it before sending.
void FieldServer::acceptMonitors() {
  for (int fd = monitorListener_.accept(); fd >= 0; fd = monitorListener_.accept()) {
    monitors_.push_back(std::make_unique<Client>(fd));
    sendScene(*monitors_.back());
  }
}

// A monitor that closes, sends what is no monitor message or stops reading is
// let go; the game goes on.
void FieldServer::receiveFromMonitor(size_t index) {
  std::unique_ptr<Client>& monitor = monitors_[index];
  // The status is looked at only after the queued frames are handled, so orders that arrived just
  // before the link closed are still obeyed.
  Client::Status status = monitor->receive();
  while (!monitor->frames.empty()) {
    if (!FieldMonitor::readOrders(monitor->frames.front(), orders_)) {
      say("monitor: a message that is not a list of monitor commands: " +
          monitor->frames.front().substr(0, 80));
    }
    monitor->frames.pop_front();
    for (const FieldMonitor::Order& order : orders_) obey(order, *monitor);
  }
  if (status != Client::kOpen) monitor.reset();
}

void FieldServer::obey(const FieldMonitor::Order& order, Client& monitor) {
  using Order = FieldMonitor::Order;
  switch (order.kind) {
    case Order::Ball: {
      // An order with only a velocity keeps the ball where it is; the velocity itself needs the
      // physics world and is ignored without one.
      VecPosition at = order.hasPos ? order.pos : ball;
      placeBall(at);
      if (world_ && order.hasVel) world_->placeBall(at, order.vel);
      return;
    }
    case Order::AgentPosition:
    case Order::AgentMove: {
      Player* p = findRobot(order.leftTeam ? Side::Left : Side::Right, order.unum);
      if (p == nullptr) return;
      if (order.kind == Order::AgentPosition) {
        p->body.moveTorsoTo(order.pos);
      } else {
        // The server turns the torso, whose forward axis is its local +y.
        p->body.place(order.pos.x, order.pos.y, order.turn + 90, order.pos.z);
      }
      return;
    }
    case Order::PlayMode: game_.setPlayMode(order.name); return;
    case Order::KickOff: game_.kickOff(order.leftTeam); return;
    case Order::FullState: sendScene(monitor); return;
    case Order::Unknown: return;
  }
}

// The send result is not used and the link is kept, which matters when obey() calls this:
// receiveFromMonitor is still working with the same Client.
void FieldServer::sendScene(Client& monitor) {
  scene_.clear();
  FieldMonitor::write(game_, teams_, robots(), ball, scene_);
  monitor.send(scene_);
}

void FieldServer::updateMonitors() {
  if (monitors_.empty() || cycle_ % kMonitorCycles != 0) return;
  scene_.clear();
  FieldMonitor::write(game_, teams_, robots(), ball, scene_);
  for (auto& m : monitors_) {
    // Failed links are only emptied here and erased after the loop, because erasing inside it
    // would invalidate the iteration.
    if (m->send(scene_) != Client::kOpen) m.reset();
  }
  monitors_.erase(std::remove_if(monitors_.begin(), monitors_.end(),
                                 [](const std::unique_ptr<Client>& m) { return !m; }),
                  monitors_.end());
}
