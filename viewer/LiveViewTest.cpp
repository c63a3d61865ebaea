/*
 * Runs a LiveView on a loopback port and checks the raw HTTP and event-stream bytes it sends. The
 * fixture starts a fresh view for each test and stores its port in viewPort, from which host() and
 * get() build their requests. RawClient sends them and gathers the whole answer, headers included,
 * in `received`. Tests that publish to a connected viewer first call waitForViewers, because a
 * request that has been sent is not yet a registered viewer.
 */
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "viewer/LiveView.h"

namespace {

const char* const kAddress = "127.0.0.1";

/// A plain TCP client that speaks whatever a test writes.
class RawClient {
 public:
  // A failed connect leaves fd_ at -1; send and the reads then return false, so a test fails at
  // its first assertion on them.
  explicit RawClient(int port) {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in to = {};
    to.sin_family = AF_INET;
    to.sin_port = htons(port);
    ::inet_pton(AF_INET, kAddress, &to.sin_addr);
    if (::connect(fd_, reinterpret_cast<sockaddr*>(&to), sizeof(to)) != 0) {
      ::close(fd_);
      fd_ = -1;
    }
  }
  ~RawClient() {
    if (fd_ >= 0) ::close(fd_);
  }
  // MSG_NOSIGNAL turns a write to a closed connection into a failed send; without it SIGPIPE would
  // end the whole test program. A partial write counts as failure too.
  bool send(const std::string& text) { return fd_ >= 0 && ::send(fd_, text.data(), text.size(), MSG_NOSIGNAL) == ssize_t(text.size()); }
  /// Reads until `needle` has arrived, the peer closes or `seconds` pass; true when it came.
  bool readUntil(const std::string& needle, double seconds = 10) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(long(seconds * 1000));
    // The search covers all text received so far, so a needle that came earlier returns true
    // without reading. Wait for text that occurs only at the awaited moment.
    while (received.find(needle) == std::string::npos) {
      if (!readSome(deadline)) return false;
    }
    return true;
  }
  /// Reads until the peer closes; true when it did within `seconds`.
  bool readToEnd(double seconds = 10) {
    // The deadline is fixed once, so a peer that keeps trickling data cannot extend the wait.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(long(seconds * 1000));
    while (readSome(deadline)) {
    }
    // The loop also ends on a timeout; only `closed` tells that apart from the peer's close.
    return closed;
  }

  std::string received;
  bool closed = false;

 private:
  // Does one poll and at most one recv. False means no connection, no time left or the end of the
  // connection, and only the last sets `closed`.
  bool readSome(std::chrono::steady_clock::time_point deadline) {
    int left = int(std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count());
    pollfd p = {fd_, POLLIN, 0};
    if (fd_ < 0 || left <= 0 || ::poll(&p, 1, left) <= 0) return false;
    char buffer[4096];
    ssize_t n = ::recv(fd_, buffer, sizeof(buffer), 0);
    // Zero is an orderly close and a negative result an error such as a reset; both count as
    // closed.
    if (n <= 0) {
      closed = true;
      return false;
    }
    received.append(buffer, n);
    return true;
  }
  int fd_ = -1;
};

// The port of the view under test, for the Host header the view asks for.
int viewPort = 0;

// Reads viewPort when called, so requests must be built after SetUp has run.
std::string host() { return std::string("Host: ") + kAddress + ":" + std::to_string(viewPort) + "\r\n"; }

// "Connection: close" lets readToEnd finish with the answer; on a connection kept open it would
// wait for its timeout.
std::string get(const std::string& path) { return "GET " + path + " HTTP/1.1\r\n" + host() + "Connection: close\r\n\r\n"; }

class LiveViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure here makes gtest skip the test body, so no test runs against a view that is
    // not listening.
    ASSERT_TRUE(view.start(kAddress, 0)) << view.error;
    viewPort = view.port();
  }
  /// The status line's code of the answer to `request`.
  std::string statusOf(const std::string& request) {
    RawClient c(view.port());
    EXPECT_TRUE(c.send(request));
    c.readToEnd();
    // Gives the whole first line, for example "HTTP/1.1 200 OK"; an answer without a line end
    // comes back as it is, even empty.
    return c.received.substr(0, c.received.find("\r\n"));
  }
  LiveView view;
};

TEST_F(LiveViewTest, ServesThePage) {
  RawClient c(view.port());
  ASSERT_TRUE(c.send(get("/")));
  ASSERT_TRUE(c.readToEnd());
  EXPECT_EQ(c.received.compare(0, 15, "HTTP/1.1 200 OK"), 0) << c.received.substr(0, 200);
  EXPECT_NE(c.received.find("Content-Type: text/html"), std::string::npos);
  EXPECT_NE(c.received.find("<canvas"), std::string::npos);
  EXPECT_EQ(view.url(), "http://127.0.0.1:" + std::to_string(view.port()) + "/");
}

