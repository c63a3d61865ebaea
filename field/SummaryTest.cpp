/*
 * Checks the figures and the exact text of the closing tables, and the picture drawn from the same
 * records. Most cases start from beamedPlayer() and change the few fields they are about, while a
 * default PlayerRecord stands for a client that never registered. The text checks search the
 * output for whole fragments, so a change to a column width or a number format shows up here.
 */
#include "field/Summary.h"

#include <gtest/gtest.h>

#include <sstream>

#include "field/GroundTruth.h"
#include "field/SvgPicture.h"

namespace {

// A registered left player whose true position equals its last beam. The rotation keeps its
// default, so tests that depend on its sign set it themselves.
PlayerRecord beamedPlayer(int unum, double x, double y) {
  PlayerRecord r;
  r.client = unum;
  r.robot = r.initialised = true;
  r.team = "Karvenlo";
  r.unum = unum;
  r.side = Side::Left;
  r.beams = 3;
  r.beamX = x;
  r.beamY = y;
  r.position = VecPosition(x, y, 0);
  return r;
}

TEST(Summary, MedianOfOddAndEvenCounts) {
  EXPECT_DOUBLE_EQ(0, Summary::median({}));
  EXPECT_DOUBLE_EQ(2, Summary::median({3, 1, 2}));
  EXPECT_DOUBLE_EQ(2.5, Summary::median({4, 1, 3, 2}));
}

TEST(Summary, KnowsTheTeamsStartPositions) {
  EXPECT_TRUE(Summary::atStartPosition(beamedPlayer(5, -0.28, 2.0)));
  EXPECT_TRUE(Summary::atStartPosition(beamedPlayer(2, -6.15, -0.5)));
  // This is the place of number 3: the match is against the player's own number, not against the
  // table as a whole.
  EXPECT_FALSE(Summary::atStartPosition(beamedPlayer(2, -6.15, 0.5)));
  // The coordinates are right, but with no beam counted they must not be accepted.
  PlayerRecord never = beamedPlayer(1, -8.6, 0);
  never.beams = 0;
  EXPECT_FALSE(Summary::atStartPosition(never));
}

TEST(Summary, OneLinePerPlayer) {
  std::vector<PlayerRecord> records = {beamedPlayer(1, -8.6, 0), PlayerRecord()};
  // Negative zero must print as 0.0 in the beam column.
  records[0].beamRotation = -0.0;
  records[0].reportErrors = {0.02, 0.01, 0.04};
  records[0].messages = 300;
  records[0].bytes = 15000;
  records[0].cycles = 100;
  records[0].ended = "server stopped, exit 1";
  records[1].client = 2;
  records[1].ended = "no scene command";
  std::ostringstream out;
  Summary::print(records, 100, out);
  std::string text = out.str();
  // 100 cycles print as 2.00 s, so a cycle is 0.02 s.
  EXPECT_EQ(0u, text.find("velmark-field summary after 100 cycles (2.00 s)\n"));
  // The errors 0.02, 0.01 and 0.04 have median 0.020 and maximum 0.040; 15000 bytes over 100
  // cycles give 150.0.
  EXPECT_NE(std::string::npos,
            text.find("     1 Karvenlo            1 left  yes  (-8.60, 0.00, 0.0)       yes         3"
                      "      0.020   0.040       3.00       150.0 server stopped, exit 1\n"))
      << text;
  EXPECT_NE(std::string::npos, text.find("     2 -                   - -     no robot")) << text;
}

TEST(Summary, PlayOfEachPlayerAndTheScore) {
  std::vector<PlayerRecord> records = {beamedPlayer(5, -0.28, 2.0), PlayerRecord()};
  records[0].walked = 12.345;
  records[0].falls = 3;
  records[0].getUps = 2;
  records[0].lying = true;
  std::ostringstream out;
  Summary::printPlay(records, "Karvenlo", 2, "", 1, out);
  std::string text = out.str();
  EXPECT_NE(std::string::npos, text.find("Karvenlo            5 left     12.35     3       2 yes\n"))
      << text;
  EXPECT_NE(std::string::npos, text.find("score: Karvenlo 2 : 1 right\n")) << text;
  EXPECT_EQ(std::string::npos, text.find("   0 -")) << "only registered players";
}

// The size of 1000 by 700 pixels at 50 per metre means 20 by 14 m, margins included. The track's
// first point (-6.15, 0.5) therefore lands at ((-6.15 + 10) * 50, (7 - 0.5) * 50) = (192.5, 325).
// The cross for the report at -6.1 starts 4 pixels left of and above its centre (195, 325).
TEST(SvgPicture, DrawsFieldRobotsReportsAndBall) {
  std::vector<PlayerRecord> records = {beamedPlayer(3, -6.15, 0.5)};
  records[0].team = "A<B";
  records[0].reported = {VecPosition(-6.1, 0.5, 0)};
  records[0].track = {VecPosition(-6.15, 0.5, 0), VecPosition(-6.0, 1.0, 0)};
  std::ostringstream out;
  SvgPicture::write(records, VecPosition(0, 0, 0.042), out);
  std::string svg = out.str();
  EXPECT_EQ(0u, svg.find("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"1000\" height=\"700\">"));
  for (const char* flag : {">G1L<", ">F2R<"}) EXPECT_NE(std::string::npos, svg.find(flag));
  EXPECT_NE(std::string::npos, svg.find("<title>A&lt;B 3</title>"));
  EXPECT_NE(std::string::npos, svg.find("<path d=\"M191.0 321.0")) << "the reported position";
  EXPECT_NE(std::string::npos, svg.find("points=\"192.5,325.0 200.0,300.0 \"")) << "the track";
  EXPECT_NE(std::string::npos, svg.find("<circle cx=\"500.0\" cy=\"350.0\" r=\"6\" fill=\"white\""));
  EXPECT_EQ("</svg>\n", svg.substr(svg.size() - 7));
}

}  // namespace
