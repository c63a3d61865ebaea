/*
 * Checks the say texts by exact wording, by length and by reading them back. The cases move from
 * texts that fit at once, through ones that must lose decimals, to numbers that cannot fit at all.
 */
#include "behaviour/TeamMessage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Skips the tag and its comma, so the first number is the player or table number. The text must
// hold at least two characters, or substr throws.
std::vector<double> numbersOf(const std::string& text) {
  std::vector<double> numbers;
  std::stringstream fields(text.substr(2));
  std::string field;
  while (std::getline(fields, field, ',')) numbers.push_back(std::strtod(field.c_str(), nullptr));
  return numbers;
}

TEST(TeamMessage, WritesTheUsualForms) {
  std::string text;
  writePositionMessage(text, 2, -6.15, -0.5);
  EXPECT_EQ("P,2,-6.15,-0.5", text);
  writePositionMessage(text, 3, -6.15, 0.5);
  EXPECT_EQ("P,3,-6.15,0.5", text);
  writeBallReport(text, 2, 0.5, 0, 6.7);
  EXPECT_EQ("|,2,0.50,0.00,6.70", text);
  writeBallReport(text, 3, 1.25, -0.4, 2.31);
  EXPECT_EQ("|,3,1.25,-0.40,2.31", text);
  writeOpponentReport(text, 12, 3.5, -1);
  EXPECT_EQ("~,12,3.5,-1", text);
}

TEST(TeamMessage, DropsDecimalsUntilTheTextFits) {
  struct Case {
    std::string (*write)();
    const char* expected;
  };
  // In the first row two decimals of distance give 22 characters and one gives 21; without any it
  // is 19, so the coordinates keep theirs.
  const Case cases[] = {
      {[] { std::string t; writeBallReport(t, 6, -10.25, -10.4, 2.31); return t; }, "|,6,-10.25,-10.40,2"},
      {[] { std::string t; writeBallReport(t, 6, -10.25, -10.4, 12.31); return t; }, "|,6,-10.25,-10.40,12"},
      {[] { std::string t; writeBallReport(t, 6, -100.25, -10.4, 12.31); return t; }, "|,6,-100.2,-10.4,12"},
      {[] { std::string t; writePositionMessage(t, 4, -6.152345, -0.512345); return t; }, "P,4,-6.1523,-0.51235"},
      {[] { std::string t; writeOpponentReport(t, 11, -123456.7, -8.7654321); return t; }, "~,11,-123457,-8.7654"},
  };
  for (const Case& c : cases) {
    std::string text = c.write();
    SCOPED_TRACE(text);
    EXPECT_EQ(c.expected, text);
    EXPECT_LE(text.size(), kMaxSayLength);
  }
}

// Numbers of any size come out as printf's "%g" writes them; one too long for
// a say keeps its integer digits, and a huge one is cut after 95 characters.
TEST(TeamMessage, WritesOddNumbersAsPrintfWould) {
  for (double x : {0.0, -0.0, 1e-5, -2.5e-7, 123456.5, 1e-300, double(NAN), -double(INFINITY)}) {
    SCOPED_TRACE(x);
    std::string text;
    writePositionMessage(text, 3, x, 0.5);
    char expected[64];
    std::snprintf(expected, sizeof expected, "P,3,%g,0.5", x);
    EXPECT_EQ(expected, text);
  }
  std::string text;
  // Needs 22 integer digits, so it is written out in full instead of as 1e+21, and no round of the
  // shortening loop gets it down to 20 characters.
  writePositionMessage(text, 3, 1e21, 0.5);
  EXPECT_EQ("P,3,1000000000000000000000,0.5", text);
  writePositionMessage(text, 3, -1e300, 0.5);
  EXPECT_EQ(95u, text.size());
  EXPECT_EQ(0u, text.find("P,3,-1000000000000000052504760255204420248704468581108")) << text;
}

TEST(TeamMessage, ShortFormsReadBackToTheSameValues) {
  std::string text;
  writeBallReport(text, 5, -8.7654, 5.4321, 11.111);
  ASSERT_LE(text.size(), kMaxSayLength);
  std::vector<double> numbers = numbersOf(text);
  ASSERT_EQ(4u, numbers.size());
  EXPECT_EQ(5, numbers[0]);
  EXPECT_NEAR(-8.7654, numbers[1], 0.005);
  EXPECT_NEAR(5.4321, numbers[2], 0.005);
  // Wide enough for a distance rounded to whole metres, though this text keeps both decimals, as
  // it is exactly 20 characters long.
  EXPECT_NEAR(11.111, numbers[3], 0.5);

  // Six digits each would take 21 characters; five give "P,6,-8.1235,-5.9877" with 19, well within
  // the tolerance below.
  writePositionMessage(text, 6, -8.123456, -5.987654);
  ASSERT_LE(text.size(), kMaxSayLength);
  numbers = numbersOf(text);
  EXPECT_NEAR(-8.123456, numbers[1], 0.001);
  EXPECT_NEAR(-5.987654, numbers[2], 0.001);
}

}  // namespace
