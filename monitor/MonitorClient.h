#ifndef VELMARK_MONITOR_MONITORCLIENT_H
#define VELMARK_MONITOR_MONITORCLIENT_H

#include <cstddef>
#include <string>

/// A TCP link to the real server's monitor port (3200), framed both ways as the
/// server frames it: a 4-byte big-endian length, then the text. It serves any
/// peer that frames this way, the agent port too. Nothing it does throws; on
/// trouble it returns false and says why in `error`.
class MonitorClient {
 public:
  MonitorClient() = default;
  ~MonitorClient();
  MonitorClient(const MonitorClient&) = delete;
  MonitorClient& operator=(const MonitorClient&) = delete;

  /// Connects to `host` (a name or an address) at `port`, closing a link it had.
  bool connect(const std::string& host, int port);
  /// Waits up to `timeoutMs` milliseconds (0: only what has arrived) for the next
  /// whole message. False on a time-out (with `error` empty), a closed link or a
  /// frame longer than kMaxMessage.
  bool receive(std::string& message, int timeoutMs);
  /// Sends one framed message; false when the link is closed or fails.
  bool send(const std::string& text);
  void close();
  bool isOpen() const { return fd_ >= 0; }
  /// The socket, for a caller's poll; -1 when closed.
  int fd() const { return fd_; }

  static const size_t kMaxMessage = 64 << 20;  // a full scene of 22 robots is far smaller

  std::string error;

 private:
  bool nextFrame(std::string& message);
  bool fail(const std::string& why);

  int fd_ = -1;
  std::string buffer_;
  size_t start_ = 0;  // where the next frame begins in buffer_
};

#endif
