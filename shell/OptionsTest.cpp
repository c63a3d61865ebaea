/*
 * Checks ReadOptions and handler by what they leave in the Agent and Connection singletons; no
 * link is opened. Those objects outlive a single call, so the loops reset them between cases, or
 * one case's values would show up in the next. Cases that print the help end the process and run
 * as death tests.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <string>
#include <vector>

#include "behaviour/Agent.h"
#include "shell/Connection.h"
#include "shell/Shell.h"
#include "tests/support/FreshPlayerTest.h"

namespace {

class ReadOptionsTest : public FreshPlayerTest {
 protected:
  static void readOptions(std::vector<std::string> args) {
    // The program name goes in before the pointers are taken, since inserting later could move the
    // strings they point to.
    args.insert(args.begin(), "velmark");
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(&arg[0]);
    ReadOptions(static_cast<int>(argv.size()), argv.data());
  }
};

struct AcceptedCase {
  std::vector<std::string> args;
  int unum;
  std::string host;
};

TEST_F(ReadOptionsTest, SetsUniformNumberAndHost) {
  // Only the first six characters select "--host" and "--unum", so "--host:" works too. An
  // argument that is neither, such as "extra" or "--helpme", puts the number back to 1.
  const AcceptedCase cases[] = {
      {{}, 1, "127.0.0.1"},
      {{"--unum=6"}, 6, "127.0.0.1"},
      {{"--unum=3abc"}, 3, "127.0.0.1"},
      {{"--unum= 4"}, 4, "127.0.0.1"},
      {{"--unum=3", "extra"}, 1, "127.0.0.1"},
      {{"--host=10.1.2.3", "--unum=2"}, 2, "10.1.2.3"},
      {{"--host:10.1.2.3"}, 1, "10.1.2.3"},
      {{"--help=1"}, 1, "127.0.0.1"},
      {{"--unum=5", "--helpme"}, 1, "127.0.0.1"},
  };
  for (const AcceptedCase& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.args));
    readOptions(c.args);
    EXPECT_EQ(c.unum, Agent::getSingleton()->unum);
    EXPECT_EQ(c.host, Connection::getSingleton()->m_Host);
    EXPECT_EQ(3100, Connection::getSingleton()->m_Port);
    TearDown();
  }
}

TEST_F(ReadOptionsTest, ShowsHelpAndEndsOnBadOrHelpOption) {
  // "--host=" has 7 characters and so no value; "--unum=x" parses as 0, which is out of range.
  const std::vector<std::string> cases[] = {
      {"--unum=0"}, {"--unum=7"}, {"--unum=-1"}, {"--unum=x"},     {"--unum="},
      {"--host"},   {"--host="},  {"--unum"},    {"--unum=3", "--help"},
  };
  for (const std::vector<std::string>& args : cases) {
    SCOPED_TRACE(testing::PrintToString(args));
    EXPECT_EXIT(readOptions(args), testing::ExitedWithCode(0), "");
  }
}

TEST(HandlerTest, InterruptAndTerminationClearRunning) {
  const struct {
    int sig;
    bool running;
  } cases[] = {{SIGINT, false}, {SIGTERM, false}, {SIGHUP, true}, {SIGUSR1, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sig);
    handler(c.sig);
    EXPECT_EQ(c.running, Agent::getSingleton()->running);
    // The next case needs a new agent whose flag is still set.
    Agent::freeSingleton();
  }
}

}  // namespace
