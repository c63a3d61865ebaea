/*
 * Checks the text filter at its limits, the message ration over six cycles and the exact form of a
 * hear perceptor with and without the team.
 */
#include "field/Hearing.h"

#include <gtest/gtest.h>

namespace {

TEST(Hearing, PassesOnlyShortPrintableTextsWithoutBlanksOrParentheses) {
  struct Case {
    std::string text;
    bool ok;
  } cases[] = {
      {"P,3,-6.15,0.5", true},         {"|,3,1.25,-0.40,2.31", true}, {"~,12,3.5,-1", true},
      {"12345678901234567890", true},  {"123456789012345678901", false},
      {"", false},                     {"a b", false},   {"a(b", false},  {"a)", false},
      {std::string("a\x7f", 2), false}, {"caf\xc3\xa9", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(c.ok, hearing::sayable(c.text));
  }
}

TEST(Hearing, ChannelTakesOneMessageEveryTwoCycles) {
  hearing::Capacity channel;
  std::string taken;
  for (int cycle = 0; cycle < 6; ++cycle) {
    // The channel starts full, so the first refill changes nothing; the level before the first
    // take then runs 2, 1, 2, 1.
    channel.refill();
    taken += channel.take() ? "1" : "0";
    taken += channel.take() ? "1" : "0";  // a second message in the same cycle
  }
  EXPECT_EQ("100010001000", taken);
}

TEST(Hearing, LabelsWithTheSpeakersTeamWhenAsked) {
  std::string out;
  hearing::append(true, "Karvenlo", 0, "-52.52", "mate4", out);
  EXPECT_EQ("(hear Karvenlo 0.00 -52.52 mate4)", out);
  // append adds to what is there, so the first result has to go.
  out.clear();
  hearing::append(false, "Karvenlo", 12.34, "self", "hello", out);
  EXPECT_EQ("(hear 12.34 self hello)", out);
}

}  // namespace
