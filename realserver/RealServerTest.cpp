#include "realserver/RealServer.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "tests/support/TestAddress.h"

namespace {

/// Sets an environment variable for the life of the object.
class ScopedEnv {
 public:
  // A null value removes the variable. The old value is copied into a string because the pointer
  // from getenv may not survive the change.
  ScopedEnv(const char* name, const char* value) : name_(name) {
    const char* old = std::getenv(name);
    hadOld_ = old != nullptr;
    if (hadOld_) old_ = old;
    if (value) {
      ::setenv(name, value, 1);
    } else {
      ::unsetenv(name);
    }
  }
  // Tells a variable that was unset from one that had a value, and restores either state.
  ~ScopedEnv() {
    if (hadOld_) {
      ::setenv(name_.c_str(), old_.c_str(), 1);
    } else {
      ::unsetenv(name_.c_str());
    }
  }

 private:
  std::string name_, old_;
  bool hadOld_ = false;
};

/// A folder with executables of the given names.
class FakeBin {
 public:
  explicit FakeBin(std::initializer_list<const char*> names) {
    // mkdtemp replaces the X's in place, so the template has to be a writable array.
    char name[] = "/tmp/velmark-fakebin-XXXXXX";
    dir = ::mkdtemp(name);
    for (const char* n : names) {
      std::ofstream(dir + "/" + n) << "#!/bin/sh\n";
      // A newly written file has no execute bit, and the search would pass over it.
      std::filesystem::permissions(dir + "/" + n, std::filesystem::perms::owner_all);
    }
  }
  ~FakeBin() { std::filesystem::remove_all(dir); }
  std::string dir;
};

TEST(RealServerFind, ChosenCommandWinsAndIsSplitAtBlanks) {
  // The two blanks after env check that a run of blanks yields no empty word. None of these
  // programs is run, so the server path need not exist.
  ScopedEnv chosen("SIMSPARK_SERVER", "/usr/bin/env  SPARK_X=1 /opt/other/server");
  std::string message;
  std::vector<std::string> command = RealServer::find(message);
  EXPECT_EQ(command, (std::vector<std::string>{"/usr/bin/env", "SPARK_X=1", "/opt/other/server"}));
  EXPECT_EQ(message, "");
}

TEST(RealServerFind, FieldVariantOnPathComesFirst) {
  ScopedEnv chosen("SIMSPARK_SERVER", nullptr);
  FakeBin path({"rcssserver3d", "rcssserver3d-18x12"});
  FakeBin install({"rcssserver3d-18x12"});
  // Declared after the folders, so PATH is restored before they are deleted.
  ScopedEnv pathVar("PATH", path.dir.c_str());
  std::string message;
  EXPECT_EQ(RealServer::findIn(install.dir, message),
            std::vector<std::string>{path.dir + "/rcssserver3d-18x12"});
}

// The plain server is on PATH and the 18x12 one only in the install folder, so this fails if the
// search tries every name on PATH first.
TEST(RealServerFind, InstalledFieldVariantBeatsPlainServerOnPath) {
  ScopedEnv chosen("SIMSPARK_SERVER", "");
  FakeBin path({"rcssserver3d"});
  FakeBin install({"rcssserver3d-18x12"});
  ScopedEnv pathVar("PATH", path.dir.c_str());
  std::string message;
  EXPECT_EQ(RealServer::findIn(install.dir, message),
            std::vector<std::string>{install.dir + "/rcssserver3d-18x12"});
}

TEST(RealServerFind, NothingFoundSaysWhatToInstall) {
  ScopedEnv chosen("SIMSPARK_SERVER", nullptr);
  FakeBin empty({});
  ScopedEnv pathVar("PATH", empty.dir.c_str());
  std::string message;
  // PATH names a folder with nothing in it and the install folder does not exist, which leaves the
  // search no candidate.
  EXPECT_TRUE(RealServer::findIn(empty.dir + "/none", message).empty());
  EXPECT_NE(message.find("no real simulation server"), std::string::npos) << message;
  EXPECT_NE(message.find("install"), std::string::npos) << message;
}

TEST(RealServer, ServerThatEndsAtOnceIsReportedWithItsLog) {
  RealServer server;
  // The echoed text goes to the log and must come back in error, which shows that the output was
  // redirected and its tail read.
  server.command = {"/bin/sh", "-c", "echo cannot load the scene; exit 3"};
  // The process number keeps test programs running at the same time out of each other's logs.
  server.logPath = "/tmp/velmark-realserver-test-" + std::to_string(::getpid()) + ".log";
  // The claim is made while the argument is evaluated, so start() finds the address already held
  // by this object.
  EXPECT_FALSE(server.start(server.claimAddress(kTestAddressBlock, 1, 254), true));
  EXPECT_NE(server.error.find("ended at once"), std::string::npos) << server.error;
  EXPECT_NE(server.error.find("cannot load the scene"), std::string::npos) << server.error;
  EXPECT_FALSE(server.running());
  std::filesystem::remove(server.logPath);
}

// The fork succeeds here and only execvp fails, in the child. The message reaches error by way of
// the log.
TEST(RealServer, MissingProgramIsNamedInTheError) {
  RealServer server;
  server.command = {"/nonexistent/rcssserver3d"};
  server.logPath = "/tmp/velmark-realserver-test-" + std::to_string(::getpid()) + ".log";
  EXPECT_FALSE(server.start(server.claimAddress(kTestAddressBlock, 1, 254), true));
  EXPECT_NE(server.error.find("cannot run /nonexistent/rcssserver3d"), std::string::npos) << server.error;
  std::filesystem::remove(server.logPath);
}

TEST(RealServer, ServerThatNeverListensIsStoppedAfterTheWait) {
  RealServer server;
  server.command = {"/bin/sleep", "60"};
  // Short, so the test does not wait the default 30 s. sleep never listens and ends on SIGINT, so
  // stopping it is quick too.
  server.startSeconds = 0.2;
  server.logPath = "/tmp/velmark-realserver-test-" + std::to_string(::getpid()) + ".log";
  EXPECT_FALSE(server.start(server.claimAddress(kTestAddressBlock, 1, 254), false));
  EXPECT_NE(server.error.find("did not listen"), std::string::npos) << server.error;
  // Shows that the failed start also stopped and reaped the child.
  EXPECT_EQ(server.pid, -1);
  std::filesystem::remove(server.logPath);
}

TEST(RealServer, ClaimedAddressesDifferAndAreReleased) {
  const PrivateAddresses own = privateTestAddresses();
  // The range holds exactly two addresses: a and b take one each, and nothing is left for c.
  const int last = own.first + 1;
  RealServer a, b;
  std::string first = a.claimAddress(own.prefix, own.first, last);
  std::string second = b.claimAddress(own.prefix, own.first, last);
  ASSERT_NE(first, "");
  ASSERT_NE(second, "");
  EXPECT_NE(first, second);
  RealServer c;
  EXPECT_EQ(c.claimAddress(own.prefix, own.first, last), "");
  EXPECT_NE(c.error, "");
  RealServer d;
  EXPECT_FALSE(d.start(first, true));
  EXPECT_NE(d.error.find("held by another run"), std::string::npos) << d.error;
  // No server was started by a, so this only releases its claim, and c can then get that same
  // address.
  a.stop();
  EXPECT_EQ(c.claimAddress(own.prefix, own.first, last), first);
}

}  // namespace
