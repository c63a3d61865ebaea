/*
 * Moves framed messages over a socket that has to be non-blocking, since receive() reads until
 * nothing is left. Incoming bytes pass through the frame reader into `frames`; outgoing ones
 * collect in out_, where sent_ marks how far flush() has got.
 */
#include "field/Client.h"

#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

namespace {
const size_t kMaxBacklog = 1 << 20;  // bytes of unsent output before a player counts as gone
}

Client::Client(int fd) : fd_(fd) {}

Client::~Client() { ::close(fd_); }

Client::Status Client::receive() {
  char buffer[16384];
  for (;;) {
    ssize_t got = ::recv(fd_, buffer, sizeof(buffer), 0);
    if (got > 0) {
      reader_.append(buffer, static_cast<size_t>(got));
      continue;
    }
    if (got < 0 && errno == EINTR) continue;
    // errno counts only after a failed recv(). Frames that arrived before the link closed are
    // still delivered below.
    bool closed = got == 0 || (errno != EAGAIN && errno != EWOULDBLOCK);
    for (;;) {
      FrameReader::Result r = reader_.next(payload_, tooLong);
      if (r == FrameReader::kTooLong) return kTooLong;
      if (r == FrameReader::kNeedMore) break;
      frames.push_back(payload_);
    }
    return closed ? kClosed : kOpen;
  }
}

Client::Status Client::send(const std::string& payload) {
  if (sent_ == out_.size()) {
    out_.clear();
    sent_ = 0;
  }
  appendFrame(payload, out_);
  if (out_.size() - sent_ > kMaxBacklog) return kBackedUp;
  return flush();
}

Client::Status Client::flush() {
  while (sent_ < out_.size()) {
    // MSG_NOSIGNAL turns a write to a vanished peer into an error return instead of a SIGPIPE.
    ssize_t wrote = ::send(fd_, out_.data() + sent_, out_.size() - sent_, MSG_NOSIGNAL);
    if (wrote > 0) {
      sent_ += static_cast<size_t>(wrote);
    } else if (wrote < 0 && errno == EINTR) {
      continue;
    } else if (wrote < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      return kOpen;
    } else {
      return kClosed;
    }
  }
  return kOpen;
}
