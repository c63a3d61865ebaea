/*
 * Checks how an --against choice becomes two teams, using tiny programs in a temporary folder. The
 * fixture makes a player that holds the text VELMARK_TEAM and one that does not, and its resolve()
 * leaves the result in `ours`, `theirs`, `error` and `progress` for the test to inspect. The
 * revision tests also create a git repository and run the real git, tar and cmake, so these must
 * be installed.
 */
#include "game/Opponent.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

bool has(const std::vector<std::string>& list, const std::string& item) {
  return std::find(list.begin(), list.end(), item) != list.end();
}

/// A scratch folder with stand-in players: one that reads VELMARK_TEAM (it
/// holds the name, as the real program does) and one from before that.
class OpponentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the final name over the X's, so this must be a writable array and not a
    // pointer to a literal.
    char pattern[] = "/tmp/velmark-opponent-XXXXXX";
    ASSERT_NE(nullptr, ::mkdtemp(pattern));
    dir = pattern;
    fs::create_directories(dir + "/named/motions");
    fs::create_directories(dir + "/old");
    fs::create_directories(dir + "/empty");
    // The text in the shell comment is enough, since the name is searched for in the file's bytes.
    writeProgram(dir + "/named/velmark", "#!/bin/sh\n# reads VELMARK_TEAM\n");
    writeProgram(dir + "/old/velmark", "#!/bin/sh\n");
    // Neither this folder nor the cache exists yet. The revision tests create the repository, and
    // resolving a revision creates the cache.
    places.source = dir + "/repo";
    places.cache = dir + "/cache";
    places.player = dir + "/named/velmark";
    places.motions = dir + "/motions";
  }
  void TearDown() override { fs::remove_all(dir); }

  static void writeProgram(const std::string& path, const std::string& text) {
    std::ofstream(path) << text;
    ::chmod(path.c_str(), 0755);
  }

  // Clears the last error first, as a successful resolve does not. `progress` keeps growing across
  // calls, so a test that resolves twice has to empty it in between.
  bool resolve(const std::string& what) {
    error.clear();
    return Opponent::resolve(what, places, ours, theirs, error, progress);
  }

  std::string dir;
  Opponent::Places places;
  TeamSetup ours, theirs;
  std::string error;
  std::ostringstream progress;
};

TEST_F(OpponentTest, FilesIsThisBuildUnderAnotherName) {
  ASSERT_TRUE(resolve("files")) << error;
  EXPECT_EQ(places.player, theirs.player);
  EXPECT_EQ(places.motions, theirs.motions);
  EXPECT_TRUE(has(theirs.environment, "VELMARK_WALK=files"));
  EXPECT_EQ("files", theirs.against);
  EXPECT_TRUE(has(theirs.environment, "VELMARK_TEAM=Karvenlo-files"));
  EXPECT_EQ("Karvenlo", ours.name);
  EXPECT_TRUE(has(ours.environment, "VELMARK_TEAM=Karvenlo"));
}

TEST_F(OpponentTest, APlayerThatCannotBeNamedKeepsKarvenloAndOursGivesWay) {
  ASSERT_TRUE(resolve(dir + "/old")) << error;
  EXPECT_EQ(dir + "/old/velmark", theirs.player);
  // This folder has no `motions` inside, so the folder itself is taken.
  EXPECT_EQ(dir + "/old", theirs.motions);
  EXPECT_EQ("Karvenlo", theirs.name);
  // Nothing is passed to a player that would not read it; the distinct names come from renaming
  // our side alone.
  EXPECT_TRUE(theirs.environment.empty());
  EXPECT_EQ("Karvenlo-home", ours.name);
  EXPECT_TRUE(has(ours.environment, "VELMARK_TEAM=Karvenlo-home"));
}

TEST_F(OpponentTest, AFolderWithANamedPlayerTakesItsMotionsFolder) {
  ASSERT_TRUE(resolve(dir + "/named")) << error;
  EXPECT_EQ(dir + "/named/motions", theirs.motions);
  EXPECT_EQ("Karvenlo-away", theirs.name);
  EXPECT_EQ(dir + "/named", theirs.against);
  EXPECT_TRUE(has(theirs.environment, "VELMARK_TEAM=Karvenlo-away"));
  EXPECT_EQ("Karvenlo", ours.name);
}

