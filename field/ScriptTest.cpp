/*
 * Feeds short scripts to Script::read through string streams and checks the events that come out,
 * or the exact message when a line is wrong. The cases cover the order by cycle, the escapes in
 * the text of a send event, and a table of mistakes.
 */
#include "field/Script.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

// The cycles 200, 120, 400, 120, 500, 600 must come out as 120, 120, 200, 400, 500, 600. At cycle
// 120 the ball line stands before the move line and must stay first, so sorting has to keep the
// file order among equal cycles.
TEST(Script, ReadsEventsInCycleOrder) {
  std::istringstream in(
      "# knock player 3 over and stand it up again\n"
      "200 knock left 3 back\n"
      "\n"
      "120 ball 1.5 -2\n"
      "400 standup left 3\n"
      "120 move right 2 4 0.5 180\n"
      "500 playmode Goal_Left\n"
      "600 push left 3 0 -0.5\n");
  Script script;
  std::string error;
  ASSERT_TRUE(script.read(in, "s.txt", error)) << error;
  // Eight lines give six events, as the comment line and the blank line yield none.
  ASSERT_EQ(6u, script.events.size());
  EXPECT_EQ(ScriptEvent::Ball, script.events[0].kind);
  EXPECT_DOUBLE_EQ(-2, script.events[0].y);
  EXPECT_EQ(ScriptEvent::Move, script.events[1].kind);
  EXPECT_EQ(Side::Right, script.events[1].side);
  EXPECT_DOUBLE_EQ(180, script.events[1].heading);
  EXPECT_EQ(Posture::Back, script.events[2].posture);
  EXPECT_EQ(3, script.events[2].unum);
  EXPECT_EQ("Goal_Left", script.events[4].playMode);
  EXPECT_EQ(ScriptEvent::Push, script.events[5].kind);
  EXPECT_DOUBLE_EQ(-0.5, script.events[5].y);
  int count = 0;
  script.forEachAt(120, [&count](const ScriptEvent&) { ++count; });
  EXPECT_EQ(2, count);
}

TEST(Script, SendTakesTheRestOfTheLineWithEscapedBytes) {
  std::istringstream in(
      "30 send right 2   (See (P (team AB) (id 7)))  \n"
      "31 send left 1 \\x00\\xff\\xFE\\\\x (\n");
  Script script;
  std::string error;
  ASSERT_TRUE(script.read(in, "s.txt", error)) << error;
  ASSERT_EQ(2u, script.events.size());
  EXPECT_EQ(ScriptEvent::Send, script.events[0].kind);
  EXPECT_EQ(Side::Right, script.events[0].side);
  EXPECT_EQ(2, script.events[0].unum);
  EXPECT_EQ("(See (P (team AB) (id 7)))  ", script.events[0].bytes)
      << "blanks inside and after kept";
  // The length 7 is given because the text starts with a zero byte, where a plain C string would
  // end. The doubled backslash yields one backslash, so the x after it is ordinary text.
  EXPECT_EQ(std::string("\0\xff\xfe\\x (", 7), script.events[1].bytes);
}

TEST(Script, NamesTheLineOfAMistake) {
  struct Case {
    const char* line;
    const char* error;
  } cases[] = {
      {"10 jump left 3", "s.txt:2: unknown event 'jump'"},
      {"x knock left 3 back", "s.txt:2: expected a cycle number and an event"},
      {"10 knock middle 3 back", "s.txt:2: expected left or right, not 'middle'"},
      {"10 knock left 12 back", "s.txt:2: expected a uniform number from 1 to 11, not '12'"},
      {"10 knock left 3 up", "s.txt:2: expected back, front, left or right, not 'up'"},
      {"10 ball 1", "s.txt:2: 'ball' takes 2 values"},
      {"10 move left 3 1 2 east", "s.txt:2: expected three numbers: x, y and heading"},
      {"10 playmode Halftime", "s.txt:2: unknown play mode 'Halftime'"},
      {"10 push left 3 0.5", "s.txt:2: 'push' takes 4 values"},
      {"10 push left 3 0.5 side", "s.txt:2: expected two numbers: the velocity along x and y"},
      {"10 send left 3", "s.txt:2: 'send' takes a side, a number and a text"},
      {"10 send left 3 (a\\x4)", "s.txt:2: expected \\xHH or \\\\ after a backslash"},
      {"10 send left 3 \\n", "s.txt:2: expected \\xHH or \\\\ after a backslash"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    std::istringstream in(std::string("1 ball 0 0\n") + c.line + "\n");
    Script script;
    std::string error;
    EXPECT_FALSE(script.read(in, "s.txt", error));
    EXPECT_EQ(c.error, error);
    EXPECT_TRUE(script.events.empty());
  }
  Script script;
  std::string error;
  EXPECT_FALSE(script.load("/nonexistent/script.txt", error));
  EXPECT_EQ("cannot read the script file /nonexistent/script.txt", error);
}

}  // namespace
