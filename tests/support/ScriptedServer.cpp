/*
 * Plays the server side of a link on blocking sockets, where each frame is a four-byte length in
 * network order followed by the payload. The constructor listens, accept() takes the one client,
 * and the send and read calls then share that descriptor. Reads pass through readExactly, which
 * joins partial receives, and each complete frame is also stored in frames.
 */
#include "tests/support/ScriptedServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>

#include "tests/support/TestAddress.h"

namespace {

const int kSafetyTimeoutMs = 20000;

// The limit applies to each wait, not to a whole frame, so a peer that keeps trickling bytes can
// take longer. A hang-up also ends the wait, and recv then reports it.
bool waitReadable(int fd) {
  pollfd p = {fd, POLLIN, 0};
  return poll(&p, 1, kSafetyTimeoutMs) == 1;
}

// A length of 5 becomes the bytes 0, 0, 0, 5 on any host.
std::string prefixOf(uint32_t length) {
  uint32_t networkOrder = htonl(length);
  return std::string(reinterpret_cast<const char*>(&networkOrder), 4);
}

}  // namespace

ScriptedServer::ScriptedServer() : claim_(claimTestAddress()) {
  int fd = socket(AF_INET, SOCK_STREAM, 0);
  int on = 1;
  setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof(on));
  sockaddr_in addr;
  std::memset(&addr, 0, sizeof(addr));
  addr.sin_family = AF_INET;
  addr.sin_port = htons(AddressClaim::kAgentPort);
  inet_pton(AF_INET, claim_.address.c_str(), &addr.sin_addr);
  // On failure listenFd_ stays -1, which makes listening() and accept() return false.
  if (bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) < 0 || listen(fd, 4) < 0) {
    close(fd);
    return;
  }
  listenFd_ = fd;
}

ScriptedServer::~ScriptedServer() {
  closeClient();
  if (listenFd_ >= 0) close(listenFd_);
}

bool ScriptedServer::accept() {
  if (listenFd_ < 0 || !waitReadable(listenFd_)) return false;
  clientFd_ = ::accept(listenFd_, nullptr, nullptr);
  return clientFd_ >= 0;
}

void ScriptedServer::sendRaw(const std::string& bytes) {
  size_t sent = 0;
  while (sent < bytes.size()) {
    // MSG_NOSIGNAL turns a write to a closed link into an error instead of a SIGPIPE that would
    // end the test program.
    ssize_t wrote = send(clientFd_, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
    if (wrote <= 0) return;
    sent += static_cast<size_t>(wrote);
  }
}

void ScriptedServer::sendPrefix(uint32_t length) { sendRaw(prefixOf(length)); }

// In one piece: a prefix sent on its own would wait for the player's
// acknowledgement before the payload may follow.
void ScriptedServer::sendFrame(const std::string& payload) {
  sendRaw(prefixOf(static_cast<uint32_t>(payload.size())) + payload);
}

void ScriptedServer::closeClient() {
  if (clientFd_ >= 0) close(clientFd_);
  clientFd_ = -1;
}

bool ScriptedServer::readExactly(char* dest, size_t count) {
  size_t have = 0;
  while (have < count) {
    if (!waitReadable(clientFd_)) return false;
    ssize_t got = recv(clientFd_, dest + have, count - have, 0);
    if (got <= 0) return false;
    have += static_cast<size_t>(got);
  }
  return true;
}

bool ScriptedServer::readFrame(std::string& payload) {
  uint32_t networkOrder = 0;
  // poll ignores a negative descriptor, so without the first check a missing client would cost the
  // full time-out.
  if (clientFd_ < 0 || !readExactly(reinterpret_cast<char*>(&networkOrder), 4)) return false;
  payload.assign(ntohl(networkOrder), '\0');
  if (!readExactly(&payload[0], payload.size())) return false;
  frames.push_back(payload);
  return true;
}

bool ScriptedServer::readUntil(const std::string& payload) {
  std::string frame;
  while (readFrame(frame)) {
    if (frame == payload) return true;
  }
  return false;
}

void ScriptedServer::readToEnd() {
  std::string frame;
  while (readFrame(frame)) {
  }
}

// Also true once the player has closed the link, since end of stream counts as readable.
bool ScriptedServer::pending() const {
  pollfd p = {clientFd_, POLLIN, 0};
  return poll(&p, 1, 0) == 1;
}
