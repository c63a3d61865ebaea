#include "game/SayRelay.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "monitor/MonitorClient.h"
#include "tests/support/TestAddress.h"

namespace {


int listenOn(const std::string& address) {
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  int one = 1;
  ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof(one));
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_port = htons(3100);
  ::inet_pton(AF_INET, address.c_str(), &a.sin_addr);
  if (::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof(a)) != 0 || ::listen(fd, 4) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

/// Services the relay until `done` holds, waiting for its sockets in between.
template <typename Condition>
bool serviceUntil(SayRelay& relay, Condition done) {
  // 200 rounds of at most 50 ms bound the wait to about ten seconds, so a relay that fails ends
  // the test and does not hang it.
  for (int round = 0; round < 200; ++round) {
    if (done()) return true;
    std::vector<pollfd> fds;
    relay.addPollFds(fds);
    ::poll(fds.data(), fds.size(), 50);
    relay.service();
  }
  return false;
}

// The server's link opens only with the player's first message, so the server
// finds that message as soon as it accepts the link.
TEST(SayRelay, PassesMessagesBothWaysAndNotesWhatIsSaid) {
  // The players always use port 3100, so the relay's test takes two addresses of its own.
  const AddressClaim relayAt = claimTestAddress();
  const AddressClaim serverAt = claimTestAddress();
  int listener = listenOn(serverAt.address);
  ASSERT_GE(listener, 0) << "cannot listen on " << serverAt.address << ":3100";
  SayRelay relay;
  ASSERT_TRUE(relay.open(relayAt.address, serverAt.address)) << relay.error;
  MonitorClient player;  // any framed link serves
  ASSERT_TRUE(player.connect(relayAt.address, 3100)) << player.error;
  ASSERT_TRUE(serviceUntil(relay, [&] { return relay.links() == 1; }));
  relay.service();
  pollfd waiting = {listener, POLLIN, 0};
  EXPECT_EQ(::poll(&waiting, 1, 0), 0) << "a link to the server before any message";

  const std::string init = "(init (unum 4)(teamname Karvenlo))(say P,4,1.5,-2)";
  ASSERT_TRUE(player.send(init));
  ASSERT_TRUE(serviceUntil(relay, [&] { return !relay.said.empty(); }));
  int server = ::accept(listener, nullptr, nullptr);
  ASSERT_GE(server, 0);
  ASSERT_EQ(relay.said.size(), 1u);
  EXPECT_EQ(relay.said[0].unum, 4);
  EXPECT_EQ(relay.said[0].text, "P,4,1.5,-2");

  char frame[256];
  ssize_t got = ::recv(server, frame, sizeof(frame), 0);
  ASSERT_EQ(got, ssize_t(4 + init.size()));
  EXPECT_EQ(std::string(frame + 4, size_t(got) - 4), init);

  const std::string perception = "((time (now 1.02))(GS (t 0) (pm BeforeKickOff)))";
  uint32_t n = uint32_t(perception.size());
  std::string bytes = {char(n >> 24), char(n >> 16), char(n >> 8), char(n)};
  bytes += perception;
  ASSERT_EQ(::send(server, bytes.data(), bytes.size(), 0), ssize_t(bytes.size()));
  std::string message;
  ASSERT_TRUE(serviceUntil(relay, [&] { return player.receive(message, 0); }));
  EXPECT_EQ(message, perception);

  EXPECT_FALSE(relay.beamed(4));
  ASSERT_TRUE(player.send("(he1 0)(beam -6.15 0.50 -0)"));
  EXPECT_TRUE(serviceUntil(relay, [&] { return relay.beamed(4); }));
  EXPECT_FALSE(relay.beamed(3));

  // The server closing ends the player's link too.
  ::close(server);
  ASSERT_TRUE(serviceUntil(relay, [&] { return relay.links() == 0; }));
  EXPECT_FALSE(player.receive(message, 1000));
  ::close(listener);
}

}  // namespace
