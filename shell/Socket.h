#ifndef VELMARK_SHELL_SOCKET_H
#define VELMARK_SHELL_SOCKET_H

namespace velmark {
namespace net {

class Addr;

/// A socket descriptor with the few operations the server link needs.
/// This layer throws; its callers catch.
class Socket {
 public:
  /// CHECK retries a call that a signal interrupted; DONT_CHECK returns its result as it is.
  enum CheckingType { CHECK, DONT_CHECK };

  virtual ~Socket();
  Socket(const Socket&) = delete;
  Socket& operator=(const Socket&) = delete;

  /// Throws BindErr.
  void bind(const Addr& addr);
  /// Throws ConnectErr.
  void connect(const Addr& addr);
  bool isConnected() const { return connected_; }
  int getFD() const { return fd_; }

  /// Returns the bytes read, 0 when the peer has closed the link, -1 on error (errno set).
  int recv(char* buf, unsigned int len, int flags = 0, CheckingType check = CHECK);
  /// Writes the whole buffer; returns the bytes written or -1 on error (errno set).
  /// Never raises SIGPIPE: a closed peer shows as an error.
  int send(const char* buf, unsigned int len, int flags = 0, CheckingType check = CHECK);
  void close();

 protected:
  /// Takes ownership of `fd`; throws SocketErr when it is negative.
  explicit Socket(int fd);

 private:
  int fd_;
  bool connected_ = false;
};

}  // namespace net
}  // namespace velmark

#endif
