#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

#include "behaviour/Agent.h"
#include "parser/SLangParser.h"
#include "tests/support/FreshPlayerTest.h"
#include "tests/support/LinkedServer.h"
#include "world/PlayerMap.h"
#include "world/WorldModel.h"

namespace {

class VisionTest : public FreshPlayerTest {
 protected:
  // Links the player to a scripted server that records what it says.
  void listenOn() {
    server = linkConnection();
    ASSERT_TRUE(server);
  }

  // The say texts the player sent so far, each without the zero fill.
  std::vector<std::string> said() {
    // A marker sent after the say texts tells the loop where to stop.
    agent->sendCommand("(end)");
    std::vector<std::string> texts;
    std::string frame;
    while (server->readFrame(frame)) {
      std::string::size_type say = frame.find("(say ");
      // Collected before the marker is looked for, so a say text sharing a frame with it is kept.
      if (say != std::string::npos) texts.push_back(frame.substr(say));
      if (frame.find("(end)") != std::string::npos) break;
    }
    return texts;
  }

  std::unique_ptr<ScriptedServer> server;
};

TEST_F(VisionTest, StoresKnownLandmarksAndCountsOtherItems) {
  world->vision.setFlagPos("left");
  world->cycle = 7;
  // The result is 0 although F3L is not in the landmark table, because only the first letter of an
  // item decides whether it counts as a problem. G1L has no numbers, yet it is marked as seen with
  // zeros.
  EXPECT_EQ(0, SLangParser::updateFromSeeMessage("(See (G2R (pol 10 -20 3)) (F3L (pol 1 2 3)) (G1L))"));
  EXPECT_EQ(7, world->visionCycle);
  const PolarInfo& g2r = world->vision.G2R;
  EXPECT_TRUE(g2r.seen);
  EXPECT_EQ(10, g2r.distance);
  EXPECT_EQ(-20, g2r.theta);
  EXPECT_EQ(3, g2r.phi);
  // A sighting sets only distance, angles and the seen flag, so the position set by setFlagPos
  // stays.
  EXPECT_EQ(9, g2r.pos.x);
  EXPECT_TRUE(world->vision.G1L.seen);
  EXPECT_EQ(0, world->vision.G1L.distance);
  EXPECT_FALSE(world->vision.F1L.seen);

  EXPECT_EQ(1, SLangParser::updateFromSeeMessage("(See (L (pol 1 2 3) (pol 4 5 6)))"));
  // An unclosed message returns 1 before its items are looked at.
  EXPECT_EQ(1, SLangParser::updateFromSeeMessage("(See (B (pol 1 2 3)"));
}

// The server's own form and its near variants, which are cut at "(" and " ".
TEST_F(VisionTest, ReadsLandmarkItemsOfEveryShape) {
  struct Case {
    const char* item;
    bool seen;
    double distance, theta, phi;
  } cases[] = {
      {"(G2R (pol 10.5 -20 3e1))", true, 10.5, -20, 30},
      {"(G2R (pol 10 -20 3) )", true, 10, -20, 3},    // "3)" read by strtod
      {"(G2R (pol 10\t-20 3))", true, 10, 3, 0},      // a tab does not cut
      {"(G2R (pol 10 -20 3 4))", true, 10, -20, 3},   // the fourth number is not read
      {"(G2R (pol 10 -20))", true, 10, -20, 0},
      {"(G2R (pol 10 x 3))", true, 10, 0, 3},
      {"(G2R  (pol 10 -20 3))", false, 0, 0, 0},      // the name keeps a blank
      {"(G2R(pol 10 -20 3))", false, 0, 0, 0},       // the name loses its last letter
      {"(G2R (pos 10 -20 3))", true, 10, -20, 3},     // the first word is not checked
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    PolarInfo& g2r = world->vision.G2R;
    // The cases share one landmark, so without this reset an item that is skipped would show the
    // values of the case before it.
    g2r.seen = false;
    g2r.distance = g2r.theta = g2r.phi = 0;
    SLangParser::parseFlagInfo(c.item);
    EXPECT_EQ(c.seen, g2r.seen);
    EXPECT_EQ(c.distance, g2r.distance);
    EXPECT_EQ(c.theta, g2r.theta);
    EXPECT_EQ(c.phi, g2r.phi);
  }
}

TEST_F(VisionTest, BallGoesToTheFieldAndIsReportedOutsideMultiplesOf21) {
  ASSERT_NO_FATAL_FAILURE(listenOn());
  agent->unum = 3;
  world->cycle = 42;
  SLangParser::parseBallInfo("(B (pol 2 90 0))");
  EXPECT_NEAR(0, world->ballByMate[2].pos.x, 1e-12);
  EXPECT_NEAR(2, world->ballByMate[2].pos.y, 1e-12);
  EXPECT_EQ(2, world->ballByMate[2].distance);
  EXPECT_EQ(42, world->ballByMate[2].cycle);
  EXPECT_EQ(42, world->vision.ball.cycle);
  EXPECT_TRUE(world->vision.ball.seen);

  world->cycle = 43;
  agent->myPos = VecPosition(1, 1, 0);
  agent->myDegree = 90;
  agent->findJoint("hj1")->angle = -90;
  SLangParser::parseBallInfo("(B (pol 2 0 60))");
  EXPECT_NEAR(2, world->ballByMate[2].pos.x, 1e-12);
  EXPECT_NEAR(1, world->ballByMate[2].pos.y, 1e-12);
  EXPECT_EQ(std::vector<std::string>{"(say |,3,2.00,1.00,2.00)"}, said());
}

// The sighting a camera yawed by `yaw` and pitched by `pitch` (degrees, up
// positive) reports of an object at `ahead`, `left`, `up` metres from it,
// the body facing along x.
std::string ballSeenAt(double ahead, double left, double up, double yaw, double pitch) {
  const double kDeg = M_PI / 180;
  const double neckAhead = ahead * std::cos(yaw * kDeg) + left * std::sin(yaw * kDeg);
  const double neckLeft = -ahead * std::sin(yaw * kDeg) + left * std::cos(yaw * kDeg);
  const double headAhead = neckAhead * std::cos(pitch * kDeg) + up * std::sin(pitch * kDeg);
  const double headUp = -neckAhead * std::sin(pitch * kDeg) + up * std::cos(pitch * kDeg);
  const double distance = std::sqrt(ahead * ahead + left * left + up * up);
  char text[96];
  std::snprintf(text, sizeof text, "(B (pol %.9f %.9f %.9f))", distance,
                std::atan2(neckLeft, headAhead) / kDeg, std::asin(headUp / distance) / kDeg);
  return text;
}

TEST_F(VisionTest, APitchedHeadsBallGoesWhereTheBallLies) {
  agent->unum = 3;
  agent->myPos = VecPosition(1, -2, 0);
  const struct {
    double ahead, left, yaw, pitch;
  } cases[] = {
      {0.18, 0.05, 0, -30},    // at the feet, below a level head's view
      {0.3, -0.4, -40, -30},   // off to the side the horizontal angle moves too
      {3, 2, 60, -45},
      {1, 1, 0, 0},
      {0.5, 0.2, 20, 25},
  };
  for (const auto& c : cases) {
    const std::string item = ballSeenAt(c.ahead, c.left, -0.5, c.yaw, c.pitch);
    SCOPED_TRACE(item);
    agent->findJoint("hj1")->angle = c.yaw;
    agent->findJoint("hj2")->angle = c.pitch;
    SLangParser::parseBallInfo(item);
    EXPECT_NEAR(1 + c.ahead, world->ballByMate[2].pos.x, 1e-6);
    EXPECT_NEAR(-2 + c.left, world->ballByMate[2].pos.y, 1e-6);
  }
}

TEST_F(VisionTest, PlayersGoToTheirTeamsPlacesAndOpponentsAreReported) {
  ASSERT_NO_FATAL_FAILURE(listenOn());
  world->teamName = "Karvenlo";
  agent->findJoint("hj2")->angle = -10;
  SLangParser::updateFromSeeMessage(
      "(See (P (team Karvenlo) (id 2) (head (pol 3 0 5)) (rfoot (pol 9 9 9)))"
      " (P (team Other) (id 2) (head (pol 4 90 0))))");

  const PlayerSighting& mate = world->players[1];
  EXPECT_EQ(0, mate.isOpponent);
  EXPECT_EQ(2, mate.unum);
  EXPECT_NEAR(-5, mate.info.phi, 1e-12);
  EXPECT_NEAR(3 * 0.9961946980917455, mate.info.pos.x, 1e-9);
  EXPECT_TRUE(mate.info.seen);

  // Straight to the side lies on the pitch axis: the pitch leaves it level.
  const PlayerSighting& opponent = world->players[7];
  EXPECT_EQ(1, opponent.isOpponent);
  EXPECT_NEAR(0, opponent.info.pos.x, 1e-9);
  EXPECT_NEAR(4, opponent.info.pos.y, 1e-9);
  EXPECT_EQ(std::vector<std::string>{"(say ~,8,2.44929e-16,4)"}, said());
}

// Whatever the team is called, its own name in the world model tells a
// teammate from an opponent; a teammate's heard report of an opponent joins
// what the camera saw.
TEST_F(VisionTest, ThePlayerMapTellsTeamsByTheOwnTeamName) {
  ASSERT_NO_FATAL_FAILURE(listenOn());
  world->teamName = "Rivals";
  world->playMode = "PlayOn";
  world->cycle = 100;
  agent->unum = 4;
  SLangParser::updateFromSeeMessage(
      "(See (P (team Rivals) (id 3) (head (pol 2 0 0)))"
      " (P (team Karvenlo) (id 5) (head (pol 1 90 0)))"
      " (P (team Rivals) (id 4) (rfoot (pol 0.2 0 -60))))");
  SLangParser::parseHearMessage("(hear Rivals 2.0 30 ~,9,-3,2)");

  const PlayerMap map(world->players, world->cycle, agent->unum);
  EXPECT_EQ(2, map.nearest(PlayerMap::kTeammates, VecPosition(0, 0)));  // not its own foot
  EXPECT_EQ(10, map.nearest(PlayerMap::kOpponents, VecPosition(0, 0)));
  EXPECT_EQ(8, map.nearest(PlayerMap::kOpponents, VecPosition(-3, 1.5)));
  EXPECT_EQ(2, map.within(PlayerMap::kOpponents, VecPosition(0, 0), 4));
  EXPECT_TRUE(map.inCorridor(PlayerMap::kOpponents, VecPosition(0, 0), VecPosition(0, 5), 0.1));
  EXPECT_FALSE(map.inCorridor(PlayerMap::kOpponents, VecPosition(0, 0), VecPosition(5, 0), 0.5));
}

TEST_F(VisionTest, SkipsPlayersThatCannotBeCutOrPlaced) {
  ASSERT_NO_FATAL_FAILURE(listenOn());
  const char* items[] = {
      "(P (team Other) (id 0) (head (pol 4 90 0)))", "(P (team Other) (id 7) (head (pol 4 90 0)))",
      "(P (team Other) (id -1) (head (pol 4 90 0)))", "(P (te) (id 3) (head (pol 4 90 0)))",
      "(P (team Other) (i) (head (pol 4 90 0)))",    "(P)",
  };
  for (const char* item : items) {
    SCOPED_TRACE(item);
    EXPECT_EQ(0, SLangParser::parsePlayerInfo(item));
  }
  for (const PlayerSighting& player : world->players) EXPECT_FALSE(player.info.seen);
  EXPECT_TRUE(said().empty());
}

TEST_F(VisionTest, ReadsARealVisionMessage) {
  world->teamName = "Karvenlo";
  world->vision.setFlagPos("left");
  // Must be set before parsing, because the ball is stored at ballByMate[unum - 1].
  agent->unum = 3;
  SLangParser::updateFromSeeMessage(
      "(See (F1L (pol 11.52 52.06 -8.19)) (F1R (pol 11.51 -51.98 -8.36)) (B (pol 1.89 -0.35 -58.32))"
      " (L (pol 1.90 -0.29 -59.91) (pol 7.18 -0.20 -13.34))"
      " (P (team Karvenlo) (id 3) (rlowerarm (pol 0.18 -35.28 -21.94)) (llowerarm (pol 0.18 34.82 -21.75))))");
  EXPECT_EQ(11.52, world->vision.F1L.distance);
  EXPECT_EQ(-51.98, world->vision.F1R.theta);
  EXPECT_EQ(-58.32, world->vision.ball.phi);
  EXPECT_EQ(1.89, world->ballByMate[2].distance);
  // Index 2 comes from the id 3 in the message, not from the player's own number, which happens to
  // be the same here.
  EXPECT_TRUE(world->players[2].info.seen);
  EXPECT_EQ(0.18, world->players[2].info.distance);
}

}  // namespace
