/*
 * Checks how SLangParser cuts a parenthesised expression into its direct items, and how the
 * scanners beneath that step behave. One table runs through parseSExpression and splitSExpression
 * side by side, and a second replays two lists in turn to catch leftovers from earlier reads. The
 * last tests call the token and blank scanners directly and follow the iterator those move
 * forward. Broken input counts as much as valid input: a false result still comes with the items
 * found so far.
 */
#include "parser/SLangParser.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace {

using Items = std::vector<std::string>;

TEST(ParseSExpression, SplitsIntoDirectItems) {
  struct Case {
    std::string input;
    bool result;
    Items items;
  };
  // Text after the closing parenthesis is ignored, even an unclosed list. The zero character ends
  // the scan: the length 7 keeps it and the rest in the string, yet only "a" is found.
  const Case cases[] = {
      {"((time (now 5.02))(GS (t 0.00) (pm BeforeKickOff)))", true,
       {"(time (now 5.02))", "(GS (t 0.00) (pm BeforeKickOff))"}},
      {"(A (B x) d)", true, {"A", "(B x)", "d"}},
      {"(HJ (n hj1) (ax -12.5))", true, {"HJ", "(n hj1)", "(ax -12.5)"}},
      {"  \t(a\n b )  trailing (ignored", true, {"a", "b"}},
      {"()", true, {}},
      {"", false, {}},
      {"   ", false, {}},
      {"(a b", false, {"a", "b"}},
      {"(a b ", false, {"a", "b"}},
      {"a b)", false, {"a", "b"}},
      {"(a (b c)", false, {"a", "(b c)"}},
      {"(a (b c", false, {"a", "(b c"}},
      {std::string("(a \0 b)", 7), false, {"a"}},
      {"(a (b x)(c y))", true, {"a", "(b x)", "(c y)"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("input '" + c.input + "'");
    // A list that starts non-empty shows that the call replaces old items instead of appending,
    // even for empty input.
    Items items = {"stale"};
    EXPECT_EQ(c.result, SLangParser::parseSExpression(c.input, items, nullptr));
    EXPECT_EQ(c.items, items);
    // The split into views gives the same items and result, without comments.
    std::vector<std::string_view> views = {"stale"};
    // The views refer to characters of c.input, so that string must stay alive and unchanged until
    // they are compared.
    EXPECT_EQ(c.result, SLangParser::splitSExpression(c.input, views));
    EXPECT_EQ(c.items, Items(views.begin(), views.end()));
  }
}

// Lists read again keep the storage of their items; what they hold must still be
// exactly the items of the last expression, whatever two lists read in turn.
TEST(ParseSExpression, ListsReadInTurnHoldOnlyTheirOwnItems) {
  struct Step {
    int list;
    std::string input;
    Items items;
  };
  const Step steps[] = {
      {0, "((HJ (n raj1) (ax -0.00)) (GYR (n torso) (rt 0.01 0.02 0.03)) x)",
       {"(HJ (n raj1) (ax -0.00))", "(GYR (n torso) (rt 0.01 0.02 0.03))", "x"}},
      {1, "(a b)", {"a", "b"}},
      {0, "(y)", {"y"}},
      {1, "(first-item-of-some-length (second (nested list of some length)) c d)",
       {"first-item-of-some-length", "(second (nested list of some length))", "c", "d"}},
      {0, "(p (q r) s t u)", {"p", "(q r)", "s", "t", "u"}},
      {1, "(a (b", {"a", "(b"}},
      {0, "()", {}},
  };
  // Declared outside the loop so that each list carries its items into its next step. List 0 goes
  // through 3, 1, 5 and 0 items, so it both shrinks and grows.
  Items lists[2];
  for (const Step& step : steps) {
    SCOPED_TRACE("list " + std::to_string(step.list) + ", input '" + step.input + "'");
    SLangParser::parseSExpression(step.input, lists[step.list], nullptr);
    EXPECT_EQ(step.items, lists[step.list]);
  }
  EXPECT_EQ((Items{"a", "(b"}), lists[1]) << "untouched by the other list";
}

TEST(ParseSExpression, CollectsCommentsWhenAsked) {
  Items items;
  Items comments = {"stale"};
  EXPECT_TRUE(SLangParser::parseSExpression("(a ;note\nb)", items, &comments));
  EXPECT_EQ((Items{"a", "b"}), items);
  EXPECT_EQ((Items{"note"}), comments);

  EXPECT_TRUE(SLangParser::parseSExpression("(a ;note\nb)", items, nullptr));
  EXPECT_EQ((Items{"a", "b"}), items);

  // A comment running to the end leaves the expression open.
  EXPECT_FALSE(SLangParser::parseSExpression("(a ;note b)", items, &comments));
  // With no newline to stop it, the comment swallows b and the closing parenthesis.
  EXPECT_EQ((Items{"a"}), items);
  EXPECT_EQ((Items{"note b)"}), comments);
}

TEST(ExtractSExpToken, ReadsWordsAndWholeLists) {
  const std::string text = "(b (c)) word;x";
  std::string::const_iterator it = text.begin();
  Items items;
  EXPECT_TRUE(SLangParser::extractSExpToken(it, text.end(), items));
  // The iterator rests on the character after the token, so the caller steps over the blank
  // itself.
  EXPECT_EQ(' ', *it);
  ++it;
  EXPECT_TRUE(SLangParser::extractSExpToken(it, text.end(), items));
  EXPECT_EQ(';', *it);
  EXPECT_EQ((Items{"(b (c))", "word"}), items);

  const std::string open = "(b (c)";
  it = open.begin();
  EXPECT_FALSE(SLangParser::extractSExpToken(it, open.end(), items));
  // A failed read still appends the partial text, behind the two tokens already in the list.
  EXPECT_EQ("(b (c)", items.back());
  EXPECT_FALSE(SLangParser::extractSExpToken(it, open.end(), items));
}

TEST(GotoFirstNonSpace, StopsOnFirstOtherCharacterOrGivesZero) {
  const std::string text = " \t\nx ";
  std::string::const_iterator it = text.begin();
  EXPECT_EQ('x', SLangParser::gotoFirstNonSpace(it, text.end()));
  // The scanner does not consume the character it returns, so the test has to step past x.
  ++it;
  EXPECT_EQ(0, SLangParser::gotoFirstNonSpace(it, text.end()));
  EXPECT_EQ(0, SLangParser::gotoFirstNonSpace(it, text.end()));
}

}  // namespace
