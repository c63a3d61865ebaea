#ifndef VELMARK_SHELL_TCPSOCKET_H
#define VELMARK_SHELL_TCPSOCKET_H

#include "shell/Socket.h"

namespace velmark {
namespace net {

/// An IPv4 stream socket, created unbound and unconnected. Throws SocketErr when
/// the system has no socket to give.
class TCPSocket : public Socket {
 public:
  TCPSocket();
};

}  // namespace net
}  // namespace velmark

#endif
