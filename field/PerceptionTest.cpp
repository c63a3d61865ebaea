/*
 * Writes messages for a robot without a rigid body and checks both the order of the perceptors and
 * the exact text. The helpers reduce a message to a list of names, which is compared with the
 * expected server order; substring searches then check the numbers. The fixture gives each test a
 * fresh robot and frame, so a test sets only what differs.
 */
#include "field/Perception.h"

#include <gtest/gtest.h>

#include <string>

#include "field/Robot.h"

namespace {

// "FRP (n lf)" or "HJ (n hj1)" when the text at `at` starts with one of them.
std::string namedPerceptorAt(const std::string& message, size_t at) {
  for (const std::string prefix : {"FRP (n ", "HJ (n "}) {
    if (message.compare(at, prefix.size(), prefix) != 0) continue;
    const size_t close = message.find(')', at + prefix.size());
    // A missing bracket or an empty name gives "", so a malformed perceptor drops out of the list
    // and the order comparison fails.
    if (close == std::string::npos || close == at + prefix.size()) return "";
    const std::string name = message.substr(at + prefix.size(), close - at - prefix.size());
    // A blank or an opening bracket means the name ran on into the next element.
    if (name.find_first_of(" (") != std::string::npos) return "";
    return message.substr(at, close + 1 - at);
  }
  return "";
}

// The perceptor names of a message, in order ("HJ" with its joint name).
std::string names(const std::string& message) {
  std::string out;
  // Nested brackets are visited too, but inner ones such as "(rt" or "(ax" match no name and add
  // nothing.
  for (size_t open = message.find('('); open != std::string::npos; open = message.find('(', open + 1)) {
    for (const std::string name : {"time", "GS", "hear", "GYR", "ACC", "See"}) {
      if (message.compare(open + 1, name.size(), name) == 0) out += name + ";";
    }
    const std::string named = namedPerceptorAt(message, open + 1);
    if (!named.empty()) out += named + ";";
  }
  return out;
}

// The order of a real server's message with both feet on the ground.
const char* const kServerOrder =
    "time;GS;hear;GYR;ACC;HJ (n hj1);HJ (n hj2);See;HJ (n raj1);HJ (n raj2);HJ (n raj3);"
    "HJ (n raj4);HJ (n laj1);HJ (n laj2);HJ (n laj3);HJ (n laj4);HJ (n rlj1);HJ (n rlj2);"
    "HJ (n rlj3);HJ (n rlj4);HJ (n rlj5);FRP (n rf);HJ (n rlj6);HJ (n llj1);HJ (n llj2);"
    "HJ (n llj3);HJ (n llj4);HJ (n llj5);FRP (n lf);HJ (n llj6);";

class PerceptionTest : public ::testing::Test {
 protected:
  PerceptionTest() {
    robot.unum = 3;
    robot.side = Side::Left;
    robot.initialised = true;
    frame.now = 5.08;
    frame.playMode = "BeforeKickOff";
  }
  std::string write() {
    std::string out;
    writePerception(robot, frame, out);
    return out;
  }
  Robot robot;
  PerceptionFrame frame;
};

TEST_F(PerceptionTest, FollowsTheRealServersOrderAndFormat) {
  std::string hear = "(hear Karvenlo 0.00 self hello)";
  std::string see = "(See (B (pol 1.12 0.00 -26.47)))";
  frame.hear = &hear;
  frame.vision = &see;
  frame.identity = true;
  // Index 6 is laj1, after two head and four right arm joints; 10.314 must come out with two
  // decimals as 10.31.
  robot.angle[6] = 10.314;
  std::string out = write();
  EXPECT_EQ(kServerOrder, names(out));
  // Finding the text at position 0 ties it to the start of the message, so nothing may come before
  // or between these parts.
  EXPECT_EQ(0u, out.find("(time (now 5.08))(GS (unum 3) (team left) (sl 0) (sr 0) (t 0.00) "
                         "(pm BeforeKickOff))(hear Karvenlo 0.00 self hello)"
                         "(GYR (n torso) (rt 0.00 0.00 0.00))(ACC (n torso) (a 0.00 0.00 9.81))"
                         "(HJ (n hj1) (ax 0.00))(HJ (n hj2) (ax 0.00))(See "))
      << out;
  EXPECT_NE(std::string::npos, out.find("(HJ (n laj1) (ax 10.31))"));
  // 22.60 N is half the robot's weight, since each foot carries an equal share.
  EXPECT_NE(std::string::npos,
            out.find("(FRP (n rf) (c 0.00 0.00 -0.01) (f 0.00 0.00 22.60))(HJ (n rlj6)"));
}

TEST_F(PerceptionTest, LeavesOutWhatThisCycleDoesNotBring) {
  // Without a body the posture alone decides: any but Upright lifts both feet, and lying on the
  // front turns the forward axis down, hence -9.81 on y.
  robot.posture = Posture::Front;
  std::string out = write();
  EXPECT_EQ(0u, out.find("(time (now 5.08))(GS (sl 0) (sr 0) (t 0.00) (pm BeforeKickOff))(GYR"));
  EXPECT_EQ(std::string::npos, out.find("FRP")) << "feet off the ground";
  EXPECT_EQ(std::string::npos, out.find("See"));
  EXPECT_NE(std::string::npos, out.find("(ACC (n torso) (a 0.00 -9.81 0.00))"));
}

}  // namespace
