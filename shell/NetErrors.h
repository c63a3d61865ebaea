#ifndef VELMARK_SHELL_NETERRORS_H
#define VELMARK_SHELL_NETERRORS_H

#include <stdexcept>
#include <string>

namespace velmark {
namespace net {

/// Base of the socket layer's errors; what() is the system's text for the error number.
class SocketErr : public std::runtime_error {
 public:
  SocketErr(int err);
  int err() const { return err_; }

 private:
  int err_;
};

class BindErr : public SocketErr {
 public:
  using SocketErr::SocketErr;
};

class ConnectErr : public SocketErr {
 public:
  using SocketErr::SocketErr;
};

/// Thrown when a host name cannot be resolved to an IPv4 address.
class HostNotFound : public std::runtime_error {
 public:
  explicit HostNotFound(const std::string& host);
};

}  // namespace net
}  // namespace velmark

#endif
