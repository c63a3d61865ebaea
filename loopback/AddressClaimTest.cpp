/*
 * Tests address claims against real sockets and real lock files. Two AddressClaim objects in one
 * process can stand for two programs, because flock treats separately opened descriptors as
 * separate holders. The addresses claimed come from privateTestAddresses, and a range of one
 * address leaves claimFree nothing to fall back on.
 */
#include "loopback/AddressClaim.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>
#include <utility>

#include "tests/support/TestAddress.h"

namespace {

/// A TCP socket bound to `address`:`port` (0: one the system picks), listening when asked.
int boundSocket(const std::string& address, int port, bool listen) {
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_port = htons(port);
  ::inet_pton(AF_INET, address.c_str(), &a.sin_addr);
  if (::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof(a)) != 0 || (listen && ::listen(fd, 1) != 0)) {
    ::close(fd);
    return -1;
  }
  return fd;
}

// Needed after binding to port 0, when only the socket knows which port the system picked.
int portOf(int fd) {
  sockaddr_in a{};
  socklen_t size = sizeof(a);
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &size);
  return ntohs(a.sin_port);
}

TEST(AddressClaim, ListeningSeesAListenerOnItsAddressOnly) {
  int fd = boundSocket("127.0.0.1", 0, false);
  ASSERT_GE(fd, 0);
  const int port = portOf(fd);
  // A bound socket is not yet in the listening state, so this check has to come before the listen
  // call.
  EXPECT_FALSE(AddressClaim::listening("127.0.0.1", port));
  ASSERT_EQ(::listen(fd, 1), 0);
  EXPECT_TRUE(AddressClaim::listening("127.0.0.1", port));
  EXPECT_FALSE(AddressClaim::listening("127.0.4.252", port));
  // Text that is no address becomes an empty string, which matches no table entry.
  EXPECT_FALSE(AddressClaim::listening("not an address", port));
  ::close(fd);
}

TEST(AddressClaim, AHeldAddressIsNobodyElsesUntilReleased) {
  const PrivateAddresses own = privateTestAddresses();
  AddressClaim first;
  ASSERT_TRUE(first.claimFree(own.prefix, own.first, own.first));
  AddressClaim other;
  EXPECT_FALSE(other.claimFree(own.prefix, own.first, own.first));
  EXPECT_FALSE(other.hold(first.address));
  EXPECT_EQ("", other.address);

  AddressClaim moved = std::move(first);
  // The move hands over the lock and clears the source's address, so the address stays locked
  // through `moved`.
  EXPECT_EQ("", first.address);
  EXPECT_FALSE(other.hold(moved.address));
  // Copied because release() empties moved.address, and hold("") would be refused.
  const std::string held = moved.address;
  moved.release();
  EXPECT_EQ("", moved.address);
  EXPECT_TRUE(other.hold(held));
}

TEST(AddressClaim, SkipsAnAddressSomethingListensOn) {
  const PrivateAddresses own = privateTestAddresses();
  const std::string address = own.prefix + std::to_string(own.first);
  // Only the monitor port is taken, which shows that one busy port is enough to skip the address.
  int fd = boundSocket(address, AddressClaim::kMonitorPort, true);
  ASSERT_GE(fd, 0);
  AddressClaim next;
  EXPECT_FALSE(next.claimFree(own.prefix, own.first, own.first));
  EXPECT_TRUE(next.hold(address)) << "holding does not ask who listens";
  ::close(fd);
}

// Only a dotted address names a lock file: nothing else reaches a path.
TEST(AddressClaim, RefusesWhatIsNoAddress) {
  AddressClaim claim;
  for (const char* text : {"", "../../etc/x", "127.0.0", "127.0.0.1/..", "localhost", "127.0.0.256"}) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(claim.hold(text));
  }
  EXPECT_FALSE(claim.claimFree("../", 1, 3));
  EXPECT_FALSE(claim.claimFree("127.0.0.", 300, 301));
  EXPECT_EQ("", claim.address);
}

}  // namespace
