/*
 * Speaks length-prefixed frames over a blocking TCP connection. The constructor leaves fd_ at -1
 * when it cannot connect, so connected() has to be checked first. send wraps a payload in a frame
 * for sendRaw, which can also be called directly with bytes that form no whole frame; read takes
 * the length and then the payload through readExactly.
 */
#include "field/TestClient.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>

#include "field/FrameReader.h"

namespace {
const int kSafetyTimeoutMs = 20000;
}

TestClient::TestClient(const std::string& address, int port) {
  int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in addr;
  std::memset(&addr, 0, sizeof(addr));
  addr.sin_family = AF_INET;
  addr.sin_port = htons(static_cast<uint16_t>(port));
  inet_pton(AF_INET, address.c_str(), &addr.sin_addr);
  if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) < 0) {
    ::close(fd);
    return;
  }
  fd_ = fd;
}

TestClient::~TestClient() {
  if (fd_ >= 0) ::close(fd_);
}

void TestClient::sendRaw(const std::string& bytes) {
  size_t sent = 0;
  while (sent < bytes.size()) {
    // send may take only part of the bytes, hence the loop. MSG_NOSIGNAL turns a closed link into
    // an error return instead of a SIGPIPE that would end the process.
    ssize_t n = ::send(fd_, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
    if (n <= 0) return;
    sent += static_cast<size_t>(n);
  }
}

void TestClient::send(const std::string& payload) {
  std::string frame;
  appendFrame(payload, frame);
  sendRaw(frame);
}

bool TestClient::readExactly(char* dest, size_t count) {
  size_t have = 0;
  while (have < count) {
    pollfd p = {fd_, POLLIN, 0};
    // The time-out applies to each wait, not to the whole count.
    if (::poll(&p, 1, kSafetyTimeoutMs) != 1) return false;
    ssize_t n = ::recv(fd_, dest + have, count - have, 0);
    if (n <= 0) return false;
    have += static_cast<size_t>(n);
  }
  return true;
}

bool TestClient::read(std::string& payload) {
  unsigned char prefix[4];
  if (!readExactly(reinterpret_cast<char*>(prefix), 4)) return false;
  // The length comes highest byte first: 0, 0, 1, 2 means 258.
  uint32_t n = (uint32_t(prefix[0]) << 24) | (uint32_t(prefix[1]) << 16) |
               (uint32_t(prefix[2]) << 8) | prefix[3];
  payload.assign(n, '\0');
  return n == 0 || readExactly(&payload[0], n);
}

bool TestClient::closedByServer() {
  std::string ignored;
  while (read(ignored)) {
  }
  // read also fails on a time-out, so the end is confirmed here: a closed link is readable at once
  // and recv returns 0.
  pollfd p = {fd_, POLLIN, 0};
  char c;
  return ::poll(&p, 1, 0) == 1 && ::recv(fd_, &c, 1, 0) == 0;
}
