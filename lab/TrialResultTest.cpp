/*
 * Checks the JSON row in both directions: what is written reads back, figures that do not apply
 * become null, awkward error texts survive, and text that is no row is refused. The tests start
 * from one filled-in walk result and change only the fields they are about.
 */
#include "lab/TrialResult.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace {

TrialResult walkResult() {
  TrialResult r;
  r.trial = "walk";
  r.run = 2;
  r.ok = true;
  r.start = VecPosition(-3, 0.5);
  r.startHeading = 10;
  r.end = VecPosition(-2.2, 0.4);
  r.endHeading = 5;
  r.figures.seconds = 9.5;
  r.figures.forward = 0.8;
  r.figures.sideways = -0.1;
  r.figures.headingChange = -5;
  r.figures.speed = 0.084;
  r.figures.falls = 1;
  r.figures.lay = true;
  r.figures.gotUp = true;
  r.figures.getUpSeconds = 7.5;
  r.svg = "out/walk-2.svg";
  return r;
}

TEST(TrialResult, JsonIsOneLineThatReadsBack) {
  const TrialResult r = walkResult();
  const std::string line = r.toJson();
  // Rows are told apart by line breaks, so one inside a row would split it.
  EXPECT_EQ(std::string::npos, line.find('\n'));
  TrialResult back;
  ASSERT_TRUE(TrialResult::fromJson(line, back));
  EXPECT_EQ("walk", back.trial);
  EXPECT_EQ(2, back.run);
  EXPECT_TRUE(back.ok);
  EXPECT_DOUBLE_EQ(-3, back.start.x);
  EXPECT_DOUBLE_EQ(10, back.startHeading);
  EXPECT_DOUBLE_EQ(0.8, back.figures.forward);
  EXPECT_DOUBLE_EQ(7.5, back.figures.getUpSeconds);
  EXPECT_EQ(1, back.figures.falls);
  EXPECT_TRUE(back.figures.gotUp);
  // `ballKnown` is not written itself; the null distance is what reads back as false.
  EXPECT_FALSE(back.figures.ballKnown);
  EXPECT_EQ("out/walk-2.svg", back.svg);
}

TEST(TrialResult, FiguresThatDoNotApplyAreNull) {
  TrialResult r = walkResult();
  // `gotUp` and its 7.5 s stay set, so the nulls below show that `lay` alone hides them.
  r.figures.lay = false;
  const nlohmann::json row = nlohmann::json::parse(r.toJson());
  EXPECT_TRUE(row["gotUp"].is_null());
  EXPECT_TRUE(row["getUpSeconds"].is_null());
  EXPECT_TRUE(row["ballDistance"].is_null());
  EXPECT_TRUE(row["ballDirection"].is_null());

  r.figures.ballKnown = true;
  r.figures.ballDistance = 2.5;
  r.figures.ballDirection = -12;
  const nlohmann::json kicked = nlohmann::json::parse(r.toJson());
  EXPECT_DOUBLE_EQ(2.5, kicked["ballDistance"].get<double>());
  EXPECT_DOUBLE_EQ(-12, kicked["ballDirection"].get<double>());
}

TEST(TrialResult, ErrorTextsAreEscaped) {
  TrialResult r = walkResult();
  r.ok = false;
  // The quotes and the line break need escaping, and the last byte is not valid UTF-8.
  r.error = "a \"quoted\"\nline \xff";
  TrialResult back;
  ASSERT_TRUE(TrialResult::fromJson(r.toJson(), back));
  EXPECT_FALSE(back.ok);
  // Only the start is compared, since the invalid byte comes back as the replacement character.
  EXPECT_EQ(0u, back.error.find("a \"quoted\"\nline "));
}

TEST(TrialResult, RejectsWhatIsNotARow) {
  TrialResult r;
  // Empty text, a cut-off object, an array, an object without `trial`, and plain words: the third
  // and fourth are valid JSON and fail only on shape.
  for (const char* text : {"", "{", "[1, 2]", "{\"run\": 1}", "trial walk"}) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(TrialResult::fromJson(text, r));
  }
}

}  // namespace
