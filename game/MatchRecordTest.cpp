/*
 * Checks how a MatchRecord takes in scenes and reports, using a made-up scene in which both teams
 * have a robot numbered 3, so that the side alone tells them apart.
 */
#include "game/MatchRecord.h"

#include <gtest/gtest.h>

#include "monitor/MonitorScene.h"

namespace {

MonitorScene sceneAt(double time) {
  MonitorScene scene;
  scene.time = time;
  scene.ballKnown = true;
  scene.ball = VecPosition(1, 2, 0.04);
  RobotPose own, other;
  own.unum = 3;
  own.leftTeam = true;
  own.torso.pos = VecPosition(-2, 1, 0.35);
  other.unum = 3;
  other.leftTeam = false;
  other.torso.pos = VecPosition(4, -1, 0.35);
  scene.robots = {own, other};
  return scene;
}

TEST(MatchRecord, KeepsOwnTeamOncePerGameTime) {
  MatchRecord record;
  record.addScene(sceneAt(0.04));
  // A scene whose game time has not moved on must add nothing, so three calls leave two samples.
  record.addScene(sceneAt(0.04));
  record.addScene(sceneAt(0.08));
  ASSERT_EQ(record.players.size(), 1u);
  EXPECT_EQ(record.players[0].unum, 3);
  ASSERT_EQ(record.players[0].samples.size(), 2u);
  EXPECT_EQ(record.players[0].samples[1].pos.getX(), -2);
  EXPECT_EQ(record.ball.size(), 2u);
}

TEST(MatchRecord, ReportsOfTheRightTeamAreTurnedIntoTheFieldFrame) {
  MatchRecord record;
  record.leftTeam = false;
  MonitorScene scene = sceneAt(1);
  record.addScene(scene);
  record.addReport(3, VecPosition(-4, 1), scene);
  record.addReport(9, VecPosition(0, 0), scene);  // no such robot
  ASSERT_EQ(record.track(3)->reports.size(), 1u);
  const PositionReport& r = record.track(3)->reports[0];
  // The right team's frame is the field's turned by half a circle: (-4, 1) becomes (4, -1), where
  // its robot stands, hence an error of 0.
  EXPECT_EQ(r.reported.getX(), 4);
  EXPECT_EQ(r.reported.getY(), -1);
  EXPECT_EQ(r.truth.getDistanceTo(VecPosition(4, -1)), 0);
}

}  // namespace
