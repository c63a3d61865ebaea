/*
 * Checks which heard messages reach the report tables and which only leave their time and text.
 * The fixture makes the agent number 3 of its team, in play at cycle 77, and the expected results
 * follow from those values. Messages go through parseHearMessage whole, so splitting, speaker
 * checks and report reading are tested together.
 */
#include <gtest/gtest.h>

#include <string>

#include "behaviour/Agent.h"
#include "parser/SLangParser.h"
#include "tests/support/FreshPlayerTest.h"
#include "world/WorldModel.h"

namespace {

class HearTest : public FreshPlayerTest {
 protected:
  // The base set-up runs first; the values below are laid over the state it prepares.
  void SetUp() override {
    FreshPlayerTest::SetUp();
    agent->unum = 3;
    world->cycle = 77;
    world->playMode = "PlayOn";
    world->teamName = "Karvenlo";
  }
};

struct HearCase {
  const char* text;
  const char* playMode;
  int result;
  bool takesBallReport;
};

// Each message of a teammate in both the plain and the labelled form.
TEST_F(HearTest, TakesBallReportsOnlyFromTeammatesDuringPlayOn) {
  // With number 3 as the agent's own, |,3 is dropped with 0, while 0 and 7 lie just outside 1 to 6
  // and give 102.
  const HearCase cases[] = {
      {"(hear 12.34 -30.5 |,2,1.00,2.00,0.50)", "PlayOn", 0, true},
      {"(hear Karvenlo 12.34 -30.5 |,2,1.00,2.00,0.50)", "PlayOn", 0, true},
      {"(hear 12.34 -30.5 |,2,1.00,2.00,0.50)", "playon", 0, true},
      {"(hear 12.34 -30.5 |,2,1.00,2.00,0.50)", "BeforeKickOff", 10, false},
      {"(hear Karvenlo 12.34 -30.5 |,2,1.00,2.00,0.50)", "BeforeKickOff", 10, false},
      {"(hear Rivals 12.34 -30.5 |,2,1.00,2.00,0.50)", "PlayOn", 0, false},
      {"(hear 12.34 self |,2,1.00,2.00,0.50)", "PlayOn", 0, false},
      {"(hear Karvenlo 12.34 self |,2,1.00,2.00,0.50)", "PlayOn", 0, false},
      {"(hear 12.34 -30.5 |,7,1,1,1)", "PlayOn", 102, false},
      {"(hear 12.34 -30.5 |,0,1,1,1)", "PlayOn", 102, false},
      {"(hear 12.34 -30.5 |,3,1,1,1)", "PlayOn", 0, false},
      {"(hear 12.34 -30.5 P,2,-6.15,0.5)", "PlayOn", 0, false},
  };
  for (const HearCase& c : cases) {
    SCOPED_TRACE(c.text);
    // Each row needs a fresh world, or a report taken by an earlier row would still be marked
    // seen. The play mode is set afterwards because SetUp writes PlayOn.
    TearDown();
    SetUp();
    world->playMode = c.playMode;
    EXPECT_EQ(c.result, SLangParser::parseHearMessage(c.text));
    // Time and text are expected in refused rows too, since they are stored before the checks.
    EXPECT_EQ(12.34, world->hearTime);
    std::string text = c.text;
    // The text runs from after the last blank up to, but without, the closing parenthesis.
    EXPECT_EQ(text.substr(text.rfind(' ') + 1, text.size() - text.rfind(' ') - 2), world->hearMessage);
    // Slot 1 belongs to number 2, the sender in the rows that are taken.
    const PolarInfo& report = world->ballByMate[1];
    EXPECT_EQ(c.takesBallReport, report.seen);
    if (c.takesBallReport) {
      EXPECT_EQ(77, report.cycle);
      EXPECT_EQ(1, report.pos.x);
      EXPECT_EQ(2, report.pos.y);
      EXPECT_EQ(0.5, report.distance);
      EXPECT_EQ(-30.5, world->hearDirection);
    } else {
      EXPECT_EQ(1000, report.distance);
    }
  }
}

TEST_F(HearTest, SelfIsRemembered) {
  SLangParser::parseHearMessage("(hear Karvenlo 0.00 self hello)");
  EXPECT_TRUE(world->hearFromSelf);
  SLangParser::parseHearMessage("(hear 1.00 20 hi)");
  // The second message has a direction, yet the flag from the first one remains.
  EXPECT_TRUE(world->hearFromSelf);
  EXPECT_EQ(20, world->hearDirection);
}

TEST_F(HearTest, TakesOpponentReportsInRange) {
  // 12 is the highest number taken and lands in players[11]; 13 below is the first one refused.
  EXPECT_EQ(0, SLangParser::parseHearMessage("(hear Karvenlo 1.0 10 ~,12,3.5,-1)"));
  const PolarInfo& info = world->players[11].info;
  EXPECT_TRUE(info.seen);
  EXPECT_EQ(77, info.cycle);
  EXPECT_EQ(3.5, info.pos.x);
  EXPECT_EQ(-1, info.pos.y);
  EXPECT_EQ(102, SLangParser::parseHearMessage("(hear 1.0 10 ~,13,3.5,-1)"));
  EXPECT_EQ(0, SLangParser::parseHearMessage("(hear Rivals 1.0 10 ~,9,3.5,-1)"));
  EXPECT_FALSE(world->players[8].info.seen);
}

TEST_F(HearTest, ShortOrBrokenExpressionsStoreOnlyWhatIsThere) {
  world->hearMessage = "before";
  // Three items hold a time and a direction but no text, so the first two are stored and the old
  // text stays.
  EXPECT_EQ(1, SLangParser::parseHearMessage("(hear 5.5 -12)"));
  EXPECT_EQ(5.5, world->hearTime);
  EXPECT_EQ(-12, world->hearDirection);
  EXPECT_EQ("before", world->hearMessage);

  testing::internal::CaptureStdout();
  EXPECT_EQ(1, SLangParser::parseHearMessage("(hear 6.5 -12 (x"));
  EXPECT_EQ("parse hear returned\n", testing::internal::GetCapturedStdout());
  // The split fails before anything is stored, so 6.5 never replaces the earlier time.
  EXPECT_EQ(5.5, world->hearTime);
}

}  // namespace
