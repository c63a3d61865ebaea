/*
 * Checks the name rule against a table of good and bad names, then the reading of the environment,
 * through a fixture that puts the variable back after each test so that no setting reaches the
 * tests that follow.
 */
#include "body/TeamName.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

TEST(TeamName, AcceptsOneToTwentyLettersDigitsUnderscoresAndHyphens) {
  // The two digit strings sit on either side of the limit, 20 and 21 characters long; the bytes
  // \xc3\xa4 lie outside the accepted ASCII ranges.
  const struct {
    std::string name;
    bool valid;
  } cases[] = {
      {"Karvenlo", true},
      {"K", true},
      {"Karvenlo-3dc779d", true},
      {"team_2-B", true},
      {"01234567890123456789", true},
      {"012345678901234567890", false},
      {"", false},
      {"two words", false},
      {"paren)", false},
      {"(team", false},
      {"tab\there", false},
      {"line\n", false},
      {"K\xc3\xa4rvenlo", false},
      {"dot.name", false},
      {"slash/name", false},
  };
  for (const auto& c : cases) EXPECT_EQ(c.valid, TeamName::valid(c.name)) << c.name;
}

class TeamNameEnvironment : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* old = std::getenv("VELMARK_TEAM");
    hadOld_ = old != nullptr;
    // Copied, because later setenv and unsetenv calls may invalidate the pointer that getenv
    // returned.
    if (hadOld_) old_ = old;
  }
  void TearDown() override {
    if (hadOld_) {
      ::setenv("VELMARK_TEAM", old_.c_str(), 1);
    } else {
      ::unsetenv("VELMARK_TEAM");
    }
  }

 private:
  bool hadOld_ = false;
  std::string old_;
};

TEST_F(TeamNameEnvironment, DefaultsToKarvenloWhenUnset) {
  ::unsetenv("VELMARK_TEAM");
  std::string name, error;
  EXPECT_TRUE(TeamName::fromEnvironment(name, error));
  EXPECT_EQ("Karvenlo", name);
}

TEST_F(TeamNameEnvironment, TakesAValidNameAndRefusesOthersInOneLine) {
  const struct {
    const char* value;
    bool ok;
  } cases[] = {{"Rivals-1", true}, {"", false}, {"bad name", false}, {"x\ny", false}};
  for (const auto& c : cases) {
    ::setenv("VELMARK_TEAM", c.value, 1);
    // The non-empty start value shows that a refusal leaves the caller's string alone.
    std::string name = "before", error;
    EXPECT_EQ(c.ok, TeamName::fromEnvironment(name, error)) << c.value;
    EXPECT_EQ(c.ok ? std::string(c.value) : "before", name);
    EXPECT_EQ(c.ok, error.empty()) << c.value;
    EXPECT_EQ(std::string::npos, error.find('\n')) << error;
  }
}

}  // namespace
