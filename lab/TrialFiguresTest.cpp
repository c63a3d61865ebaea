#include "lab/TrialFigures.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

const double kStand = 0.35;

// The defaults satisfy `isStanding`: 0.35 m is above the 0.28 m bound and an uprightness of 1 is
// above 0.9.
TrackSample sample(double time, double x, double y, double heading, double height = kStand,
                   double uprightness = 1) {
  TrackSample s;
  s.time = time;
  s.torso = VecPosition(x, y, height);
  s.heading = heading;
  s.uprightness = uprightness;
  return s;
}

// A robot facing `heading` moves `forward` metres ahead and `left` metres to
// its left over `seconds`, in ten samples.
Track straightTrack(double heading, double forward, double left, double seconds) {
  Track track;
  const double c = std::cos(heading * M_PI / 180), s = std::sin(heading * M_PI / 180);
  for (int i = 0; i <= 10; ++i) {
    const double f = forward * i / 10, l = left * i / 10;
    // Starts at (1, 2) instead of the origin, so that a measurement which forgot to subtract the
    // first position would fail. The rotation is the inverse of the one in `measure`.
    track.samples.push_back(sample(seconds * i / 10, 1 + f * c - l * s, 2 + f * s + l * c, heading));
  }
  return track;
}

TEST(TrialFigures, DisplacementInTheRobotsFirstFrame) {
  struct Case {
    double heading, forward, left;
  } cases[] = {{0, 0.8, 0}, {90, 0.8, -0.05}, {-135, 0.5, 0.1}, {180, -0.09, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.heading);
    // The built track sets no motion seconds, so the 10 s expected below come from the first and
    // last sample times.
    TrialFigures f = TrialFigures::measure(straightTrack(c.heading, c.forward, c.left, 10));
    EXPECT_NEAR(c.forward, f.forward, 1e-9);
    EXPECT_NEAR(c.left, f.sideways, 1e-9);
    EXPECT_NEAR(c.forward / 10, f.speed, 1e-9);
    EXPECT_DOUBLE_EQ(10, f.seconds);
    EXPECT_EQ(0, f.falls);
    EXPECT_FALSE(f.lay);
    EXPECT_FALSE(f.fallenAtEnd);
  }
}

TEST(TrialFigures, HeadingChangeKeepsWholeTurnsAndWrapsThrough180) {
  Track left;  // 170 degrees to the left, then 30 more through the wrap at 180
  // The last heading is 200 wrapped to -160, so last minus first would give -160; only the sum of
  // the steps gives 200.
  for (int i = 0; i <= 20; ++i) left.samples.push_back(sample(i, 0, 0, VecPosition::normalizeAngle(10 * i)));
  EXPECT_NEAR(200, TrialFigures::measure(left).headingChange, 1e-9);

  Track right;  // from 10 through 0 to -350: almost a whole turn to the right
  // The first and last headings are the same direction, yet 36 steps of -10 must add up to -360,
  // not 0.
  for (int i = 0; i <= 36; ++i) right.samples.push_back(sample(i, 0, 0, VecPosition::normalizeAngle(10 - 10 * i)));
  EXPECT_NEAR(-360, TrialFigures::measure(right).headingChange, 1e-9);
}

TEST(TrialFigures, FallAndGetUp) {
  Track track;
  // Stands 1 s, lies from 1 s to 4 s, squats low but upright, stands from 6 s on.
  for (int i = 0; i < 10; ++i) track.samples.push_back(sample(i * 0.1, 0, 0, 0));
  for (int i = 10; i < 40; ++i) track.samples.push_back(sample(i * 0.1, 0, 0, 0, 0.1, 0.05));
  // Upright enough at 0.95 but only 0.2 m high, so these samples are neither lying nor standing.
  // They must not end the get-up time.
  for (int i = 40; i < 60; ++i) track.samples.push_back(sample(i * 0.1, 0, 0, 0, 0.2, 0.95));
  for (int i = 60; i < 80; ++i) track.samples.push_back(sample(i * 0.1, 0, 0, 0));
  TrialFigures f = TrialFigures::measure(track);
  EXPECT_EQ(1, f.falls);
  EXPECT_TRUE(f.lay);
  EXPECT_TRUE(f.gotUp);
  // From the first lying sample at 1.0 s to the start of the last stand at 6.0 s, squatting
  // included.
  EXPECT_NEAR(5.0, f.getUpSeconds, 1e-9);
  EXPECT_FALSE(f.fallenAtEnd);
  EXPECT_DOUBLE_EQ(0.1, f.minHeight);
}

TEST(TrialFigures, StillLyingOrStandingOnlyBeforeTheFallIsNoGetUp) {
  Track track;
  // This early stand must not count as a get-up: the track ends lying, so no stand lasts to the
  // end.
  for (int i = 0; i < 10; ++i) track.samples.push_back(sample(i * 0.1, 0, 0, 0));
  for (int i = 10; i < 20; ++i) track.samples.push_back(sample(i * 0.1, 0, 0, 0, 0.1, 0.05));
  TrialFigures f = TrialFigures::measure(track);
  EXPECT_EQ(1, f.falls);
  EXPECT_FALSE(f.gotUp);
  EXPECT_TRUE(f.fallenAtEnd);
}

