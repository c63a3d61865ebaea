/*
 * Checks that a monitor scene becomes the right replay frame and that the summary rows match their
 * columns, using hand-built scenes and records instead of a server.
 */
#include <gtest/gtest.h>

#include "game/GameReplay.h"
#include "monitor/MonitorScene.h"

namespace {

TEST(GameReplay, TakesTheSceneAsTheViewerShowsIt) {
  MonitorScene scene;
  scene.time = 12.5;
  scene.playModeName = "PlayOn";
  scene.scoreRight = 1;
  scene.teamLeft = "Karvenlo";
  scene.ball = VecPosition(1, -2, 0.04);
  RobotPose standing, lying;
  standing.unum = 4;
  standing.torso.pos = VecPosition(-3, 3, 0.35);
  standing.torso.heading = 90;
  standing.torso.uprightness = 0.99;
  lying.unum = 2;
  lying.leftTeam = false;
  lying.torso.uprightness = 0.1;
  scene.robots = {standing, lying};

  ReplayFrame frame;
  // Starts with more robots than the scene has, as a reused frame may, so the size check below
  // fails if old entries stay.
  frame.robots.resize(5);
  GameReplay::fill(scene, frame);
  EXPECT_DOUBLE_EQ(frame.time, 12.5);
  EXPECT_EQ(frame.playMode, "PlayOn");
  EXPECT_EQ(frame.scoreRight, 1);
  EXPECT_EQ(frame.teamLeft, "Karvenlo");
  EXPECT_DOUBLE_EQ(frame.ballY, -2);
  ASSERT_EQ(frame.robots.size(), 2u);
  EXPECT_EQ(frame.robots[0].unum, 4);
  EXPECT_DOUBLE_EQ(frame.robots[0].y, 3);
  EXPECT_DOUBLE_EQ(frame.robots[0].heading, 90);
  EXPECT_FALSE(frame.robots[0].lying);
  EXPECT_FALSE(frame.robots[1].leftTeam);
  EXPECT_TRUE(frame.robots[1].lying);
}

TEST(GameReplay, TheSummaryHasAValuePerColumnForEveryPlayer) {
  MatchRecord record;
  // Player 1 keeps an empty track, which must still give a full row.
  record.players.resize(2);
  record.players[0].unum = 1;
  record.players[1].unum = 6;
  // Upright at both samples and 1 m apart, so the distance walked comes out as 1.00.
  record.players[1].samples = {{1, VecPosition(0, 0), 0, 1}, {2, VecPosition(1, 0), 0, 1}};
  ReplaySummary s = GameReplay::summary(record, 0, 10);
  ASSERT_EQ(s.rows.size(), 2u);
  EXPECT_EQ(s.rows[1].unum, 6);
  for (const ReplaySummary::Row& row : s.rows) EXPECT_EQ(row.values.size(), s.columns.size());
  EXPECT_EQ(s.rows[1].values[0], "1.00");
}

}  // namespace
