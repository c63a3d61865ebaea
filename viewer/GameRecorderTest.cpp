/*
 * Checks the recorder through the files it leaves on disk, with no live view attached. One test
 * covers the page's name alone, one records a short game and reads back both replay and page, and
 * one opens a path that cannot be created.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "viewer/GameRecorder.h"
#include "viewer/ReplayReader.h"

namespace {

std::string slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(GameRecorder, PutsThePageBesideTheReplay) {
  struct Case {
    const char* replay;
    const char* page;
  } cases[] = {
      {"logs/real.replay", "logs/real.html"},
      {"game", "game.html"},
      {"logs.d/game", "logs.d/game.html"},
      {"logs/.replay", "logs/.replay.html"},
  };
  for (const Case& c : cases) EXPECT_EQ(GameRecorder::pagePath(c.replay), c.page) << c.replay;
}

TEST(GameRecorder, WritesTheReplayAndItsPage) {
  // The recorder's file stream creates no folders, so the test makes its own.
  std::string dir = ::testing::TempDir() + "/game-recorder";
  std::filesystem::create_directories(dir);
  GameRecorder recorder;
  ASSERT_TRUE(recorder.open(dir + "/game.replay")) << recorder.error;
  ReplayFrame frame;
  for (int i = 1; i <= 3; ++i) {
    frame.time = i * 0.04;
    // Only the third frame sets the last flag, which ties the check on frames[2] to the frame
    // order.
    frame.robots = {{true, 4, 0.1 * i, 0, 90, i == 3}};
    recorder.add(frame);
  }
  recorder.add(frame);  // not later: left out
  ReplaySummary summary;
  summary.columns = {"falls"};
  summary.rows = {{true, 4, {"1"}}};
  ASSERT_TRUE(recorder.finish(summary)) << recorder.error;

  Replay replay;
  std::string error;
  std::string text = slurp(dir + "/game.replay");
  ASSERT_TRUE(ReplayReader::read(text, replay, error)) << error;
  // Four calls to add, but the last repeats time 0.12, so three frames remain.
  ASSERT_EQ(replay.frames.size(), 3u);
  EXPECT_TRUE(replay.frames[2].robots[0].lying);
  EXPECT_EQ(replay.summary.rows.size(), 1u);
  std::string page = slurp(dir + "/game.html");
  // The third frame: 3 * 0.04 gives 0.12, and 0.1 * 3 = 0.3 is written as 30.
  EXPECT_NE(page.find("f 0.12 0 0 l4,30,0,90"), std::string::npos);
}

TEST(GameRecorder, SaysWhenItCannotWrite) {
  GameRecorder recorder;
  EXPECT_FALSE(recorder.open("/nonexistent-folder/game.replay"));
  EXPECT_EQ(recorder.error, "cannot write the replay /nonexistent-folder/game.replay");
}

}  // namespace
