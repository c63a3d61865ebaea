/*
 * Opens a non-blocking IPv4 listening socket and hands out its connections. The descriptor is
 * stored only once listen has succeeded, so after a failed first open accept still returns -1 and
 * the destructor has nothing to close.
 */
#include "field/Listener.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

Listener::~Listener() {
  if (fd_ >= 0) ::close(fd_);
}

bool Listener::open(const std::string& host, int port, std::string& error) {
  std::string where = host + ":" + std::to_string(port);
  sockaddr_in addr;
  std::memset(&addr, 0, sizeof(addr));
  addr.sin_family = AF_INET;
  addr.sin_port = htons(static_cast<uint16_t>(port));
  if (inet_pton(AF_INET, host.c_str(), &addr.sin_addr) != 1) {
    error = "'" + host + "' is not an IPv4 address";
    return false;
  }
  int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (fd < 0) {
    error = std::string("cannot open a socket: ") + std::strerror(errno);
    return false;
  }
  // Lets a restarted server bind while old connections on the port are still in TIME_WAIT.
  int on = 1;
  ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof(on));
  if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) < 0 || ::listen(fd, 16) < 0) {
    // Saved first, because close may overwrite errno.
    int err = errno;
    ::close(fd);
    if (err == EADDRINUSE) {
      error = where + " is already in use: another server (or practice server) is running there";
    } else {
      error = "cannot listen on " + where + ": " + std::strerror(err);
    }
    return false;
  }
  fd_ = fd;
  return true;
}

int Listener::accept() {
  if (fd_ < 0) return -1;
  // On Linux the new socket does not inherit the listener's non-blocking flag, so it is asked for
  // again.
  return ::accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
}