TEST_F(OpponentTest, RefusesWhatItCannotPlay) {
  const struct {
    // One case for each way to refuse: a folder without a program, a name git cannot resolve, and
    // a text starting with '-', which is turned down before git is asked.
    std::string what;
    std::string message;
  } cases[] = {
      {dir + "/empty", "holds no velmark program"},
      {"no-such-revision", "is neither a folder nor a revision"},
      {"--output=x", "--against takes a git revision, a folder or \"files\""},
  };
  for (const auto& c : cases) {
    EXPECT_FALSE(resolve(c.what)) << c.what;
    EXPECT_NE(std::string::npos, error.find(c.message)) << error;
  }
  // With the older player on both sides neither can be renamed, so the game is refused although
  // the folder itself is usable.
  places.player = dir + "/old/velmark";
  EXPECT_FALSE(resolve(dir + "/old"));
  EXPECT_NE(std::string::npos, error.find("reads VELMARK_TEAM")) << error;
}

/// Commits the files in `repo` (made first) as its one revision.
void commitAll(const std::string& repo) {
  // The identity is given on the command line so that the commit works on a machine without a git
  // configuration.
  std::string setup = "cd " + repo + " && git init -q && git add . && "
                      "git -c user.name=t -c user.email=t@example.org commit -qm revision";
  ASSERT_EQ(0, std::system(setup.c_str()));
}

// A revision of a small stand-in project: a velmark that reads VELMARK_TEAM, and motion files.
TEST_F(OpponentTest, ARevisionIsBuiltOnceIntoItsCommitsFolderAndReused) {
  std::string repo = places.source;
  fs::create_directories(repo + "/motions");
  // The target must be called velmark and land at the top of the build folder, where the build
  // looks for it.
  std::ofstream(repo + "/CMakeLists.txt") << "cmake_minimum_required(VERSION 3.13)\nproject(standin C)\n"
                                             "add_executable(velmark velmark.c)\n";
  std::ofstream(repo + "/velmark.c") << "#include <stdlib.h>\nint main(void) { return getenv(\"VELMARK_TEAM\") == 0; }\n";
  std::ofstream(repo + "/motions/Stand.txt") << "keyframe\n";
  // An ASSERT in a helper function leaves just that helper, so this wrapper is needed to end the
  // test too.
  ASSERT_NO_FATAL_FAILURE(commitAll(repo));
  ASSERT_TRUE(resolve("HEAD")) << error;
  // `against` holds the full id and not "HEAD", which is also the name of the cache folder.
  ASSERT_EQ(40u, theirs.against.size());
  std::string folder = places.cache + "/" + theirs.against;
  EXPECT_EQ(folder + "/velmark", theirs.player);
  EXPECT_TRUE(fs::exists(folder + "/motions/Stand.txt"));
  EXPECT_EQ("Karvenlo-" + theirs.against.substr(0, 7), theirs.name);
  EXPECT_EQ("revision " + theirs.against.substr(0, 7) + " (HEAD)", theirs.what);
  EXPECT_TRUE(has(theirs.environment, "VELMARK_TEAM=" + theirs.name));
  EXPECT_NE(std::string::npos, progress.str().find("building revision")) << progress.str();

  // Emptied so that the check at the end can show that the second call built nothing.
  progress.str("");
  // The full id leads to the same folder as HEAD did. It is passed by reference out of `theirs`,
  // which the call overwrites, so `what` has to be used before that assignment.
  ASSERT_TRUE(resolve(theirs.against)) << error;
  EXPECT_EQ(folder + "/velmark", theirs.player);
  // No bracket follows here, because the text given is the commit id itself.
  EXPECT_EQ("revision " + theirs.against.substr(0, 7), theirs.what);
  EXPECT_EQ("", progress.str());
}

TEST_F(OpponentTest, ARevisionThatDoesNotBuildIsAnErrorAndLeavesNothingToReuse) {
  std::string repo = places.source;
  fs::create_directories(repo);
  // FATAL_ERROR stops cmake while configuring, so git archive and tar succeed and the third step
  // is the one that fails.
  std::ofstream(repo + "/CMakeLists.txt") << "cmake_minimum_required(VERSION 3.13)\nproject(broken)\n"
                                             "message(FATAL_ERROR \"this revision does not configure\")\n";
  ASSERT_NO_FATAL_FAILURE(commitAll(repo));
  EXPECT_FALSE(resolve("HEAD"));
  EXPECT_NE(std::string::npos, error.find("failed at \"cmake -S")) << error;
  EXPECT_NE(std::string::npos, progress.str().find("building revision")) << progress.str();
  // The cache still holds the lock file and the .part folder with its log, so the test looks for a
  // velmark program in each entry instead of expecting an empty cache.
  for (const auto& entry : fs::directory_iterator(places.cache)) {
    EXPECT_FALSE(fs::exists(entry.path() / "velmark")) << entry.path();
  }
}

}  // namespace
