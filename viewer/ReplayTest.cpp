/*
 * Checks the replay format from both ends: text made by ReplayWriter is read back by ReplayReader,
 * and handwritten faulty text must give exact errors. frameAt supplies a standard frame that tests
 * alter, and replayOf writes the header and passes the frames through a single writer. That one
 * writer matters, since it leaves out state that has not changed since its previous frame.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "viewer/ReplayReader.h"
#include "viewer/ReplayWriter.h"

namespace {

// The values exercise edge cases: the right team has no name, the second robot lies, and its
// heading of 179.6 rounds up to 180.
ReplayFrame frameAt(double time) {
  ReplayFrame f;
  f.time = time;
  f.playMode = "PlayOn";
  f.teamLeft = "Karvenlo";
  f.ballX = 1.25;
  f.ballY = -0.5;
  f.robots = {{true, 1, -8.6, 0, 0, false}, {false, 6, 0.15, -0.05, 179.6, true}};
  return f;
}

std::string replayOf(const std::vector<ReplayFrame>& frames) {
  std::string text;
  // ReplayWriter::frame does not write the header, and the reader refuses text without its first
  // line.
  ReplayWriter::header(text);
  ReplayWriter writer;
  for (const ReplayFrame& f : frames) writer.frame(f, text);
  return text;
}

TEST(Replay, ReadsBackWhatWasWritten) {
  ReplayFrame second = frameAt(0.04);
  second.scoreLeft = 1;
  second.playMode = "Goal_Left";
  // Rounds to 346 centimetres, so it reads back as 3.46 and not 3.456.
  second.robots[0].x = 3.456;
  std::string text = replayOf({frameAt(0.02), second});
  ReplaySummary summary;
  summary.columns = {"walked_m", "falls"};
  summary.rows = {{true, 1, {"12.30", "2"}}, {false, 6, {"0.00", "0"}}};
  ReplayWriter::summary(summary, text);

  Replay replay;
  std::string error;
  ASSERT_TRUE(ReplayReader::read(text, replay, error)) << error << "\n" << text;
  ASSERT_EQ(replay.frames.size(), 2u);
  EXPECT_EQ(replay.field, (std::vector<double>{18, 12, 2.1, 0.6, 1.8, 3.9, 2}));
  const ReplayFrame& f = replay.frames[1];
  EXPECT_DOUBLE_EQ(f.time, 0.04);
  EXPECT_EQ(f.playMode, "Goal_Left");
  EXPECT_EQ(f.scoreLeft, 1);
  EXPECT_EQ(f.teamLeft, "Karvenlo");
  // Travels as "-" and must come back empty.
  EXPECT_EQ(f.teamRight, "");
  EXPECT_DOUBLE_EQ(f.ballX, 1.25);
  ASSERT_EQ(f.robots.size(), 2u);
  EXPECT_DOUBLE_EQ(f.robots[0].x, 3.46);  // centimetres
  EXPECT_TRUE(f.robots[0].leftTeam);
  EXPECT_FALSE(f.robots[0].lying);
  EXPECT_FALSE(f.robots[1].leftTeam);
  EXPECT_TRUE(f.robots[1].lying);
  EXPECT_EQ(f.robots[1].unum, 6);
  EXPECT_DOUBLE_EQ(f.robots[1].heading, 180);
  // The mode changed after this frame; the stored copy must keep the old one.
  EXPECT_EQ(replay.frames[0].playMode, "PlayOn");
  EXPECT_EQ(replay.summary.columns, summary.columns);
  ASSERT_EQ(replay.summary.rows.size(), 2u);
  EXPECT_FALSE(replay.summary.rows[1].leftTeam);
  EXPECT_EQ(replay.summary.rows[0].values, summary.rows[0].values);
}

TEST(Replay, WritesTeamsModeAndScoreOnlyWhenTheyChange) {
  ReplayFrame third = frameAt(0.06);
  third.scoreRight = 2;
  std::string text = replayOf({frameAt(0.02), frameAt(0.04), third});
  // Each needle starts with a line break so that it matches only at the start of a line, and "\nf
  // " with its space does not match the "field" line.
  auto count = [&](const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
  };
  EXPECT_EQ(count("\nteams "), 1u);
  EXPECT_EQ(count("\nmode "), 1u);
  // Once for the first frame, though it is 0 0, and once for the change to 0 2.
  EXPECT_EQ(count("\nscore "), 2u);
  EXPECT_EQ(count("\nf "), 3u);
}

TEST(Replay, LeavesOutAFrameThatIsNotLater) {
  ReplayWriter writer;
  std::string text;
  EXPECT_TRUE(writer.frame(frameAt(1.0), text));
  size_t size = text.size();
  EXPECT_FALSE(writer.frame(frameAt(1.0), text));
  EXPECT_FALSE(writer.frame(frameAt(0.5), text));
  EXPECT_FALSE(writer.frame(frameAt(1.004), text)) << "written as the same hundredth";
  // Not a number fails every comparison, so the writer's range test has to be phrased to refuse
  // it.
  ReplayFrame bad = frameAt(std::nan(""));
  EXPECT_FALSE(writer.frame(bad, text));
  bad.time = 1e300;
  EXPECT_FALSE(writer.frame(bad, text));
  // Refused frames must add nothing, not even a state line.
  EXPECT_EQ(text.size(), size);
}

TEST(Replay, ThePresentBringsANewReaderUpToDate) {
  ReplayWriter writer;
  // `ignored` stands for the lines a late viewer missed; `present` has to make up for them.
  std::string ignored, present;
  ReplayFrame f = frameAt(1.0);
  f.scoreLeft = 3;
  writer.frame(f, ignored);
  writer.present(present);
  std::string lines;
  // Teams and mode are unchanged, so this writes no lines for them and the reader can know them
  // only from `present`. The score falls from 3 to 0, so it gets a new line.
  writer.frame(frameAt(1.04), lines);
  Replay replay;
  std::string error;
  ASSERT_TRUE(ReplayReader::read(present + lines, replay, error)) << error;
  ASSERT_EQ(replay.frames.size(), 1u);
  EXPECT_EQ(replay.frames[0].scoreLeft, 0);  // the score lines of the new frame came after
  EXPECT_EQ(replay.frames[0].playMode, "PlayOn");
  EXPECT_EQ(replay.frames[0].teamLeft, "Karvenlo");
}

TEST(Replay, NamesBecomeSingleFields) {
  EXPECT_EQ(ReplayWriter::field(""), "-");
  // The space and the line break each become '_'; either would split the name or the line on
  // reading.
  EXPECT_EQ(ReplayWriter::field("two words\n"), "two_words_");
  ReplayFrame f = frameAt(1);
  f.teamRight = "Red Team";
  Replay replay;
  std::string error;
  ASSERT_TRUE(ReplayReader::read(replayOf({f}), replay, error)) << error;
  EXPECT_EQ(replay.frames[0].teamRight, "Red_Team");
}

TEST(Replay, ANinetySecondGameOfTwelveRobotsIsWellUnderTwoMegabytes) {
  std::vector<ReplayFrame> frames;
  // 25 frames a second for 90 seconds make 2250 frames.
  for (int i = 1; i <= 90 * 25; ++i) {
    ReplayFrame f = frameAt(i * 0.04);
    f.robots.clear();
    // Negative positions and a three-digit heading make the text long: a robot takes up to 18
    // characters, as in " L1,-855,-555,-179", so twelve take at most 216 a frame.
    for (int r = 0; r < 12; ++r) f.robots.push_back({r < 6, r % 6 + 1, -8.55 + r, -5.55 + r * 0.9, -179, false});
    frames.push_back(f);
  }
  // Leaves about 444 bytes for each frame.
  EXPECT_LT(replayOf(frames).size(), 1000000u);
}

TEST(Replay, RefusesMalformedText) {
  const std::string header = "velmark-replay 1\n";
  struct Case {
    std::string text;
    std::string error;
  } cases[] = {
      {"velmark-replay 2\n", "line 1: not a velmark replay of version 1"},
      {"", "line 1: not a velmark replay of version 1"},
      {header + "f 1 0\n", "line 2: a frame needs a time and the ball's x and y"},
      {header + "f nan 0 0\n", "line 2: a frame needs a time and the ball's x and y"},
      {header + "f -1 0 0\n", "line 2: a frame needs a time and the ball's x and y"},
      {header + "f 1e300 0 0\n", "line 2: a frame needs a time and the ball's x and y"},
      {header + "f 1 0 0\nf 1 0 0\n", "line 3: the frame's time does not move on"},
      {header + "f 1 0 0 X6,1,2,3\n", "line 2: malformed robot \"X6,1,2,3\""},
      {header + "f 1 0 0 L6,1,2\n", "line 2: malformed robot \"L6,1,2\""},
      {header + "f 1 0 0 L600,1,2,3\n", "line 2: malformed robot \"L600,1,2,3\""},
      {header + "field 18 12\n", "line 2: the field needs seven sizes above 0"},
      {header + "score 1\n", "line 2: a score is two counts"},
      {header + "score -1 0\n", "line 2: a score is two counts"},
      {header + "score 99999999999999999999 0\n", "line 2: a score is two counts"},
      {header + "f 1 0 99999999999\n", "line 2: a frame needs a time and the ball's x and y"},
      {header + "f 1 0 0 L6,99999999999,0,0\n", "line 2: malformed robot \"L6,99999999999,0,0\""},
      {header + "f 1 0 0 L6,0,0,720\n", "line 2: malformed robot \"L6,0,0,720\""},
      {header + "teams a\n", "line 2: \"teams\" takes two names"},
      {header + "column a b\nplayer L1 5\n", "line 3: a player row needs a value per column"},
      {header + "column a\nplayer l1 5\n", "line 3: a player row starts with L or R and its number"},
      {header + "kick 1\n", "line 2: unknown record \"kick\""},
      {header + "column a\nplayer L1 5\ncolumn a b\n", "line 4: a second summary"},
      {header + "player L1\n", "line 2: a player row before the summary's columns"},
  };
  for (const Case& c : cases) {
    // Fresh for each case, so that no error text is left over from the one before.
    Replay replay;
    std::string error;
    EXPECT_FALSE(ReplayReader::read(c.text, replay, error)) << c.text;
    EXPECT_EQ(error, c.error) << c.text;
  }
  std::string crowded = header + "f 1 0 0";
  // One more than kMaxRobots. The same id is repeated, which the reader does not object to, so the
  // count alone causes the error.
  for (int i = 0; i < 23; ++i) crowded += " L1,0,0,0";
  Replay replay;
  std::string error;
  EXPECT_FALSE(ReplayReader::read(crowded, replay, error));
  EXPECT_EQ(error, "line 2: too many robots in a frame");
}

}  // namespace
