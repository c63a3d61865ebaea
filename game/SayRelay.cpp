/*
 * Relays whole messages between players and the server over pairs of links, and reads each player
 * message on its way for uniform numbers, beams and said texts. The caller opens the relay once,
 * then repeatedly polls the descriptors it offers and calls service(), which accepts new players
 * and runs pass() on every link. A link starts with a player side only and gains its server side
 * when a first message arrives. Said texts pile up in a public list that nothing here empties.
 */
#include "game/SayRelay.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace {

const int kAgentPort = 3100;

void nonBlocking(int fd) {
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
  // Turns off Nagle's algorithm, so small messages leave at once instead of waiting to be merged
  // with later ones.
  int one = 1;
  ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof(one));
}

bool toAddress(const std::string& text, sockaddr_in& a) {
  a = sockaddr_in{};
  a.sin_family = AF_INET;
  a.sin_port = htons(kAgentPort);
  return ::inet_pton(AF_INET, text.c_str(), &a.sin_addr) == 1;
}

int connectTo(const std::string& address) {
  sockaddr_in a;
  if (!toAddress(address, a)) return -1;
  int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return -1;
  if (::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof(a)) != 0) {
    ::close(fd);
    return -1;
  }
  // Only now non-blocking: connect() above may block, so its result is final when it returns.
  nonBlocking(fd);
  return fd;
}

}  // namespace

SayRelay::~SayRelay() {
  if (listener_ >= 0) ::close(listener_);
}

bool SayRelay::open(const std::string& address, const std::string& serverAddress) {
  serverAddress_ = serverAddress;
  sockaddr_in a;
  if (!toAddress(address, a)) {
    error = "not an IPv4 address: " + address;
    return false;
  }
  listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  // SO_REUSEADDR lets the relay bind again while old connections on this address are still in
  // TIME_WAIT.
  int one = 1;
  ::setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof(one));
  if (::bind(listener_, reinterpret_cast<sockaddr*>(&a), sizeof(a)) != 0 || ::listen(listener_, 16) != 0) {
    error = "cannot listen on " + address + ":3100: " + std::strerror(errno);
    return false;
  }
  nonBlocking(listener_);
  return true;
}

void SayRelay::addPollFds(std::vector<pollfd>& fds) const {
  if (listener_ >= 0) fds.push_back({listener_, POLLIN, 0});
  for (const Link& link : links_) {
    // POLLOUT is asked for only with output pending; an idle socket is nearly always writable and
    // would make every poll return at once.
    short toPlayer = link.player->pendingOutput() ? POLLOUT : 0;
    fds.push_back({link.player->fd(), static_cast<short>(POLLIN | toPlayer), 0});
    if (link.server == nullptr) continue;
    short toServer = link.server->pendingOutput() ? POLLOUT : 0;
    fds.push_back({link.server->fd(), static_cast<short>(POLLIN | toServer), 0});
  }
}

void SayRelay::accept() {
  for (;;) {
    // The listener is non-blocking, so accept4 fails once no player is waiting, which ends the
    // loop.
    int fd = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0) return;
    nonBlocking(fd);
    Link link;
    link.player.reset(new Client(fd));
    links_.push_back(std::move(link));
  }
}

// The server's link opens with the player's first message, which is already
// on its way when the server accepts. In lock-step the server counts a new
// agent as answering for only its first 5 cycles: a link opened at once, with
// the message still in the relay, left the server waiting for an agent that
// had been sent nothing, and the game stalled.
bool SayRelay::linkToServer(Link& link) {
  if (link.server != nullptr) return true;
  int server = connectTo(serverAddress_);
  if (server < 0) return false;
  link.server.reset(new Client(server));
  return true;
}

void SayRelay::noteSaid(Link& link, const std::string& message) {
  const char* init = std::strstr(message.c_str(), "(init (unum ");
  if (init != nullptr) {
    // Skips the 12 characters of "(init (unum ". A number outside 1 to 99 is stored as 0, the same
    // as no init yet.
    long unum = std::strtol(init + 12, nullptr, 10);
    link.unum = unum > 0 && unum < 100 ? static_cast<int>(unum) : 0;
  }
  if (message.find("(beam ") != std::string::npos) link.beamed = true;
  for (size_t at = message.find("(say "); at != std::string::npos; at = message.find("(say ", at + 1)) {
    size_t end = message.find(')', at);
    if (end == std::string::npos) break;
    said.push_back({link.unum, message.substr(at + 5, end - at - 5)});
  }
}

// Searches current links only, so a player whose link was dropped no longer counts as beamed.
bool SayRelay::beamed(int unum) const {
  for (const Link& link : links_) {
    if (link.unum == unum && link.beamed) return true;
  }
  return false;
}

// False tells service() to drop the link. Frames received along with a close are still passed on
// first.
bool SayRelay::pass(Link& link) {
  bool open = link.player->receive() == Client::kOpen;
  if (link.player->frames.empty() && link.server == nullptr) return open;
  if (!linkToServer(link)) return false;
  for (const std::string& frame : link.player->frames) {
    noteSaid(link, frame);
    // The send stands before "&& open", so the remaining frames are still offered after one has
    // failed.
    open = link.server->send(frame) != Client::kClosed && open;
  }
  link.player->frames.clear();
  bool serverOpen = link.server->receive() == Client::kOpen;
  for (const std::string& frame : link.server->frames) {
    open = link.player->send(frame) != Client::kClosed && open;
  }
  link.server->frames.clear();
  link.server->flush();
  link.player->flush();
  return open && serverOpen;
}

void SayRelay::service() {
  if (listener_ >= 0) accept();
  for (size_t i = 0; i < links_.size();) {
    if (pass(links_[i])) {
      ++i;
    } else {
      // The next link moves into this index, so i stays where it is.
      links_.erase(links_.begin() + static_cast<long>(i));
    }
  }
}
