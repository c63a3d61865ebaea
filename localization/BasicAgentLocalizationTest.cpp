#include <gsl/gsl_rng.h>
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <limits>
#include <memory>

#include "behaviour/Agent.h"
#include "geometry/Angles.h"
#include "localization/Particle_filtering.h"
#include "tests/support/FreshPlayerTest.h"
#include "walk/WalkEngine.h"
#include "walk/WalkTestParameters.h"
#include "world/WorldModel.h"

namespace {

const double kCameraHeight = 0.5;

// A player of the left side with its head straight, in a cycle that brought vision.
class LocalizationTest : public FreshPlayerTest {
 protected:
  void SetUp() override {
    FreshPlayerTest::SetUp();
    world->vision.setFlagPos("left");
    setCycle(15);
  }

  void setCycle(int cycle) {
    world->cycle = cycle;
    world->visionCycle = cycle;
  }
  // Sees the landmark at `ground` metres along the ground from a camera
  // 0.5 m high, as the standing player's camera is.
  void see(PolarInfo& landmark, double ground, double theta = 0) {
    const double rise = landmark.pos.z - kCameraHeight;
    seeRaw(landmark, std::hypot(ground, rise), theta, Rad2Deg(std::atan2(rise, ground)));
  }
  void seeRaw(PolarInfo& landmark, double distance, double theta, double phi) {
    landmark.distance = distance;
    landmark.theta = theta;
    landmark.phi = phi;
    landmark.seen = true;
  }
  // Sees these landmarks and no others as the camera does from `at` with
  // the body facing `heading` degrees and the head straight, their
  // elevations raised by `tilt` degrees (a torso leaning back by that much).
  void seeFacing(const VecPosition& at, double heading, std::initializer_list<PolarInfo visionInfo::*> landmarks,
                 double tilt = 0) {
    for (PolarInfo* landmark : {&world->vision.F1L, &world->vision.F2L, &world->vision.G1L, &world->vision.G2L,
                                &world->vision.F1R, &world->vision.F2R, &world->vision.G1R, &world->vision.G2R}) {
      landmark->seen = false;
    }
    for (PolarInfo visionInfo::*member : landmarks) {
      PolarInfo& landmark = world->vision.*member;
      const double bearing = Rad2Deg(std::atan2(landmark.pos.y - at.y, landmark.pos.x - at.x));
      see(landmark, std::hypot(landmark.pos.x - at.x, landmark.pos.y - at.y),
          std::remainder(bearing - heading, 360));
      landmark.phi += tilt;
    }
  }
  // Sees the landmark at its true ground distance from `at`.
  void seeFrom(const VecPosition& at, PolarInfo& landmark) {
    see(landmark, std::hypot(landmark.pos.x - at.x, landmark.pos.y - at.y));
  }
  void expectPosition(double x, double y, double z) {
    EXPECT_NEAR(x, agent->myPos.x, 1e-9);
    EXPECT_NEAR(y, agent->myPos.y, 1e-9);
    EXPECT_NEAR(z, agent->myPos.z, 1e-9);
  }
};

TEST_F(LocalizationTest, TwoCornersOfOneEndPlaceThePlayer) {
  see(world->vision.F1L, std::sqrt(52.0));
  see(world->vision.F2L, std::sqrt(52.0));
  agent->LocalizeAgentWith3FlagsCircle();
  expectPosition(-5, 0, kCameraHeight);
}

TEST_F(LocalizationTest, AfterCycleTwentyThePositionIsAMeasurementForTheFilter) {
  setCycle(25);
  // A start away from the answer, so that a position left untouched cannot pass.
  agent->myPos = VecPosition(1, 1, 1);
  see(world->vision.F1L, std::sqrt(52.0));
  see(world->vision.F2L, std::sqrt(52.0));
  agent->LocalizeAgentWith3FlagsCircle();
  const Particle_filtering& filter = agent->particleFilters[0];
  EXPECT_NEAR(-5, filter.measurement.x, 1e-9);
  EXPECT_NEAR(0, filter.measurement.y, 1e-9);
  EXPECT_EQ(0, filter.measurement.z);
  // A filter never started sits at (0, 0); its particles fall more than 1 m
  // at once, so the band along the movement keeps them near (-5, 0).
  EXPECT_NEAR(-5, agent->myPos.x, 0.01);
  // The filter's generator keeps its time-based seed here, so the tolerance has to hold for
  // whatever noise is drawn.
  EXPECT_NEAR(0, agent->myPos.y, 0.01);
}

TEST_F(LocalizationTest, OneLandmarkOfEachEndPairsTheROneFirst) {
  // At equal distances the second landmark gives the height.
  seeRaw(world->vision.F1L, 10, 0, -10);
  seeRaw(world->vision.F1R, 10, 0, -20);
  agent->LocalizeAgentWith3FlagsCircle();
  EXPECT_NEAR(10 * sinDeg(10), agent->myPos.z, 1e-9);
}

TEST_F(LocalizationTest, SeveralOfOneEndUseTheNearestTwo) {
  VecPosition truth(-7, -4, 0);
  seeFrom(truth, world->vision.F2L);
  seeFrom(truth, world->vision.G1L);
  see(world->vision.F1L, 6);  // farther than both, and wrong
  agent->LocalizeAgentWith3FlagsCircle();
  expectPosition(-7, -4, kCameraHeight);  // the height from the nearer corner flag
}

TEST_F(LocalizationTest, MixedEndsOrNoVisionLeaveThePositionAlone) {
  agent->myPos = VecPosition(1, 2, 3);
  // Two circles of 7 m around corners 12 m apart do cross, so the left pair alone would give a
  // position; the landmark of the right end is what prevents it.
  see(world->vision.F1L, 7);
  see(world->vision.F2L, 7);
  see(world->vision.G1R, 7);
  agent->LocalizeAgentWith3FlagsCircle();
  expectPosition(1, 2, 3);

  world->vision.G1R.seen = false;
  // The two left corners would now do, but their vision is one cycle old.
  world->visionCycle = 14;
  agent->LocalizeAgentWith3FlagsCircle();
  expectPosition(1, 2, 3);

  world->visionCycle = 15;
  // The vision is current again, but a single landmark remains and one circle fixes no point.
  world->vision.F2L.seen = false;
  agent->LocalizeAgentWith3FlagsCircle();
  expectPosition(1, 2, 3);
}

// Sightings from a torso tilted past 15 degrees (by the accelerometer, which
// reads gravity's reaction along the torso's axes) move neither position nor
// heading; a walk's few degrees of sway, and no reading yet, do not stop them.
TEST_F(LocalizationTest, ATiltedTorsoLeavesPositionAndHeadingAlone) {
  struct Case {
    const char* what;
    VecPosition accelerometer;
    bool updates;
  };
  const double g = 9.81;
  const Case cases[] = {
      {"upright", VecPosition(0, 0, g), true},
      {"no reading yet", VecPosition(0, 0, 0), true},
      {"leaning 10 degrees forward", VecPosition(0, -g * sinDeg(10), g * cosDeg(10)), true},
      {"rolled 14 degrees", VecPosition(g * sinDeg(14), 0, g * cosDeg(14)), true},
      {"diving, 20 degrees to the side", VecPosition(-g * sinDeg(20), 0, g * cosDeg(20)), false},
      {"falling forward, 40 degrees", VecPosition(0, -g * sinDeg(40), g * cosDeg(40)), false},
      {"knocked 50 degrees over", VecPosition(0, -g * sinDeg(50), g * cosDeg(50)), false},
      {"lying on its back", VecPosition(0, g, 0), false},
      {"upside down", VecPosition(0, 0, -g), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    agent->upDirection = VecPosition(0, 0, 0);
    agent->accelerometer = c.accelerometer;
    agent->myPos = VecPosition(1, 2, 3);
    agent->myDegree = 42;
    // Facing the own goal from (-5, 0).
    see(world->vision.F1L, std::sqrt(52.0), -Rad2Deg(std::atan2(6.0, 4.0)));
    see(world->vision.F2L, std::sqrt(52.0), Rad2Deg(std::atan2(6.0, 4.0)));
    agent->LocalizeAgentWith3FlagsCircle();
    agent->findOrientation();
    if (c.updates) {
      expectPosition(-5, 0, kCameraHeight);
      EXPECT_NE(42, agent->myDegree);
    } else {
      expectPosition(1, 2, 3);
      EXPECT_EQ(42, agent->myDegree);
    }
  }
}

// A walk swings single readings far from upright; their average stays near
// it. A torso that stays tilted is noticed within a few cycles.
TEST_F(LocalizationTest, TheTiltIsTakenFromReadingsAveragedOverCycles) {
  const double g = 9.81;
  const VecPosition swingForward(0, -g * sinDeg(35), g * cosDeg(35));
  const VecPosition swingBack(0, g * sinDeg(35), g * cosDeg(35));
  const VecPosition lying(0, g, 0);
  agent->accelerometer = VecPosition(0, 0, g);
  agent->followTorsoTilt();
  for (int i = 0; i < 50; ++i) {
    agent->accelerometer = i % 2 ? swingForward : swingBack;
    agent->followTorsoTilt();
    ASSERT_TRUE(agent->torsoNearlyUpright()) << i;
  }
  int cycles = 0;
  agent->accelerometer = lying;
  while (agent->torsoNearlyUpright() && cycles < 50) {
    agent->followTorsoTilt();
    ++cycles;
  }
  EXPECT_LE(cycles, 5);
}

// One reading far over stops it at once. A get-up or a dive's sequence that
// runs on once the robot stands again does not: it is upright.
TEST_F(LocalizationTest, AReadingFarOverStopsItAtOnce) {
  const double g = 9.81;
  agent->accelerometer = VecPosition(0, 0, g);
  agent->followTorsoTilt();
  agent->accelerometer = VecPosition(0, -g * sinDeg(50), g * cosDeg(50));
  agent->followTorsoTilt();
  EXPECT_FALSE(agent->torsoNearlyUpright());
  agent->accelerometer = VecPosition(0, 0, g);
  agent->followTorsoTilt();
  EXPECT_TRUE(agent->torsoNearlyUpright());
  agent->fallState = 1;
  EXPECT_TRUE(agent->torsoNearlyUpright());
}

// The goalkeeper facing the field sees the four far landmarks. The far goal
// posts, 2.1 m apart, are its nearest pair, but distances off by 0.02 m
// there put it 0.33 m off across the goal; the far corner flags cut their
// circles at 37 degrees and fix it.
TEST_F(LocalizationTest, TheGoalkeeperTakesThePairThatCutsBest) {
  const VecPosition truth(-8.6, 0.3, 0);
  seeFacing(truth, 5, {&visionInfo::G1R, &visionInfo::G2R, &visionInfo::F1R, &visionInfo::F2R});
  world->vision.G1R.distance += 0.02;
  world->vision.G2R.distance -= 0.02;
  agent->LocalizeAgentWith3FlagsCircle();
  EXPECT_NEAR(truth.x, agent->myPos.x, 1e-6);
  EXPECT_NEAR(truth.y, agent->myPos.y, 1e-6);
}

// Far landmarks take their ground range from their height, so a torso
// leaning a walk's few degrees, which moves every elevation by as much,
// moves the position no more than the camera's height is uncertain.
TEST_F(LocalizationTest, FarLandmarksDoNotFollowATiltedCamera) {
  struct Case {
    const char* what;
    VecPosition truth;
    double heading;
    PolarInfo visionInfo::*first;
    PolarInfo visionInfo::*second;
  };
  const Case cases[] = {
      {"goalkeeper, far flags", {-8.6, 0, 0}, 0, &visionInfo::F1R, &visionInfo::F2R},
      {"midfield, own flags", {-2, 1, 0}, 180, &visionInfo::F1L, &visionInfo::F2L},
  };
  for (double tilt : {-6.0, 6.0}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << c.what << ", tilt " << tilt);
      seeFacing(c.truth, c.heading, {c.first, c.second}, tilt);
      agent->LocalizeAgentWith3FlagsCircle();
      EXPECT_NEAR(c.truth.x, agent->myPos.x, 1e-6);
      EXPECT_NEAR(c.truth.y, agent->myPos.y, 1e-6);
    }
  }
}

