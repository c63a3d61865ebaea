#ifndef VELMARK_SHELL_ADDR_H
#define VELMARK_SHELL_ADDR_H

#include <netinet/in.h>

#include <string>

namespace velmark {
namespace net {

/// An IPv4 socket address.
class Addr {
 public:
  /// `host` is an IPv4 number in host byte order; 0 is the wildcard address.
  Addr(unsigned short port, unsigned int host);
  /// `host` is a dotted address or a host name; throws HostNotFound when it cannot be resolved.
  Addr(unsigned short port, const std::string& host);

  const sockaddr_in& getAddr() const { return addr_; }

 private:
  sockaddr_in addr_;
};

}  // namespace net
}  // namespace velmark

#endif
