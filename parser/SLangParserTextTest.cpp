/*
 * Pins down the number scanners, text cutters and file helpers, including odd results that callers
 * may rely on. readNumber is compared with strtod itself on hand-picked and generated words,
 * whereas the first-number scanners are checked against fixed values because their rules differ
 * from strtod's. The cutting tests pass one position through successive calls, so their order
 * matters. The file tests use relative paths and need a working directory that contains testdata.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "parser/SLangParser.h"

namespace {

using Fields = std::vector<std::string>;

// Where the words of a sighting end: at blanks and parentheses.
const char* wordEndOf(const std::string& text) {
  // When no separator is found, find_first_of gives npos, the largest size, so the minimum falls
  // back to the end of the text.
  return text.c_str() + std::min(text.size(), text.find_first_of(" ()"));
}

TEST(NumberScanners, ReadNumberGivesWhatStrtodGives) {
  // Mixes plain decimals with words that need the strtod fallback. 9007199254740993 lies halfway
  // between two doubles and tests rounding; the two 400-digit words fall below and above the range
  // of a double.
  std::vector<std::string> words = {
      "0.00", "-0.00", "12.", ".5", "-.5", "-", ".", "", "1.2.3", "00012.5000", "1e5",
      "-2.5e-2", "+3.5", "0x1p3", "inf", "-nan", "7abc", "3.25)", "4 5", "1.5(", "--1",
      "0.1000000000000000055511151231257827", "9007199254740993", "123456789012345678901234567890",
      "0." + std::string(400, '0') + "1", std::string(400, '9') + ".5"};
  // Numbers as the server writes them, with two and more decimals, from a fixed sequence.
  unsigned long long state = 12345;
  for (int k = 0; k < 2000; ++k) {
    // Unsigned overflow wraps by definition, so each run produces the same words.
    state = state * 6364136223846793005ULL + 1442695040888963407ULL;
    // The shift leaves at most 44 bits, so the signed value is never negative. The results run
    // from -1000 to 999.999.
    const double value = static_cast<double>(static_cast<long long>(state >> 20) % 2000000) / 1000.0 - 1000;
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", 2 + k % 15, value);
    words.push_back(text);
  }
  for (const std::string& word : words) {
    SCOPED_TRACE(word);
    const double expected = std::strtod(word.c_str(), nullptr);
    const double read = SLangParser::readNumber(word.c_str(), wordEndOf(word));
    // Compared separately because -0.0 equals 0.0, so the equality check below would miss a lost
    // sign.
    EXPECT_EQ(std::signbit(expected), std::signbit(read));
    if (std::isnan(expected)) {
      EXPECT_TRUE(std::isnan(read));
    } else {
      EXPECT_EQ(expected, read);
    }
  }
}

TEST(NumberScanners, ReadFirstNumberOfText) {
  struct Case {
    std::string text;
    double asDouble;
    int asInt;  // parseFirstInt from index 0
  };
  // The two scanners may disagree on one text. For "xnan 12" the double scanner meets nan before
  // the number, while the int scanner looks for nan only at the beginning and finds 12. 4294967299
  // is 2^32 + 3 and wraps to 3 as an int.
  const Case cases[] = {
      {"12.5", 12.5, 12},
      {"-0.25)", -0.25, 0},
      {"x=3", 3, 3},
      {"1.2.3", 1.23, 1},
      {".5", 0.5, 5},
      {"2e+2", 200, 2},
      {"5e-1", 0.5, 5},
      {"-2.5e-2)", -0.025, -2},
      {"1e3", 1, 1},
      {"1E+3", 1, 1},
      {"-0", 0, 0},
      {"--5", 0, 0},
      {"", 0, 0},
      {"abc", 0, 0},
      {"NaN", 0, 0},
      {"NaN)", 0, 0},
      {"NaN))", -1000, 0},
      {"xnan 12", -1000, 12},
      {"nan 12", -1000, 0},
      {"nan12", -1000, 0},
      {"Nan 12", 12, 12},
      {"value 7 NaN))", 7, 7},
      {"4294967299", 4294967299.0, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("text '" + c.text + "'");
    // Allows a few units of rounding, since parseFirstDouble adds the decimals one at a time.
    EXPECT_DOUBLE_EQ(c.asDouble, SLangParser::parseFirstDouble(c.text));
    EXPECT_EQ(c.asInt, SLangParser::parseFirstInt(c.text, 0));
  }
}

TEST(NumberScanners, MinusZeroReadsAsPlusZero) {
  EXPECT_FALSE(std::signbit(SLangParser::parseFirstDouble("-0")));
  EXPECT_FALSE(std::signbit(SLangParser::parseFirstDouble("-0.00")));
}

TEST(ParseFirstInt, StartsAtGivenIndex) {
  EXPECT_EQ(34, SLangParser::parseFirstInt("12 34", 2));
  EXPECT_EQ(-4, SLangParser::parseFirstInt("12 -4", 2));
  // A start at or beyond the end finds no digit and gives 0.
  EXPECT_EQ(0, SLangParser::parseFirstInt("12", 2));
  EXPECT_EQ(0, SLangParser::parseFirstInt("12", 99));
  EXPECT_EQ(0, SLangParser::parseFirstInt("nan 12", 3));
}

TEST(ParseByCharDelim, DropsEmptyFieldsAndAppends) {
  Fields fields = {"kept"};
  EXPECT_TRUE(SLangParser::parseByCharDelim("P,3,,1.5", ',', fields));
  EXPECT_EQ((Fields{"kept", "P", "3", "1.5"}), fields);
  fields.clear();
  EXPECT_TRUE(SLangParser::parseByCharDelim(",a,", ',', fields));
  EXPECT_EQ((Fields{"a"}), fields);
  // Empty text is the only input that returns false, and it leaves the earlier fields in place.
  EXPECT_FALSE(SLangParser::parseByCharDelim("", ',', fields));
  EXPECT_EQ((Fields{"a"}), fields);
}

TEST(TextUtilities, TrimWordsAndQuotes) {
  EXPECT_EQ("a b", SLangParser::trim(" \t a b\n "));
  EXPECT_EQ("", SLangParser::trim("   "));

  unsigned int pos = 0;
  EXPECT_EQ("one", SLangParser::parseFirstWord("  one two", &pos));
  // Two blanks and three letters put the position on index 5, the blank that ended the word.
  EXPECT_EQ(5u, pos);
  EXPECT_EQ("two", SLangParser::parseFirstWord("  one two", &pos));
  EXPECT_EQ("", SLangParser::parseFirstWord("  one two", &pos));
  EXPECT_EQ("one", SLangParser::parseFirstWord("one two", nullptr));

  pos = 0;
  EXPECT_EQ("a b", SLangParser::parseFirstQuote("x 'a b' 'c'", &pos));
  EXPECT_EQ(7u, pos);
  EXPECT_EQ("c", SLangParser::parseFirstQuote("x 'a b' 'c'", &pos));
  EXPECT_EQ("", SLangParser::parseFirstQuote("x 'a b' 'c'", &pos));
  // The failed third search leaves the position just after the closing quote of 'c'.
  EXPECT_EQ(11u, pos);
}

TEST(FileUtilities, ReadFilesAndFolders) {
  // The initial ">" must survive, which shows that loading appends.
  std::string contents = ">";
  EXPECT_TRUE(SLangParser::loadFile("testdata/two-lines.txt", contents));
  EXPECT_EQ(">first line\nsecond\n", contents);
  EXPECT_FALSE(SLangParser::loadFile("testdata/missing.txt", contents));
  EXPECT_TRUE(SLangParser::fileExists("testdata/two-lines.txt"));
  EXPECT_FALSE(SLangParser::fileExists("testdata/missing.txt"));

  Fields names = {"stale"};
  const int count = SLangParser::getFolderContents("testdata", names);
  // The two extra entries are "." and "..", counted but not listed.
  EXPECT_EQ(static_cast<int>(names.size()) + 2, count);
  ASSERT_FALSE(names.empty());
  // Names come in descending order, so a new file in testdata that sorts after this one would
  // break the check.
  EXPECT_EQ("two-lines.txt", names.front());
  EXPECT_TRUE(std::is_sorted(names.rbegin(), names.rend()));
  EXPECT_LT(SLangParser::getFolderContents("testdata/missing", names), 0);
}

}  // namespace
