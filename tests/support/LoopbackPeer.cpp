/*
 * Makes a loopback TCP link within one process; link() has to succeed before write(), and
 * discard() closes the accepted end but not the listener.
 */
#include "tests/support/LoopbackPeer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>

#include "shell/Connection.h"

LoopbackPeer::~LoopbackPeer() {
  discard();
  if (listenFd_ >= 0) close(listenFd_);
}

bool LoopbackPeer::link() {
  listenFd_ = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr;
  std::memset(&addr, 0, sizeof(addr));
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t size = sizeof(addr);
  // Port 0, left by the memset, lets bind() pick a free port, which getsockname() writes back into
  // addr.
  if (listenFd_ < 0 || bind(listenFd_, reinterpret_cast<sockaddr*>(&addr), size) < 0 ||
      listen(listenFd_, 1) < 0 || getsockname(listenFd_, reinterpret_cast<sockaddr*>(&addr), &size) < 0) {
    return false;
  }
  Connection* connection = Connection::getSingleton();
  connection->SetHostAdd("127.0.0.1");
  connection->SetPortNum(ntohs(addr.sin_port));
  if (!connection->init()) return false;
  peerFd_ = accept(listenFd_, nullptr, nullptr);
  return peerFd_ >= 0;
}

bool LoopbackPeer::write(const char* bytes, std::size_t count) {
  while (count > 0) {
    // One send may take only part of the bytes; MSG_NOSIGNAL turns a closed link into an error
    // instead of SIGPIPE.
    ssize_t wrote = send(peerFd_, bytes, count, MSG_NOSIGNAL);
    if (wrote <= 0) return false;
    bytes += wrote;
    count -= static_cast<std::size_t>(wrote);
  }
  return true;
}

void LoopbackPeer::discard() {
  if (peerFd_ >= 0) close(peerFd_);
  // Keeps the destructor's discard() from closing the same descriptor twice.
  peerFd_ = -1;
}
