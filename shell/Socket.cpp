/*
 * Wraps one descriptor from construction to close; setup failures are thrown, while recv and send
 * return -1 and leave errno to the caller.
 */
#include "shell/Socket.h"

#include <errno.h>
#include <sys/socket.h>
#include <unistd.h>

#include "shell/Addr.h"
#include "shell/NetErrors.h"

namespace velmark {
namespace net {

Socket::Socket(int fd) : fd_(fd) {
  if (fd_ < 0) throw SocketErr(errno);
}

Socket::~Socket() { close(); }

void Socket::bind(const Addr& addr) {
  const sockaddr_in& a = addr.getAddr();
  if (::bind(fd_, reinterpret_cast<const sockaddr*>(&a), sizeof(a)) < 0) throw BindErr(errno);
}

void Socket::connect(const Addr& addr) {
  const sockaddr_in& a = addr.getAddr();
  int result;
  do {
    result = ::connect(fd_, reinterpret_cast<const sockaddr*>(&a), sizeof(a));
  } while (result < 0 && errno == EINTR);
  if (result < 0) throw ConnectErr(errno);
  connected_ = true;
}

// May return fewer than `len` bytes; a caller needing more must call again.
int Socket::recv(char* buf, unsigned int len, int flags, CheckingType check) {
  ssize_t got;
  do {
    got = ::recv(fd_, buf, len, flags);
  } while (got < 0 && errno == EINTR && check == CHECK);
  return static_cast<int>(got);
}

int Socket::send(const char* buf, unsigned int len, int flags, CheckingType check) {
  unsigned int sent = 0;
  while (sent < len) {
    // A short write resumes where it stopped: with len 10 and 4 bytes taken, the next call offers
    // 6 from buf + 4.
    ssize_t wrote = ::send(fd_, buf + sent, len - sent, flags | MSG_NOSIGNAL);
    if (wrote < 0 && errno == EINTR && check == CHECK) continue;
    if (wrote < 0) return -1;
    sent += static_cast<unsigned int>(wrote);
  }
  return static_cast<int>(sent);
}

void Socket::close() {
  if (fd_ >= 0) ::close(fd_);
  // Makes a repeated close, such as the destructor's, a no-op.
  fd_ = -1;
  connected_ = false;
}

}  // namespace net
}  // namespace velmark
