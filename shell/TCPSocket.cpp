#include "shell/TCPSocket.h"

#include <sys/socket.h>

namespace velmark {
namespace net {

TCPSocket::TCPSocket() : Socket(::socket(AF_INET, SOCK_STREAM, 0)) {}

}  // namespace net
}  // namespace velmark