TEST_F(LiveViewTest, AnswersEverythingElseWithA4xx) {
  // Covers unknown paths, other methods, an unparsable request, an overlong header, and a foreign
  // or absent Host. The foreign name carries the right port, so only the name can be the reason
  // for refusal. The last request announces 999999 bytes and sends none, so the answer must not
  // depend on the body arriving.
  const std::string requests[] = {
      get("/index.html"),
      get("/stream/more"),
      get("/../etc/passwd"),
      "POST / HTTP/1.1\r\n" + host() + "Content-Length: 2\r\nConnection: close\r\n\r\nab",
      "DELETE /stream HTTP/1.1\r\n" + host() + "Connection: close\r\n\r\n",
      "GARBAGE\r\n\r\n",
      "GET / HTTP/1.1\r\n" + std::string(20000, 'x') + "\r\n\r\n",
      "GET / HTTP/1.1\r\nHost: rebound.example:" + std::to_string(viewPort) + "\r\nConnection: close\r\n\r\n",
      "GET /stream HTTP/1.1\r\nConnection: close\r\n\r\n",
      "POST /stream HTTP/1.1\r\n" + host() + "Content-Length: 999999\r\nConnection: close\r\n\r\n",
  };
  for (const std::string& request : requests) {
    std::string status = statusOf(request);
    // Compares only up to the first digit of the code, so any 4xx passes.
    EXPECT_EQ(status.compare(0, 10, "HTTP/1.1 4"), 0) << request.substr(0, 40) << " -> " << status;
  }
}

TEST_F(LiveViewTest, APortInUseIsAClearError) {
  LiveView second;
  EXPECT_FALSE(second.start(kAddress, view.port()));
  EXPECT_EQ(second.error, "cannot listen on 127.0.0.1:" + std::to_string(view.port()) + ": Address already in use");
}

TEST_F(LiveViewTest, AnAddressOfAnotherMachineIsAClearError) {
  LiveView elsewhere;
  EXPECT_FALSE(elsewhere.start("192.0.2.1", 0));  // TEST-NET-1, never this machine's
  EXPECT_EQ(elsewhere.error, "cannot listen on 192.0.2.1:0: Cannot assign requested address");
}

TEST_F(LiveViewTest, StreamsThePresentThenEveryFrameToEveryViewer) {
  view.publish("velmark-replay 1\nmode BeforeKickOff\n", "f 0.04 0 0\n");
  RawClient a(view.port()), b(view.port());
  ASSERT_TRUE(a.send(get("/stream")));
  ASSERT_TRUE(b.send(get("/stream")));
  // Without this wait the next publish could come before a viewer is registered, and its frame
  // would never reach that viewer.
  ASSERT_TRUE(view.waitForViewers(2, 10));
  view.publish("velmark-replay 1\nmode PlayOn\n", "mode PlayOn\nf 0.08 1 2 L6,0,0,0\n");
  for (RawClient* c : {&a, &b}) {
    ASSERT_TRUE(c->readUntil("data: f 0.08 1 2 L6,0,0,0\n\n")) << c->received;
    EXPECT_NE(c->received.find("Content-Type: text/event-stream"), std::string::npos);
    // The needle stops after "mode " because either publish's present state may be the one this
    // viewer got first.
    EXPECT_NE(c->received.find("id: 0\ndata: velmark-replay 1\ndata: mode "), std::string::npos);
    // Lines published together travel as one event, each behind its own "data: "; a blank line
    // ends the event.
    EXPECT_NE(c->received.find("data: mode PlayOn\ndata: f 0.08"), std::string::npos);
  }
  view.end("column falls\nplayer L6 0\n");
  for (RawClient* c : {&a, &b}) {
    EXPECT_TRUE(c->readUntil("event: end\n")) << c->received;
    EXPECT_TRUE(c->readUntil("data: player L6 0\n\n")) << c->received;
    EXPECT_TRUE(c->readToEnd()) << "the stream stays open after its end";
  }
}

TEST_F(LiveViewTest, ViewersBeyondTheMostAreTurnedAway) {
  // Held by pointer because copying a RawClient, as a growing vector would, leaves two objects
  // closing one descriptor.
  std::vector<std::unique_ptr<RawClient>> viewers;
  for (size_t i = 0; i < LiveView::kMaxViewers; ++i) {
    viewers.push_back(std::make_unique<RawClient>(view.port()));
    ASSERT_TRUE(viewers.back()->send(get("/stream")));
  }
  // All places must be taken before the next request, or that one could still get in.
  ASSERT_TRUE(view.waitForViewers(LiveView::kMaxViewers, 10));
  EXPECT_EQ(statusOf(get("/stream")), "HTTP/1.1 503 Service Unavailable");
  EXPECT_EQ(statusOf(get("/")), "HTTP/1.1 200 OK") << "the page is still served";
}

