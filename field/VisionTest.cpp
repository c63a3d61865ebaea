/*
 * Checks the text that Vision::see appends by searching it for entries worked out from the
 * geometry. The fixture holds one Vision without noise and one robot a metre behind the ball, and
 * its helper returns what a single call wrote. Tests turn the head or add robots before they ask
 * for a view. The noise test builds its own pair of Visions instead, because there the random
 * draws matter.
 */
#include "field/Vision.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

#include "field/Field.h"
#include "field/Robot.h"

namespace {

const VecPosition kBall(0, 0, field::kBallRadius);
const VecPosition kNoCalibration(0, 0, 0);

class VisionTest : public ::testing::Test {
 protected:
  // Noise is off, so the expected figures hold to the two decimals printed. From (-1, 0) the ball
  // lies 1 m ahead, which gives the distance of 1.12 and the angle of -26.47 used below.
  VisionTest() : vision(false, 1) {
    me.team = "Karvenlo";
    me.unum = 3;
    me.side = Side::Left;
    me.initialised = true;
    me.place(-1, 0, 0);
  }

  std::string see(Vision& v, const std::vector<const Robot*>& robots) {
    std::string out;
    v.see(me, kNoCalibration, kBall, robots, out);
    return out;
  }

  Vision vision;
  Robot me;
};

TEST_F(VisionTest, ReportsWhatLiesInsideTheFieldOfView) {
  std::string out = see(vision, {&me});
  // From (-1, 0) with the camera 0.54 m up, looking along +x.
  EXPECT_NE(std::string::npos, out.find("(G1R (pol 10.06 5.99 1.48))")) << out;
  // The mirror image of G1R: a positive horizontal angle is to the robot's left, a negative one to
  // its right.
  EXPECT_NE(std::string::npos, out.find("(G2R (pol 10.06 -5.99 1.48))")) << out;
  EXPECT_NE(std::string::npos, out.find("(B (pol 1.12 0.00 -26.47))")) << out;
  EXPECT_EQ(std::string::npos, out.find("G1L")) << "nothing behind the robot: " << out;
  EXPECT_EQ(std::string::npos, out.find("F2L")) << out;
  // Its own arms are in view under its own team and number; its own head is not.
  EXPECT_NE(std::string::npos, out.find("(P (team Karvenlo) (id 3) (rlowerarm (pol")) << out;
  EXPECT_EQ(std::string::npos, out.find("(head")) << out;
  EXPECT_EQ(0u, out.find("(See "));
  EXPECT_EQ(')', out.back());
}

TEST_F(VisionTest, HeadYawAndPitchMoveTheView) {
  // F1L is 8 m to the side and 6 m ahead: atan(8/6) is 53.13 degrees. The ball is now 90 degrees
  // off, beyond the 60 degrees of half the field of view.
  me.angle[0] = 90;  // looking along +y
  std::string out = see(vision, {});
  EXPECT_EQ(std::string::npos, out.find("G1R"));
  EXPECT_NE(std::string::npos, out.find("(F1L (pol 10.01 53.13 -3.09))")) << out;
  EXPECT_NE(std::string::npos, out.find("(F1R (pol 11.67 -59.04 -2.65))")) << out;
  EXPECT_EQ(std::string::npos, out.find("(B ")) << out;

  me.angle[0] = 0;
  // Pitch adds straight to the vertical angle of a ball dead ahead: -26.47 + 45 = 18.53.
  me.angle[1] = -45;  // looking down: the ball rises in the picture
  out = see(vision, {});
  EXPECT_NE(std::string::npos, out.find("(B (pol 1.12 0.00 18.53))")) << out;
}

TEST_F(VisionTest, ListsOtherRobotsHeadFirst) {
  Robot mate;
  mate.team = "Karvenlo";
  mate.unum = 5;
  mate.side = Side::Left;
  mate.initialised = true;
  mate.place(2, 0, 180);
  std::string out = see(vision, {&me, &mate});
  EXPECT_NE(std::string::npos, out.find("(P (team Karvenlo) (id 5) (head (pol 3.00 0.00 0.00)) (rlowerarm")) << out;
  Robot stranger;  // not initialised: not on the field yet
  stranger.place(1, 0, 0);
  EXPECT_EQ(out, see(vision, {&me, &mate, &stranger}));
}

TEST_F(VisionTest, NoiseIsSmallAndRepeatsWithTheSeed) {
  Vision a(true, 7), b(true, 7);
  VecPosition calibration = a.drawCalibration();
  // The result is dropped, but the call must stay: it takes b's generator through the same draws
  // as a's, or the noise that follows would differ.
  b.drawCalibration();
  EXPECT_LE(std::fabs(calibration.x), 0.005);
  std::string first, second;
  a.see(me, calibration, kBall, {}, first);
  b.see(me, calibration, kBall, {}, second);
  EXPECT_EQ(first, second);
  const std::string flag = "(G1R (pol ";
  const size_t at = first.find(flag);
  ASSERT_NE(std::string::npos, at) << first;
  std::istringstream in(first.substr(at + flag.size()));
  double distance = 0, horizontal = 0, vertical = 0;
  std::string close;
  in >> distance >> horizontal >> vertical >> close;
  // The last read takes everything up to the next blank, so only its first two characters are
  // compared.
  EXPECT_EQ("))", close.substr(0, 2)) << first;
  EXPECT_NEAR(10.06, distance, 0.05);
  EXPECT_NEAR(5.99, horizontal, 0.7);
  EXPECT_NEAR(1.48, vertical, 0.7);
}

}  // namespace
