/*
 * Carries length-prefixed texts over one TCP socket. Received bytes gather in buffer_, and receive
 * takes whole frames from there before it waits for more, so a frame may arrive in pieces or
 * together with others. Failures on an open link pass through fail, which stores the reason and
 * closes the socket; a time-out leaves link and buffer as they are.
 */
#include "monitor/MonitorClient.h"

#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>

MonitorClient::~MonitorClient() { close(); }

// Dropping the buffer keeps half a frame of an old link from being read as the start of a new one.
// Repeated calls are harmless, as fd_ is then -1.
void MonitorClient::close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  buffer_.clear();
  start_ = 0;
}

bool MonitorClient::fail(const std::string& why) {
  error = why;
  close();
  return false;
}

bool MonitorClient::connect(const std::string& host, int port) {
  close();
  error.clear();
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  int rc = getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found);
  if (rc != 0) return fail("unknown host " + host + ": " + gai_strerror(rc));
  std::string why = "no address";
  // Addresses are tried in the order found until one connects; `why` keeps the reason of the
  // latest refused connect.
  for (addrinfo* a = found; a != nullptr && fd_ < 0; a = a->ai_next) {
    int fd = ::socket(a->ai_family, a->ai_socktype | SOCK_CLOEXEC, a->ai_protocol);
    if (fd < 0) continue;
    if (::connect(fd, a->ai_addr, a->ai_addrlen) == 0) {
      fd_ = fd;
    } else {
      // The reason is read before the socket is closed, since closing may overwrite errno.
      why = std::strerror(errno);
      ::close(fd);
    }
  }
  freeaddrinfo(found);
  if (fd_ < 0) return fail("cannot connect to " + host + ":" + std::to_string(port) + ": " + why);
  return true;
}

// False means either that bytes are lacking or that the length was refused; in the second case the
// link is closed, which is how receive tells them apart.
bool MonitorClient::nextFrame(std::string& message) {
  if (buffer_.size() - start_ < 4) return false;
  // Unsigned bytes matter here: a signed char of 0x80 or more would spread its sign over the
  // higher bits of the length.
  const unsigned char* p = reinterpret_cast<const unsigned char*>(buffer_.data() + start_);
  uint32_t length = (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
  if (length > kMaxMessage) return fail("message too long: " + std::to_string(length) + " bytes");
  if (buffer_.size() - start_ - 4 < length) return false;
  message.assign(buffer_, start_ + 4, length);
  // Taking a frame just moves start_, by 14 for a text of 10 bytes; the bytes are erased later,
  // before the next append.
  start_ += 4 + length;
  if (start_ == buffer_.size()) {
    buffer_.clear();
    start_ = 0;
  }
  return true;
}

bool MonitorClient::receive(std::string& message, int timeoutMs) {
  error.clear();
  char chunk[65536];
  while (fd_ >= 0) {
    // Buffered frames come first, because poll knows nothing of bytes already read from the
    // socket.
    if (nextFrame(message)) return true;
    if (fd_ < 0) return false;
    pollfd p = {fd_, POLLIN, 0};
    int ready = ::poll(&p, 1, timeoutMs);
    if (ready < 0 && errno == EINTR) continue;
    if (ready < 0) return fail(std::string("poll: ") + std::strerror(errno));
    if (ready == 0) return false;
    ssize_t got = ::recv(fd_, chunk, sizeof(chunk), 0);
    if (got < 0 && errno == EINTR) continue;
    if (got == 0) return fail("the server closed the link");
    if (got < 0) return fail(std::string("receive: ") + std::strerror(errno));
    buffer_.erase(0, start_);  // what is left is at most one partial frame
    start_ = 0;
    buffer_.append(chunk, static_cast<size_t>(got));
  }
  if (error.empty()) error = "not connected";
  return false;
}

bool MonitorClient::send(const std::string& text) {
  if (fd_ < 0) {
    error = "not connected";
    return false;
  }
  uint32_t n = static_cast<uint32_t>(text.size());
  std::string frame = {char(n >> 24), char(n >> 16), char(n >> 8), char(n)};
  frame += text;
  size_t sent = 0;
  while (sent < frame.size()) {
    // The kernel may take part of the frame, hence the loop. MSG_NOSIGNAL turns a write to a
    // closed link into an error instead of a SIGPIPE that would end the process.
    ssize_t wrote = ::send(fd_, frame.data() + sent, frame.size() - sent, MSG_NOSIGNAL);
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote <= 0) return fail(std::string("send: ") + std::strerror(errno));
    sent += static_cast<size_t>(wrote);
  }
  return true;
}