TEST_F(LiveViewTest, APresentSetBeforeAnyFrameReachesTheViewersAlreadyThere) {
  RawClient early(view.port());
  ASSERT_TRUE(early.send(get("/stream")));
  ASSERT_TRUE(view.waitForViewers(1, 10));
  // No frame is published in this test, so the early viewer can only get the field line from this
  // call, and the late one from the state kept by it.
  view.setPresent("velmark-replay 1\nfield 18 12 2.1 0.6 1.8 3.9 2\n");
  EXPECT_TRUE(early.readUntil("data: field 18 12")) << early.received;
  RawClient late(view.port());
  ASSERT_TRUE(late.send(get("/stream")));
  EXPECT_TRUE(late.readUntil("data: field 18 12")) << late.received;
}

TEST_F(LiveViewTest, AViewerThatNeverReadsDoesNotHoldUpTheGame) {
  RawClient idle(view.port());
  ASSERT_TRUE(idle.send(get("/stream")));
  ASSERT_TRUE(view.waitForViewers(1, 10));
  // Far more than the socket buffers hold: a publish that waited for this
  // viewer would never come back.
  const std::string frame = "f 1 0 0" + std::string(2000, ' ') + "\n";
  // At 2008 bytes a frame this makes about 10 MB.
  const int kFrames = 5000;
  for (int i = 0; i < kFrames; ++i) view.publish("velmark-replay 1\n", frame);
  // Allows for frames that were not dropped: 50 in the queue and 2000, about 4 MB, in the socket
  // buffers. So more than 5000 - 50 - 2000 = 2950 must be dropped. The cast keeps the sum signed.
  EXPECT_GT(view.dropped(), kFrames - long(LiveView::kQueueEvents) - 2000);

  RawClient reader(view.port());
  ASSERT_TRUE(reader.send(get("/stream")));
  ASSERT_TRUE(view.waitForViewers(2, 10));
  view.publish("velmark-replay 1\n", "f 2 0 0\n");
  EXPECT_TRUE(reader.readUntil("data: f 2 0 0\n\n")) << reader.received.substr(0, 300);
  EXPECT_EQ(reader.received.find("data: f 1 0 0"), std::string::npos) << "a newcomer gets no old frames";
}

TEST_F(LiveViewTest, AViewerThatFellBehindGetsThePresentFirst) {
  view.publish("velmark-replay 1\n", "f 0.02 0 0\n");
  RawClient slow(view.port());
  ASSERT_TRUE(slow.send(get("/stream")));
  ASSERT_TRUE(view.waitForViewers(1, 10));
  // Taking the first present state here ensures the stream is running before the burst.
  ASSERT_TRUE(slow.readUntil("data: velmark-replay 1\n\n"));
  for (size_t i = 0; i < LiveView::kQueueEvents * 4; ++i) {
    view.publish("velmark-replay 1\nscore 0 1\n", "f " + std::to_string(i + 1) + " 0 0\n");
  }
  // The newest event survives since drops take the oldest, so "f 200 0 0" must arrive however many
  // were lost.
  std::string last = "data: f " + std::to_string(LiveView::kQueueEvents * 4) + " 0 0\n\n";
  ASSERT_TRUE(slow.readUntil(last)) << slow.received.substr(0, 300);
  // Whether the burst of 200 overruns the queue of 50 depends on thread timing. The score line
  // occurs only in `present`, never in the published lines, so finding it proves that the state
  // was sent again.
  if (view.dropped() > 0) {
    EXPECT_NE(slow.received.find("data: score 0 1\n"), std::string::npos);
  }
}

TEST_F(LiveViewTest, AViewerThatGoesAwayIsLetGo) {
  {
    RawClient gone(view.port());
    ASSERT_TRUE(gone.send(get("/stream")));
    ASSERT_TRUE(view.waitForViewers(1, 10));
  }
  // The closed socket fails a write: a frame, or the keep-alive line within a second.
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  // Loops because the first write after the peer's close can still succeed; a later one fails once
  // the reset has come back.
  for (int i = 1; view.viewers() > 0 && std::chrono::steady_clock::now() < deadline; ++i) {
    view.publish("velmark-replay 1\n", "f " + std::to_string(i) + " 0 0\n");
    RawClient probe(view.port());  // a round trip, so the serving thread has had its turn
    probe.send(get("/"));
    probe.readToEnd();
  }
  EXPECT_EQ(view.viewers(), 0u);
}

}  // namespace
