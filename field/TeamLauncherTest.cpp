/*
 * Starts a small shell script as a player and reads its log to check the environment and the
 * arguments it was given.
 */
#include "field/TeamLauncher.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "tests/support/TextFile.h"

namespace {

// A stand-in player that prints the two names it was started with and its arguments.
TEST(TeamLauncher, GivesEachPlayerTheEnvironmentSetForIt) {
  char dir[] = "/tmp/velmark-launcher-XXXXXX";
  ASSERT_NE(nullptr, ::mkdtemp(dir));
  std::string program = std::string(dir) + "/player.sh";
  std::ofstream(program) << "#!/bin/sh\necho \"$VELMARK_TEAM|$VELMARK_KEPT|$1 $2\"\n";
  ::chmod(program.c_str(), 0755);
  ::setenv("VELMARK_TEAM", "Inherited", 1);
  ::setenv("VELMARK_KEPT", "kept", 1);

  TeamLauncher team;
  // The same name is also set in this process, so the log shows whether the override wins; the
  // other name must pass through unchanged.
  team.environment = {"VELMARK_TEAM=Rivals"};
  std::string error;
  ASSERT_TRUE(team.startPlayer(program, "127.0.0.9", 4, dir, dir, error)) << error;
  // Waits for the script to end, which makes its exit status known and its log complete before
  // both are checked.
  team.stop(10);
  ::unsetenv("VELMARK_TEAM");
  ::unsetenv("VELMARK_KEPT");
  EXPECT_EQ("exit 0", team.endOf(4));
  EXPECT_EQ("Rivals|kept|--host=127.0.0.9 --unum=4\n", readFile(std::string(dir) + "/player-4.log"));
  std::system(("rm -rf " + std::string(dir)).c_str());
}

}  // namespace
