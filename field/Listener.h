#ifndef VELMARK_FIELD_LISTENER_H
#define VELMARK_FIELD_LISTENER_H

#include <string>

/// The server's listening TCP socket.
class Listener {
 public:
  Listener() = default;
  ~Listener();
  Listener(const Listener&) = delete;
  Listener& operator=(const Listener&) = delete;

  /// Listens on `host`:`port`; false with a message in `error` (a taken port
  /// says so and names the address).
  bool open(const std::string& host, int port, std::string& error);
  /// A new non-blocking connection, or -1 when none is waiting.
  int accept();
  int fd() const { return fd_; }

 private:
  int fd_ = -1;
};

#endif
