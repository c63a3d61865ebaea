/*
 * Pins down what the command parser accepts and refuses, using whole messages for readCommands()
 * and single items for readNumber().
 */
#include "field/CommandReader.h"

#include <gtest/gtest.h>

namespace {

TEST(CommandReader, ReadsAPlayersMessage) {
  std::vector<Command> commands;
  ASSERT_TRUE(readCommands("(he2 0)(rae1 -1.5) (init (unum 3)(teamname Karvenlo))(say P,3,1,2)(syn)",
                           commands));
  ASSERT_EQ(5u, commands.size());
  EXPECT_EQ("he2", commands[0].name);
  EXPECT_EQ(std::vector<std::string>{"0"}, commands[0].args);
  EXPECT_EQ(std::vector<std::string>{"-1.5"}, commands[1].args);
  EXPECT_EQ((std::vector<std::string>{"(unum 3)", "(teamname Karvenlo)"}), commands[2].args);
  EXPECT_EQ(std::vector<std::string>{"P,3,1,2"}, commands[3].args);
  EXPECT_EQ("syn", commands[4].name);

  std::string value;
  EXPECT_TRUE(findParameter(commands[2].args, "teamname", value));
  EXPECT_EQ("Karvenlo", value);
  // The name has to match as a whole: "team" does not find "teamname".
  EXPECT_FALSE(findParameter(commands[2].args, "team", value));
}

TEST(CommandReader, KeepsASemicolonInASayText) {
  std::vector<Command> commands;
  ASSERT_TRUE(readCommands("(say a;b)(syn)", commands));
  ASSERT_EQ(2u, commands.size());
  EXPECT_EQ(std::vector<std::string>{"a;b"}, commands[0].args);
}

TEST(CommandReader, RefusesMessagesThatAreNotListsOfCommands) {
  // In order: an unclosed list, bare words, a surplus closing parenthesis, a list in place of the
  // name, a second list left open, and a list without a name.
  const char* bad[] = {"(he1 0", "he1 0", "(he1 0))", "((a) b)", "(a)(", "()"};
  std::vector<Command> commands;
  for (const char* message : bad) {
    SCOPED_TRACE(message);
    EXPECT_FALSE(readCommands(message, commands));
  }
  // An empty message is wrapped to "()" and holds no commands, whereas "()" becomes "(())", one
  // command without a name.
  EXPECT_TRUE(readCommands("", commands));
  EXPECT_TRUE(commands.empty());
}

TEST(CommandReader, ReadsOnlyWholeFiniteNumbers) {
  struct Case {
    const char* text;
    bool ok;
    double value;
  } cases[] = {{"-.28", true, -0.28}, {"2.0", true, 2}, {"-0", true, 0}, {"1e2", true, 100},
               {"", false, 0},        {"1x", false, 0}, {"nan", false, 0}, {"inf", false, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    double value = 0;
    EXPECT_EQ(c.ok, readNumber(c.text, value));
    // On refusal the value is unspecified here, because readNumber() stores what strtod() got
    // before it decides.
    if (c.ok) {
      EXPECT_DOUBLE_EQ(c.value, value);
    }
  }
}

}  // namespace
