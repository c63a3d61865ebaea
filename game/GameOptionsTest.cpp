/*
 * Checks which command lines GameOptions::parse accepts and what it leaves in the struct. Both
 * tests go through a local helper that supplies the program name. The first looks only at the
 * verdict, the second at the stored values and at passOn.
 */
#include "game/GameOptions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The list is taken by value because the argv pointers point into its strings: they hold only
// until this function returns. The program name goes in before the pointers are taken, since
// inserting it afterwards would move the strings.
bool parse(std::vector<std::string> args, GameOptions& o) {
  args.insert(args.begin(), "velmark-game");
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(&a[0]);
  return GameOptions::parse(static_cast<int>(argv.size()), argv.data(), o);
}

TEST(GameOptions, TakesTheBatchOptionsOnlyWithAnOpponent) {
  const struct {
    std::vector<std::string> args;
    bool accepted;
  } cases[] = {
      {{}, true},
      {{"--against=main"}, true},
      {{"--against=main", "--games=20", "--jobs=4", "--json"}, true},
      {{"--against=files", "--result=/tmp/r.json"}, true},
      {{"--games=3"}, false},
      {{"--jobs=2"}, false},
      {{"--json"}, false},
      {{"--result=/tmp/r.json"}, false},
      {{"--against="}, false},
      {{"--against=main", "--games=0"}, false},
      {{"--against=main", "--games=2x"}, false},
      {{"--against=main", "--games=-1"}, false},
      {{"--against=main", "--jobs=65"}, false},
      {{"--against=main", "--games=2", "--result=/tmp/r.json"}, false},
      {{"--against=main", "--seconds=0"}, false},
      {{"--against=main", "--bogus"}, false},
      {{"--against=main", "--kick-off=right"}, true},
      {{"--against=main", "--view"}, true},
      {{"--against=main", "--games=2", "--view=8081"}, false},
      {{"--view=70000"}, false},
      {{"--against=main", "--kick-off=centre"}, false},
  };
  for (const auto& c : cases) {
    GameOptions o;
    std::string all;
    // The arguments joined by spaces, so that a failing case names itself in the message.
    for (const std::string& a : c.args) all += a + " ";
    EXPECT_EQ(c.accepted, parse(c.args, o)) << all;
  }
}

TEST(GameOptions, PassesEachGameOfABatchAllButItsOwnFilesAndTheBatchOptions) {
  GameOptions o;
  ASSERT_TRUE(parse({"--against=HEAD", "--games=20", "--jobs=4", "--seconds=180", "--lock-step", "--logs=/tmp/x",
                     "--svg=/tmp/x.svg", "--truth=/tmp/x.csv", "--replay=/tmp/x.replay", "--json", "--addresses=127.0.31.", "--kick-off=right"},
                    o));
  EXPECT_EQ("HEAD", o.against);
  EXPECT_EQ(20, o.games);
  EXPECT_EQ(4, o.jobs);
  EXPECT_TRUE(o.json);
  EXPECT_TRUE(o.game.lockStep);
  EXPECT_FALSE(o.game.leftKicksOff);
  EXPECT_EQ(180, o.game.seconds);
  EXPECT_EQ("/tmp/x", o.game.logs);
  // The batch counts, --json and the file paths are left out, and so is --kick-off, although it
  // did set leftKicksOff above.
  EXPECT_EQ((std::vector<std::string>{"--against=HEAD", "--seconds=180", "--lock-step", "--addresses=127.0.31."}),
            o.passOn);
}

}  // namespace