// Landmarks of both ends, two of one and one of the other, fix the position
// once their angles tell the meeting point from its mirror.
TEST_F(LocalizationTest, LandmarksOfBothEndsFixThePosition) {
  struct Case {
    const char* what;
    VecPosition truth;
    double heading;
    std::initializer_list<PolarInfo visionInfo::*> seen;
  };
  const Case cases[] = {
      {"goalkeeper turned to its left", {-8.4, -0.9, 0}, 77,
       {&visionInfo::F1L, &visionInfo::G1L, &visionInfo::F1R}},
      {"defender turned to its right", {-6, 2, 0}, -80,
       {&visionInfo::F2L, &visionInfo::G2L, &visionInfo::F2R, &visionInfo::G2R}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    agent->myPos = VecPosition(1, 2, 3);
    seeFacing(c.truth, c.heading, c.seen);
    agent->LocalizeAgentWith3FlagsCircle();
    EXPECT_NEAR(c.truth.x, agent->myPos.x, 1e-6);
    EXPECT_NEAR(c.truth.y, agent->myPos.y, 1e-6);
  }
}

// A pair of a flag at one end and a post at the other leaves two points on
// the field; the angles pick the player's even when the filter's estimate
// lies at the mirror.
TEST_F(LocalizationTest, TheAnglesTellThePointFromItsMirror) {
  setCycle(25);
  const VecPosition truth(0, 3, 0);
  agent->particleFilters[0].initDistribution(-0.1, 4, 0);
  seeFacing(truth, 0, {&visionInfo::F1L, &visionInfo::G1R});
  agent->LocalizeAgentWith3FlagsCircle();
  EXPECT_NEAR(truth.x, agent->particleFilters[0].measurement.x, 1e-6);
  EXPECT_NEAR(truth.y, agent->particleFilters[0].measurement.y, 1e-6);
}

// For 6 cycles after a beam the camera may still show the view from before
// it: the position is the beam's place, where the filter was started. A
// player beamed 1.27 m up the field after a goal followed the old view back.
TEST_F(LocalizationTest, TheViewJustAfterABeamIsNotTaken) {
  const VecPosition before(-0.15, -1.22, 0), beamedTo(-0.15, 0.05, 0);
  agent->particleFilters[0].initDistribution(beamedTo.x, beamedTo.y, 0);
  agent->beamCycle = 100;
  for (int cycle = 100; cycle <= 106; ++cycle) {
    SCOPED_TRACE(cycle);
    setCycle(cycle);
    agent->myPos = VecPosition(1, 2, 3);
    seeFacing(before, 0, {&visionInfo::F1R, &visionInfo::F2R});
    agent->LocalizeAgentWith3FlagsCircle();
    expectPosition(beamedTo.x, beamedTo.y, 0);
  }
  setCycle(107);
  seeFacing(beamedTo, 0, {&visionInfo::F1R, &visionInfo::F2R});
  agent->LocalizeAgentWith3FlagsCircle();
  EXPECT_NEAR(beamedTo.y, agent->particleFilters[0].measurement.y, 1e-6);
}

// Two corner flags 12 m apart seen 3 m away each: the circles do not meet.
TEST_F(LocalizationTest, CirclesThatDoNotMeetLeaveThePositionAlone) {
  for (int cycle : {15, 25}) {
    SCOPED_TRACE(cycle);
    setCycle(cycle);
    agent->particleFilters[0].initDistribution(6, -2, 0);
    agent->myPos = VecPosition(6, -2, 0.5);
    see(world->vision.F1L, 3);
    see(world->vision.F2L, 3);
    agent->LocalizeAgentWith3FlagsCircle();
    expectPosition(6, -2, 0.5);
    EXPECT_NEAR(6, agent->particleFilters[0].estimate.x, 1e-9);
  }
}

TEST_F(LocalizationTest, BehindTheGoalLineTakesTheFirstPointInsideTheMargin) {
  VecPosition truth(-9.3, 0, 0);
  seeFrom(truth, world->vision.F1L);
  seeFrom(truth, world->vision.F2L);
  agent->LocalizeAgentWith3FlagsCircle();
  expectPosition(-8.7, 0, kCameraHeight);
}

TEST_F(LocalizationTest, NearALineTheFilterTellsThePointFromItsMirror) {
  // A pair of one side line or one goal line leaves two points, mirrored
  // across that line; once the filter runs, the one nearer its estimate is
  // the measurement while both lie on or near the field.
  struct Case {
    const char* what;
    VecPosition truth, lastEstimate;
    PolarInfo visionInfo::*first;
    PolarInfo visionInfo::*second;
    VecPosition measured;
  };
  const Case cases[] = {
      {"beyond a side line", {5.2, 6.8, 0}, {5.2, 6.7, 0}, &visionInfo::F1L, &visionInfo::F1R, {5.2, 6.8, 0}},
      {"just inside a side line", {3, 5.6, 0}, {3, 5.5, 0}, &visionInfo::F1L, &visionInfo::F1R, {3, 5.6, 0}},
      {"behind a goal line", {-9.3, 0, 0}, {-9.2, 0.1, 0}, &visionInfo::F1L, &visionInfo::F2L, {-9.3, 0, 0}},
      {"mirror off the field", {5, 2, 0}, {5, 9.9, 0}, &visionInfo::F1L, &visionInfo::F1R, {5, 2, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    setCycle(25);
    agent->particleFilters[0].initDistribution(c.lastEstimate.x, c.lastEstimate.y, 0);
    seeFrom(c.truth, world->vision.*c.first);
    seeFrom(c.truth, world->vision.*c.second);
    agent->LocalizeAgentWith3FlagsCircle();
    EXPECT_NEAR(c.measured.x, agent->particleFilters[0].measurement.x, 1e-6);
    EXPECT_NEAR(c.measured.y, agent->particleFilters[0].measurement.y, 1e-6);
  }
}

TEST_F(LocalizationTest, HeadingFromTheNearestLandmark) {
  const double toF1L = Rad2Deg(std::atan2(6.0, -4.0));
  struct Case {
    double theta;
    double headYaw;
    double heading;
  };
  // The heading is the landmark's field direction less theta and the head's yaw. toF1L is about
  // 123.7 degrees; in the last case theta leaves 120, and the yaw of 30 brings that to 90.
  const Case cases[] = {
      {toF1L, 0, 0}, {toF1L - 90, 0, 90}, {toF1L - 270, 0, 270}, {toF1L - 120, 30, 90},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.theta);
    agent->myPos = VecPosition(-5, 0, 0);
    agent->findJoint("hj1")->angle = c.headYaw;
    see(world->vision.F1L, 7.2, c.theta);
    agent->findOrientation();
    // Rounding may turn a heading of 0 into one just under 360. Adding 1e-9 before the remainder
    // folds that back to about 0, while the range is checked on the raw value.
    EXPECT_NEAR(c.heading, std::fmod(agent->myDegree + 1e-9, 360), 1e-6);
    EXPECT_GE(agent->myDegree, 0);
    EXPECT_LT(agent->myDegree, 360);
  }
}

TEST_F(LocalizationTest, HeadingTieTakesTheEarlierLandmarkAndNoneKeepsIt) {
  agent->myPos = VecPosition(0, 0, 0);
  see(world->vision.F1R, 5, 0);   // straight ahead to (9, 6)
  see(world->vision.F1L, 5, 0);   // earlier in the scan: to (-9, 6)
  agent->findOrientation();
  // With theta 0 the heading equals the landmark's direction: about 146.3 degrees for F1L, but
  // 33.7 for F1R, which was set first.
  EXPECT_NEAR(Rad2Deg(std::atan2(6.0, -9.0)), agent->myDegree, 1e-9);

  world->vision.F1R.seen = false;
  world->vision.F1L.seen = false;
  agent->myDegree = 42;
  agent->findOrientation();
  EXPECT_EQ(42, agent->myDegree);
}

TEST_F(LocalizationTest, WildAnglesStillGiveAHeadingInRange) {
  agent->myPos = VecPosition(-5, 0, 0);
  const double toF1L = Rad2Deg(std::atan2(6.0, -4.0));
  struct Case {
    double theta;
    double headYaw;
  };
  // Near 1e308 subtracting 360 changes nothing, so a reduction by repeated subtraction would never
  // end. For such angles just the range can be checked; the last two are whole turns away from a
  // heading of 0.
  const Case cases[] = {{1e308, 0}, {-1e308, 0}, {toF1L, 1e300}, {toF1L - 720, 0}, {toF1L + 3600, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.theta);
    agent->findJoint("hj1")->angle = c.headYaw;
    see(world->vision.F1L, 7.2, c.theta);
    agent->findOrientation();
    EXPECT_GE(agent->myDegree, 0);
    EXPECT_LT(agent->myDegree, 360);
  }
  // This sees the last case alone: ten extra turns must still give a heading of 0.
  EXPECT_NEAR(0, std::fmod(agent->myDegree + 1e-9, 360), 1e-6);
}

class FilterUpdateTest : public LocalizationTest {
 protected:
  // Player numbers count from 1 and filters from 0, so a test sets unum before it calls this or
  // start.
  Particle_filtering& ownFilter() { return agent->particleFilters[agent->unum - 1]; }
  void start(double x, double y) {
    // initDistribution prints the particle count; capturing it keeps the test's output quiet.
    testing::internal::CaptureStdout();
    ownFilter().initDistribution(x, y, 0);
    testing::internal::GetCapturedStdout();
  }
};

TEST_F(FilterUpdateTest, AJumpOutsideTheBandKeepsTheEstimate) {
  agent->unum = 2;
  start(0, 0);
  // A rise is capped at a few centimetres, but a fall of 5 m is followed at once. The particles
  // land near (0, -5), about 3.5 m off the line towards (5, -5), and none is kept.
  agent->calculateMyPosWithParticleFiltering(VecPosition(5, -5, 0));
  expectPosition(0, 0, 0);
  EXPECT_EQ(0, ownFilter().estimate.x);
  // An exact 0 also rules out that the weights were divided by their zero sum, which would leave
  // values that are not numbers.
  for (int i = 0; i < ownFilter().numParticles; ++i) EXPECT_EQ(0, ownFilter().particles[i].weight);
}

TEST_F(FilterUpdateTest, AMeanOutsideTheBoxKeepsTheEstimate) {
  agent->unum = 2;
  start(12, 0);
  // The particles creep just past x = 12 towards 13, so it is the acceptance box that turns their
  // mean down.
  agent->calculateMyPosWithParticleFiltering(VecPosition(13, 0, 0));
  expectPosition(12, 0, 0);
  EXPECT_EQ(12, ownFilter().estimate.x);
}

// The goalkeeper's measurement from the far goal posts scatters by about
// 0.2 m in y around its true place; the estimate must stay on the middle.
TEST_F(FilterUpdateTest, ANoisyMeasurementKeepsTheEstimateOnItsMiddle) {
  agent->unum = 1;
  start(-8.6, 0);
  // A fixed seed replaces the time-based one and makes the 200 updates repeatable.
  gsl_rng_set(ownFilter().rng, 1);
  for (int update = 0; update < 200; ++update) {
    // The measurements average 0 and lie within 1 m of the particles, so rises and falls are both
    // held to small steps. If falls were followed at once, the estimate would settle near -0.3.
    double scatter = update % 2 == 0 ? 0.3 : -0.3;
    agent->calculateMyPosWithParticleFiltering(VecPosition(-8.6, scatter, 0));
  }
  EXPECT_NEAR(-8.6, agent->myPos.x, 0.01);
  EXPECT_NEAR(0, agent->myPos.y, 0.03);
}

TEST_F(FilterUpdateTest, StandingStillStaysNearTheMeasurement) {
  agent->unum = 4;
  start(2, 1);
  // Measurement and estimate coincide, so the movement has no length and no direction to lay a
  // band along.
  agent->calculateMyPosWithParticleFiltering(VecPosition(2, 1, 0));
  EXPECT_NEAR(2, agent->myPos.x, 0.01);
  EXPECT_NEAR(1, agent->myPos.y, 0.01);
  EXPECT_EQ(agent->myPos.x, ownFilter().estimate.x);
  for (int other = 0; other < BasicAgent::kParticleFilters; ++other) {
    // Player 4 owns index 3; the other filters must keep their initial zeros.
    if (other == 3) continue;
    EXPECT_EQ(0, agent->particleFilters[other].estimate.x);
    EXPECT_EQ(0, agent->particleFilters[other].particles[0].pos.y);
  }
}

TEST(FilterAcceptance, BoxIsInclusiveAndRejectsNotANumber) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  EXPECT_TRUE(Particle_filtering::accepts(VecPosition(12, -9, 0)));
  EXPECT_TRUE(Particle_filtering::accepts(VecPosition(-12, 9, 0)));
  EXPECT_FALSE(Particle_filtering::accepts(VecPosition(12.01, 0, 0)));
  EXPECT_FALSE(Particle_filtering::accepts(VecPosition(0, -9.01, 0)));
  // Every comparison with a value that is not a number is false, so a test for being inside
  // rejects it, where a test for being outside would let it through.
  EXPECT_FALSE(Particle_filtering::accepts(VecPosition(nan, nan, 0)));
}

}  // namespace

