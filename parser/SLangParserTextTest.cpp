#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "parser/SLangParser.h"

namespace {

using Fields = std::vector<std::string>;

TEST(NumberScanners, ReadFirstNumberOfText) {
  struct Case {
    std::string text;
    double asDouble;
    int asInt;  // parseFirstInt from index 0
  };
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
  EXPECT_FALSE(SLangParser::parseByCharDelim("", ',', fields));
  EXPECT_EQ((Fields{"a"}), fields);
}

TEST(TextUtilities, TrimWordsAndQuotes) {
  EXPECT_EQ("a b", SLangParser::trim(" \t a b\n "));
  EXPECT_EQ("", SLangParser::trim("   "));

  unsigned int pos = 0;
  EXPECT_EQ("one", SLangParser::parseFirstWord("  one two", &pos));
  EXPECT_EQ(5u, pos);
  EXPECT_EQ("two", SLangParser::parseFirstWord("  one two", &pos));
  EXPECT_EQ("", SLangParser::parseFirstWord("  one two", &pos));
  EXPECT_EQ("one", SLangParser::parseFirstWord("one two", nullptr));

  pos = 0;
  EXPECT_EQ("a b", SLangParser::parseFirstQuote("x 'a b' 'c'", &pos));
  EXPECT_EQ(7u, pos);
  EXPECT_EQ("c", SLangParser::parseFirstQuote("x 'a b' 'c'", &pos));
  EXPECT_EQ("", SLangParser::parseFirstQuote("x 'a b' 'c'", &pos));
  EXPECT_EQ(11u, pos);
}

TEST(FileUtilities, ReadFilesAndFolders) {
  std::string contents = ">";
  EXPECT_TRUE(SLangParser::loadFile("testdata/two-lines.txt", contents));
  EXPECT_EQ(">first line\nsecond\n", contents);
  EXPECT_FALSE(SLangParser::loadFile("testdata/missing.txt", contents));
  EXPECT_TRUE(SLangParser::fileExists("testdata/two-lines.txt"));
  EXPECT_FALSE(SLangParser::fileExists("testdata/missing.txt"));

  Fields names = {"stale"};
  const int count = SLangParser::getFolderContents("testdata", names);
  EXPECT_EQ(static_cast<int>(names.size()) + 2, count);
  ASSERT_FALSE(names.empty());
  EXPECT_EQ("two-lines.txt", names.front());
  EXPECT_TRUE(std::is_sorted(names.rbegin(), names.rend()));
  EXPECT_LT(SLangParser::getFolderContents("testdata/missing", names), 0);
}

}  // namespace
