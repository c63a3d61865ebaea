/*
 * Checks that tokens are cut at any character of the delimiter set, that white space is the
 * default set, and that a new delimiter restarts the cutting.
 */
#include "parser/Tokenizer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> allTokens(Tokenizer& tokenizer) {
  std::vector<std::string> tokens;
  // Stops at the first empty token, which next() gives at the end of the text. The copy is needed
  // because next() returns a reference to a member that the following call overwrites.
  for (std::string token = tokenizer.next(); !token.empty(); token = tokenizer.next()) {
    tokens.push_back(token);
  }
  return tokens;
}

TEST(Tokenizer, CutsAtAnyDelimiterCharacter) {
  struct Case {
    std::string text;
    std::string delimiter;
    std::vector<std::string> tokens;
  };
  const Case cases[] = {
      {"(G1L (pol 1.5 20 -3))", "(", {"G1L ", "pol 1.5 20 -3))"}},
      {"((x", "(", {"x"}},
      {"pol 1.5  20 -3", " ", {"pol", "1.5", "20", "-3"}},
      {"(ACC (n torso) (a 0.00 0.00 9.81))", "(", {"ACC ", "n torso) ", "a 0.00 0.00 9.81))"}},
      {"a,b;c", ",;", {"a", "b", "c"}},
      {"", "(", {}},
      {"(((", "(", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("text '" + c.text + "' at '" + c.delimiter + "'");
    Tokenizer tokenizer;
    tokenizer.set(c.text, c.delimiter);
    EXPECT_EQ(c.tokens, allTokens(tokenizer));
    // Asking again after the end must stay harmless and give another empty token.
    EXPECT_EQ("", tokenizer.next());
  }
}

TEST(Tokenizer, DefaultsToWhiteSpace) {
  Tokenizer tokenizer;
  EXPECT_EQ("", tokenizer.next());
  EXPECT_EQ(std::string(" \t\v\n\r\f"), tokenizer.delimiter);
  tokenizer.setString("a\tb\r\nc\fd\ve");
  // The extra parentheses keep the macro from splitting its arguments at the commas of the list.
  EXPECT_EQ((std::vector<std::string>{"a", "b", "c", "d", "e"}), allTokens(tokenizer));
}

TEST(Tokenizer, SetDelimiterRestartsAtBeginning) {
  Tokenizer tokenizer("a b,c", " ");
  EXPECT_EQ("a", tokenizer.next());
  tokenizer.setDelimiter(",");
  // The cursor went back to 0, so "a" comes out again, now as part of "a b".
  EXPECT_EQ("a b", tokenizer.next());
  EXPECT_TRUE(tokenizer.isDelimiter(','));
  EXPECT_FALSE(tokenizer.isDelimiter(' '));
  // The last token ended on the comma at index 3, so skipping it leaves the cursor at 4.
  tokenizer.skipDelimiter();
  EXPECT_EQ(4u, tokenizer.cursor);
}

}  // namespace
