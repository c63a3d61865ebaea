/*
 * Compares each command builder's output with the exact text expected, spaces and number format
 * included, in one table.
 */
#include "monitor/MonitorCommands.h"

#include <gtest/gtest.h>

namespace {

TEST(MonitorCommands, TextsAreTheServersTrainerCommands) {
  // The agentMove rows cover the quarter-turn shift of the heading: 0 gives -90, 180 gives 90, and
  // -135 passes -180 and has to wrap to 135. Both team names appear, since the side is chosen by a
  // bare bool.
  struct Case {
    std::string text, expected;
  } cases[] = {
      {MonitorCommands::ballPlacement(VecPosition(1, -2.5, 0.042), VecPosition(1, 0, 0)),
       "(ball (pos 1 -2.5 0.042) (vel 1 0 0))"},
      {MonitorCommands::agentPosition(3, true, VecPosition(-2, 1, 0.4)),
       "(agent (unum 3) (team Left) (pos -2 1 0.4))"},
      {MonitorCommands::agentMove(6, false, VecPosition(0.5, 0, 0.4), 0),
       "(agent (unum 6) (team Right) (move 0.5 0 0.4 -90))"},
      {MonitorCommands::agentMove(1, true, VecPosition(-8, 0, 0.4), 180),
       "(agent (unum 1) (team Left) (move -8 0 0.4 90))"},
      {MonitorCommands::agentMove(1, true, VecPosition(-8, 0, 0.4), -135),
       "(agent (unum 1) (team Left) (move -8 0 0.4 135))"},
      {MonitorCommands::playMode("PlayOn"), "(playMode PlayOn)"},
      {MonitorCommands::kickOff(true), "(kickOff Left)"},
      {MonitorCommands::kickOff(false), "(kickOff Right)"},
      {MonitorCommands::fullStateRequest(), "(reqfullstate)"},
      {MonitorCommands::push(2, true, VecPosition(0, 0.5, 0)), "(push (unum 2) (team Left) (vel 0 0.5 0))"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.text, c.expected);
}

}  // namespace
