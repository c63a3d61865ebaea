/*
 * Exercises Connection over a loopback link whose far end is a scripted server. One thread plays
 * both sides in turn, so the server's bytes have to be sent before receive() asks for them;
 * otherwise GetMSG would wait out its 60 s and end the process. The link is a singleton that
 * carries its buffer and gathering state from call to call, so each test frees it at its end.
 * Paths that end the process run as death tests, and the last two tests need no server because
 * init() itself fails.
 */
#include "shell/Connection.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/support/LinkedServer.h"
#include "tests/support/TestAddress.h"

namespace {

// Each test has its own loopback address, so that the tests can run in parallel,
// also beside another checkout's.
class ConnectionTest : public ::testing::Test {
 protected:
  // Call it inside ASSERT_NO_FATAL_FAILURE: a failed assertion here only returns from link(), and
  // the test would go on with a null connection.
  void link() {
    server = linkConnection();
    ASSERT_TRUE(server);
    connection = Connection::getSingleton();
  }
  void TearDown() override { Connection::freeSingleton(); }

  // The text put in beforehand shows that GetMSG replaces the string instead of appending to it.
  std::string receive() {
    std::string msg = "left over";
    EXPECT_TRUE(connection->GetMSG(msg));
    return msg;
  }

  std::unique_ptr<ScriptedServer> server;
  Connection* connection = nullptr;
};

TEST_F(ConnectionTest, WrapsEachFrameInParentheses) {
  ASSERT_NO_FATAL_FAILURE(link());
  server->sendFrame("(time (now 1.5))(GS (t 0.00))");
  server->sendFrame("");
  // The explicit length 7 keeps the zero byte in the payload. The message handed on stops at that
  // byte, yet still gets its closing parenthesis: "(abc)".
  server->sendFrame(std::string("abc\0def", 7));
  EXPECT_EQ("((time (now 1.5))(GS (t 0.00)))", receive());
  EXPECT_EQ("()", receive());
  EXPECT_EQ("(abc)", receive());
}

// The prefix comes byte by byte: three zeros, then 18, the length of the payload. Both prefix and
// payload must therefore be put together from several reads.
TEST_F(ConnectionTest, JoinsFramesArrivingInPieces) {
  ASSERT_NO_FATAL_FAILURE(link());
  std::string payload = "(time (now 12.34))";
  server->sendRaw(std::string(1, '\0'));
  server->sendRaw(std::string(1, '\0'));
  server->sendRaw(std::string(1, '\0'));
  server->sendRaw(std::string(1, static_cast<char>(payload.size())));
  server->sendRaw(payload.substr(0, 5));
  server->sendRaw(payload.substr(5));
  server->sendFrame("(next)");
  EXPECT_EQ("(" + payload + ")", receive());
  EXPECT_EQ("((next))", receive());
}

// 16380 bytes and the 4-byte prefix fill the 16384-byte buffer exactly.
TEST_F(ConnectionTest, AcceptsTheLongestPayload) {
  ASSERT_NO_FATAL_FAILURE(link());
  std::string payload(16380, 'x');
  server->sendFrame(payload);
  EXPECT_EQ("(" + payload + ")", receive());
}

// 16381 is one more than fits, and 0x80000000 would pass as negative if the length were compared
// as a signed 32-bit number. The child process that EXPECT_EXIT forks shares the socket and takes
// the first prefix off it, so the second round meets its own prefix.
TEST_F(ConnectionTest, EndsOnPrefixBeyondTheBuffer) {
  ASSERT_NO_FATAL_FAILURE(link());
  for (uint32_t prefix : {16381u, 0x80000000u}) {
    SCOPED_TRACE(prefix);
    server->sendPrefix(prefix);
    EXPECT_EXIT(receive(), testing::ExitedWithCode(1), "^message too long; aborting\n$");
  }
}

TEST_F(ConnectionTest, EndsWhenTheServerCloses) {
  ASSERT_NO_FATAL_FAILURE(link());
  // Half a prefix, so the close comes in the middle of a frame.
  server->sendRaw(std::string(2, '\0'));
  server->closeClient();
  EXPECT_EXIT(receive(), testing::ExitedWithCode(1), "^connection to the server lost\n$");
}

TEST_F(ConnectionTest, FramesWhatItSends) {
  ASSERT_NO_FATAL_FAILURE(link());
  // An empty text sends no frame, not even a zero prefix, so the first frame the server reads is
  // the scene command.
  connection->PutMSG("");
  connection->PutMSG("(scene rsg/agent/nao/nao.rsg)");
  std::string frame;
  ASSERT_TRUE(server->readFrame(frame));
  EXPECT_EQ("(scene rsg/agent/nao/nao.rsg)", frame);
}

// Frames that arrive together are read together and handed on one per call;
// a frame whose rest would not fit behind the part in hand still comes whole.
TEST_F(ConnectionTest, HandsOnFramesThatArrivedTogetherOneByOne) {
  ASSERT_NO_FATAL_FAILURE(link());
  // The first two frames take 21 and 10004 bytes. The third would run from 10025 to 20029, beyond
  // the buffer's 16384, and the fourth needs the whole buffer.
  const std::vector<std::string> payloads = {"(time (now 0.02))", std::string(10000, 'a'),
                                             std::string(10000, 'b'), std::string(16380, 'c'), "",
                                             "(last)"};
  std::string bytes;
  for (const std::string& payload : payloads) {
    uint32_t length = static_cast<uint32_t>(payload.size());
    // Highest byte first: 10000 is 0x2710 and goes out as 00 00 27 10.
    for (int shift : {24, 16, 8, 0}) bytes.push_back(static_cast<char>(length >> shift));
    bytes += payload;
  }
  // The last frame stays three bytes short, so the calls for the frames before it must return
  // without waiting for it.
  server->sendRaw(bytes.substr(0, bytes.size() - 3));
  for (size_t i = 0; i + 1 < payloads.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ("(" + payloads[i] + ")", receive());
  }
  server->sendRaw(bytes.substr(bytes.size() - 3));
  EXPECT_EQ("((last))", receive());
}

TEST_F(ConnectionTest, GathersFramesUntilTheyAreSentTogether) {
  ASSERT_NO_FATAL_FAILURE(link());
  connection->gatherFrames();
  connection->PutMSG("(he1 0.5)");
  connection->PutMSG("");
  connection->PutMSG("(say P,3,-6.15,0.5)");
  connection->PutMSG("(syn)");
  EXPECT_FALSE(server->pending()) << "nothing leaves before sendGathered";
  connection->sendGathered();
  // Sent after the gathering has ended, so it must leave without another sendGathered.
  connection->PutMSG("(scene rsg/agent/nao/nao.rsg)");
  std::string frame;
  for (const char* expected : {"(he1 0.5)", "(say P,3,-6.15,0.5)", "(syn)",
                               "(scene rsg/agent/nao/nao.rsg)"}) {
    ASSERT_TRUE(server->readFrame(frame));
    EXPECT_EQ(expected, frame);
  }
}

TEST(ConnectionInitTest, ReportsRefusedConnection) {
  // Has to stay in scope until init() has run, as the claim keeps others off the address.
  const AddressClaim nobody = claimTestAddress();  // nothing listens on it while it is held
  Connection* connection = Connection::getSingleton();
  connection->SetHostAdd(nobody.address);
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  EXPECT_FALSE(connection->init());
  EXPECT_EQ("connecting to TCP " + nobody.address + ":3100\n", testing::internal::GetCapturedStdout());
  EXPECT_EQ("connection failed with: 'Connection refused'\n", testing::internal::GetCapturedStderr());
  Connection::freeSingleton();
}

TEST(ConnectionInitTest, ReportsUnknownHost) {
  Connection* connection = Connection::getSingleton();
  // The top-level domain "invalid" is reserved and never resolves.
  connection->SetHostAdd("no-such-host.invalid");
  testing::internal::CaptureStderr();
  EXPECT_FALSE(connection->init());
  EXPECT_EQ("cannot resolve host 'no-such-host.invalid'\n", testing::internal::GetCapturedStderr());
  Connection::freeSingleton();
}

}  // namespace
