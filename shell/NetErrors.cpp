/*
 * Builds the socket layer's exceptions, turning an error number into the system's text for it.
 */
#include "shell/NetErrors.h"

#include <cstring>

namespace velmark {
namespace net {

SocketErr::SocketErr(int err) : std::runtime_error(std::strerror(err)), err_(err) {}

HostNotFound::HostNotFound(const std::string& host)
    : std::runtime_error("host not found: " + host) {}

}  // namespace net
}  // namespace velmark