TEST(TrialFigures, WobbleAroundTheLyingBoundIsOneFall) {
  Track track;
  // The first 0.45 is a fall; 0.55 and 0.7 stay under the recovery bound, so the dips after them
  // add nothing. 0.85 recovers, and 0.3 is the second fall.
  const double tilt[] = {1, 0.45, 0.55, 0.45, 0.7, 0.4, 0.85, 0.3, 0.2};
  for (int i = 0; i < 9; ++i) track.samples.push_back(sample(i, 0, 0, 0, 0.3, tilt[i]));
  EXPECT_EQ(2, TrialFigures::measure(track).falls);  // the second after recovering above 0.8
}

TEST(TrialFigures, BallTravelFromWhereItWasPut) {
  Track track = straightTrack(90, 0, 0, 2);
  for (TrackSample& s : track.samples) {
    s.ballKnown = true;
    s.ball = VecPosition(1.1, 2.05);
  }
  track.samples.back().ball = VecPosition(0.1, 4.05);  // 2 m ahead, 1 m to the left
  TrialFigures f = TrialFigures::measure(track);
  EXPECT_TRUE(f.ballKnown);
  EXPECT_NEAR(std::sqrt(5.0), f.ballDistance, 1e-9);
  EXPECT_NEAR(std::atan2(1, 2) * 180 / M_PI, f.ballDirection, 1e-9);

  // A walk kick puts the ball when the walk is cut: the ball from there, its
  // direction against the heading then.
  for (int k = 0; k < 4; ++k) {
    track.samples[k].ballKnown = false;
    track.samples[k].heading = 0;
  }
  track.samples[4].ball = VecPosition(1.1, 3.05);
  f = TrialFigures::measure(track);
  EXPECT_TRUE(f.ballKnown);
  EXPECT_NEAR(std::sqrt(2.0), f.ballDistance, 1e-9);
  EXPECT_NEAR(45, f.ballDirection, 1e-9);

  track.samples.back().ballKnown = false;
  EXPECT_FALSE(TrialFigures::measure(track).ballKnown);
}

// An empty track has no first sample to read, so `measure` must return the default figures before
// touching one.
TEST(TrialFigures, EmptyTrackMeasuresNothing) {
  TrialFigures f = TrialFigures::measure(Track());
  EXPECT_EQ(0, f.seconds);
  EXPECT_EQ(0, f.falls);
  EXPECT_FALSE(f.lay);
}

}  // namespace

namespace {

// Tracks the lab recorded on the real server: a walk of eight loop files, a
// robot tipped onto its back whose get-up did not bring it up, and a left kick.
TEST(TrialFigures, RecordedTracks) {
  struct Case {
    const char* file;
    double forwardMin, forwardMax;
    int falls;
    const char* fellOnto;
    bool fallenAtEnd;
    double ballMin, ballMax;  // 0, 0: no ball
  } cases[] = {
      {"testdata/walk-1.track.csv", 0.5, 0.6, 0, "", false, 0, 0},
      {"testdata/getupBack-1.track.csv", -0.5, -0.4, 1, "back", true, 0, 0},
      {"testdata/kickL-1.track.csv", -0.01, 0.01, 0, "", false, 0.3, 0.4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    Track track;
    // An unreadable file ends the whole test here, so the cases after it do not run.
    ASSERT_TRUE(Track::readCsv(c.file, track));
    const TrialFigures f = TrialFigures::measure(track);
    EXPECT_GT(f.forward, c.forwardMin);
    EXPECT_LT(f.forward, c.forwardMax);
    EXPECT_EQ(c.falls, f.falls);
    EXPECT_STREQ(c.fellOnto, f.fellOnto);
    EXPECT_EQ(c.fallenAtEnd, f.fallenAtEnd);
    // Holds for all three: the walk and the kick never fall, and the tipped robot is still down at
    // the end.
    EXPECT_FALSE(f.gotUp);
    // The recorded motion time must win over the span of the samples, which also covers the tail
    // after the motion.
    EXPECT_DOUBLE_EQ(track.motionSeconds, f.seconds);
    // An upper bound of 0 marks a case without a ball, which must then be reported as unknown.
    EXPECT_EQ(c.ballMax > 0, f.ballKnown);
    if (f.ballKnown) {
      EXPECT_GT(f.ballDistance, c.ballMin);
      EXPECT_LT(f.ballDistance, c.ballMax);
      EXPECT_LT(std::fabs(f.ballDirection), 30);  // ahead of the robot
    }
  }
}

TEST(TrialFigures, LyingSideFromTheAxisMostNearlyUp) {
  struct Case {
    double forwardUp, rightUp;
    const char* side;
  } cases[] = {{0.99, 0.05, "back"}, {-0.9, 0.3, "front"}, {0.2, 0.95, "left"}, {-0.3, -0.8, "right"}};
  // Each case has one clearly larger axis, and between them they cover both signs of both axes.
  for (const Case& c : cases) {
    TrackSample s;
    s.uprightness = 0.05;
    s.forwardUp = c.forwardUp;
    s.rightUp = c.rightUp;
    EXPECT_STREQ(c.side, lyingSide(s));
  }
}

}  // namespace
