#ifndef VELMARK_FIELD_CLIENT_H
#define VELMARK_FIELD_CLIENT_H

#include <cstdint>
#include <deque>
#include <string>

#include "field/FrameReader.h"

/// One player's link: a non-blocking socket with framing both ways. Frames that
/// the socket does not take at once wait in an output buffer.
class Client {
 public:
  enum Status { kOpen, kClosed, kTooLong, kBackedUp };

  explicit Client(int fd);
  ~Client();
  Client(const Client&) = delete;
  Client& operator=(const Client&) = delete;

  /// Reads what has arrived; whole frames go to `frames`. kTooLong when a frame
  /// announces more than 16380 bytes (its length in `tooLong`).
  Status receive();
  /// Frames `payload` and sends what the socket takes now. kBackedUp when the
  /// player has not read for so long that the output buffer is full.
  Status send(const std::string& payload);
  /// Sends more of the output buffer.
  Status flush();
  bool pendingOutput() const { return out_.size() > sent_; }
  int fd() const { return fd_; }

  std::deque<std::string> frames;
  uint32_t tooLong = 0;

 private:
  int fd_;
  FrameReader reader_;
  std::string out_;
  size_t sent_ = 0;
  std::string payload_;  // reused for each frame read
};

#endif
