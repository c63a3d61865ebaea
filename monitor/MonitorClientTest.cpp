/*
 * Runs the client against a real loopback socket, all in one thread. Peer plays the server: it
 * listens, accepts the client once connected, and writes or reads raw bytes, so the tests decide
 * where a frame is split. The fixture links both before each test; the last test uses a client
 * that never connects.
 */
#include "monitor/MonitorClient.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>

namespace {

/// A listening socket on an ephemeral loopback port and the one peer it accepted.
class Peer {
 public:
  // The zeroed address leaves the port at 0, which lets the system pick a free one; getsockname
  // then tells which.
  Peer() {
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(listener_, reinterpret_cast<sockaddr*>(&a), sizeof(a));
    ::listen(listener_, 1);
    socklen_t size = sizeof(a);
    ::getsockname(listener_, reinterpret_cast<sockaddr*>(&a), &size);
    port = ntohs(a.sin_port);
  }
  ~Peer() {
    closePeer();
    ::close(listener_);
  }
  void accept() { fd_ = ::accept(listener_, nullptr, nullptr); }
  void write(const std::string& bytes) { ASSERT_EQ(::write(fd_, bytes.data(), bytes.size()), ssize_t(bytes.size())); }
  // Reads on until `count` bytes have come; a shorter result means that the link ended or failed.
  std::string read(size_t count) {
    std::string bytes(count, '\0');
    size_t got = 0;
    while (got < count) {
      ssize_t n = ::read(fd_, &bytes[got], count - got);
      if (n <= 0) break;
      got += size_t(n);
    }
    return bytes.substr(0, got);
  }
  void closePeer() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
  }
  int port = 0;

 private:
  int listener_ = -1;
  int fd_ = -1;
};

std::string frame(const std::string& text) {
  uint32_t n = uint32_t(text.size());
  return std::string{char(n >> 24), char(n >> 16), char(n >> 8), char(n)} + text;
}

class MonitorClientTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(client.connect("127.0.0.1", peer.port)) << client.error;
    // connect can succeed before this call, since the system completes the connection for a
    // listening socket; otherwise one thread could not do both.
    peer.accept();
  }
  Peer peer;
  MonitorClient client;
};

TEST_F(MonitorClientTest, ReceivesFramesWholeHoweverTheyArrive) {
  std::string big(200000, 'x');  // larger than any agent message
  std::string bytes = frame("((time 0))") + frame(big) + frame("((time 0.04))");
  // Three bytes are not even a whole length field, so receive times out with no error and has to
  // keep them.
  peer.write(bytes.substr(0, 3));
  std::string message;
  EXPECT_FALSE(client.receive(message, 0));
  EXPECT_EQ(client.error, "");
  EXPECT_TRUE(client.isOpen());
  // The first frame takes 4 + 10 bytes, so this completes it and also brings the start of the big
  // one.
  peer.write(bytes.substr(3, 100));
  ASSERT_TRUE(client.receive(message, 1000));
  EXPECT_EQ(message, "((time 0))");
  // The big text exceeds the client's 65536-byte chunk, so it takes several reads to put together.
  peer.write(bytes.substr(103));
  ASSERT_TRUE(client.receive(message, 1000));
  EXPECT_EQ(message, big);
  ASSERT_TRUE(client.receive(message, 1000));
  EXPECT_EQ(message, "((time 0.04))");
}

TEST_F(MonitorClientTest, SendsFramedCommands) {
  ASSERT_TRUE(client.send("(kickOff Left)"));
  // 4 bytes of length and 14 of text.
  EXPECT_EQ(peer.read(18), frame("(kickOff Left)"));
}

TEST_F(MonitorClientTest, ClosedLinkEndsReceivingWithAReason) {
  peer.write(frame("((time 1))"));
  peer.closePeer();
  std::string message;
  // Bytes sent before the close are still delivered; the end of the link shows in the next call.
  ASSERT_TRUE(client.receive(message, 1000));
  EXPECT_FALSE(client.receive(message, 1000));
  EXPECT_NE(client.error, "");
  EXPECT_FALSE(client.isOpen());
  EXPECT_FALSE(client.send("(reqfullstate)"));
}

TEST_F(MonitorClientTest, AbsurdLengthIsRefused) {
  // The length reads as 2147483647, above the limit of 67108864, and is refused from the header
  // alone. The explicit count of 4 gives the string its size.
  peer.write(std::string("\x7f\xff\xff\xff", 4));
  std::string message;
  EXPECT_FALSE(client.receive(message, 1000));
  EXPECT_NE(client.error.find("too long"), std::string::npos);
  EXPECT_FALSE(client.isOpen());
}

TEST(MonitorClient, UnreachableServerIsAnErrorNotACrash) {
  MonitorClient client;
  // The top-level name "invalid" is reserved and never resolves, so the failure comes from the
  // name lookup.
  EXPECT_FALSE(client.connect("no-such-host.invalid", 3200));
  EXPECT_NE(client.error, "");
  std::string message;
  EXPECT_FALSE(client.receive(message, 0));
  EXPECT_FALSE(client.send("(reqfullstate)"));
}

}  // namespace
