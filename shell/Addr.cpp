/*
 * Builds IPv4 socket addresses from a number or from text. Both constructors start from the same
 * zeroed structure, and the text one then fills in the host.
 */
#include "shell/Addr.h"

#include <arpa/inet.h>
#include <netdb.h>

#include <cstring>

#include "shell/NetErrors.h"

namespace velmark {
namespace net {

namespace {

sockaddr_in makeAddr(unsigned short port, in_addr_t networkOrderHost) {
  sockaddr_in addr;
  std::memset(&addr, 0, sizeof(addr));
  addr.sin_family = AF_INET;
  addr.sin_port = htons(port);
  addr.sin_addr.s_addr = networkOrderHost;
  return addr;
}

}  // namespace

Addr::Addr(unsigned short port, unsigned int host) : addr_(makeAddr(port, htonl(host))) {}

Addr::Addr(unsigned short port, const std::string& host) : addr_(makeAddr(port, 0)) {
  // A dotted address is converted here, without a resolver call; anything else goes on to the name
  // lookup.
  if (inet_pton(AF_INET, host.c_str(), &addr_.sin_addr) == 1) return;

  addrinfo hints;
  std::memset(&hints, 0, sizeof(hints));
  hints.ai_family = AF_INET;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  if (getaddrinfo(host.c_str(), nullptr, &hints, &found) != 0 || found == nullptr)
    throw HostNotFound(host);
  // The address must be copied before the list is freed.
  addr_.sin_addr = reinterpret_cast<sockaddr_in*>(found->ai_addr)->sin_addr;
  freeaddrinfo(found);
}

}  // namespace net
}  // namespace velmark
