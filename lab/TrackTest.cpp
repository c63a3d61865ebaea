/*
 * Tests Track's CSV form through real files: a round trip, several malformed files and a missing
 * one. Each test gets a temporary file of its own from the fixture.
 */
#include "lab/Track.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

namespace {

class TrackTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkstemp writes the chosen name over the X's, so this must be a modifiable array.
    char name[] = "/tmp/velmark-track-XXXXXX";
    const int fd = mkstemp(name);
    ASSERT_GE(fd, 0);
    // Only the name is needed, as Track opens the file by path.
    close(fd);
    path = name;
  }
  void TearDown() override { unlink(path.c_str()); }

  std::string path;
};

TEST_F(TrackTest, CsvReadsBackWhatWasWritten) {
  Track track;
  track.motionSeconds = 4.5;
  TrackSample a;
  a.time = 0.04;
  // The values have no more decimals than writeCsv() keeps, so they can be compared exactly after
  // the trip through text.
  a.torso = VecPosition(-3.001, 0.5, 0.351);
  a.heading = -12.5;
  a.uprightness = 0.99;
  TrackSample b = a;
  b.time = 0.08;
  b.ballKnown = true;
  b.ball = VecPosition(1, -2, 0.042);
  track.samples = {a, b};
  ASSERT_TRUE(track.writeCsv(path));
  Track back;
  ASSERT_TRUE(Track::readCsv(path, back));
  EXPECT_DOUBLE_EQ(4.5, back.motionSeconds);
  ASSERT_EQ(2u, back.samples.size());
  EXPECT_DOUBLE_EQ(-3.001, back.samples[0].torso.x);
  EXPECT_DOUBLE_EQ(-12.5, back.samples[0].heading);
  EXPECT_FALSE(back.samples[0].ballKnown);
  EXPECT_TRUE(back.samples[1].ballKnown);
  EXPECT_DOUBLE_EQ(-2, back.samples[1].ball.y);
}

TEST_F(TrackTest, MalformedFilesAreRefused) {
  const char* bad[] = {
      "",
      "time,x,y,z,heading,uprightness,forwardUp,rightUp,ballKnown,ballX,ballY,ballZ\n",
      "# motionSeconds 1\nt,x\n",
      "# motionSeconds 1\ntime,x,y,z,heading,uprightness,ballKnown,ballX,ballY,ballZ\n0,1,2\n",
      "# motionSeconds 1\ntime,x,y,z,heading,uprightness,ballKnown,ballX,ballY,ballZ\n0,1,2,3,4,5,6,7,0,7,8,9,10\n",
  };
  for (const char* text : bad) {
    SCOPED_TRACE(text);
    // The temporary stream closes at the end of this statement, so the text is on file before
    // readCsv() opens it; opening also empties the file of the previous case.
    std::ofstream(path) << text;
    Track track;
    EXPECT_FALSE(Track::readCsv(path, track));
  }
  Track track;
  EXPECT_FALSE(Track::readCsv("/nonexistent/track.csv", track));
}

}  // namespace