// The walk computed every cycle, stepping, at a commanded velocity.
class WalkOdometryTest : public LocalizationTest {
 protected:
  void SetUp() override {
    LocalizationTest::SetUp();
    agent->walkEngine = std::make_unique<WalkEngine>(walkTestParameters());
    WalkVelocity ahead;
    ahead.forward = 0.3;
    for (int k = 0; k < 40; ++k) agent->walkEngine->cycle(WalkSensors(), ahead, true);
    ASSERT_EQ(WalkEngine::State::kWalking, agent->walkEngine->state());
  }
  void commanded(double forward, double left) {
    agent->walkEngine->planner.commanded.forward = forward;
    agent->walkEngine->planner.commanded.left = left;
  }
};

TEST_F(WalkOdometryTest, TheWalkedMetresTurnWithTheHeadingAndCountAtMostHalfASecond) {
  agent->myDegree = 90;
  commanded(0.5, 0.1);
  agent->lastFilterCycle = 100;
  world->cycle = 106;
  const VecPosition walked = agent->walkedSinceLastUpdate();
  EXPECT_NEAR(-0.1 * 0.12, walked.x, 1e-9);
  EXPECT_NEAR(0.5 * 0.12, walked.y, 1e-9);
  world->cycle = 1000;
  EXPECT_NEAR(0.5 * 0.5, agent->walkedSinceLastUpdate().y, 1e-9);
}

TEST_F(WalkOdometryTest, TheEstimateKeepsUpWithAFastWalk) {
  // Walking at 0.7 m/s along +x from (-5, 0), seen exactly every third cycle.
  agent->myDegree = 0;
  commanded(0.7, 0);
  agent->particleFilters[0].initDistribution(-5, 0, 0);
  agent->lastFilterCycle = 30;
  for (int cycle = 33; cycle <= 333; cycle += 3) {
    setCycle(cycle);
    const VecPosition truth(-5 + 0.7 * (cycle - 30) * 0.02, 0);
    seeFrom(truth, world->vision.F1L);
    seeFrom(truth, world->vision.F2L);
    agent->LocalizeAgentWith3FlagsCircle();
  }
  EXPECT_NEAR(-5 + 0.7 * 6, agent->myPos.x, 0.1);
}
