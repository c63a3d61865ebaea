// How well players know their own position on the real server: the
// goalkeeper moved to places near its goal and a midfielder to places across
// the field, each left to stand and walk back to its place while play goes on,
// with every position report it says compared with the monitor's truth.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "game/RealGame.h"
#include "monitor/MonitorCommands.h"
#include "tests/support/TestAddress.h"

namespace {

struct Place {
  double x, y, heading;
};

struct Errors {
  std::vector<double> still, walking, lying;
  std::vector<double> upright() const {
    std::vector<double> all = still;
    all.insert(all.end(), walking.begin(), walking.end());
    return all;
  }
};

// Above this torso speed, metres per second, a report counts as walking.
const double kWalkingSpeed = 0.05;
// Below this uprightness the robot lies, or falls or gets up: it cannot see
// where it is then, and says where it last knew it was.
const double kUpright = 0.9;
const double kMostWaitToStand = 20;  // seconds
// A robot moved by the monitor is lost to itself for a moment: its filter
// follows the new measurements by at most 0.02 m a vision cycle (0.33 m/s).
// Reports count from when it had time to catch up; the places lie less than
// 2 m apart, as far as a fall or a push moves a robot in a game.
const double kSettleSeconds = 2;
const double kCatchUpSpeed = 0.25;
const double kDwellSeconds = 10;
// The tail of the upright reports' errors: a robot that stands up where a
// fall threw it, or walks faster than its filter follows (0.33 m/s), catches
// up only over some seconds, and one that sees a single landmark at a time
// keeps its last position. 90th percentiles of 0.03-0.5 m were measured.
const double kMostTail = 0.6;

double groundDistance(VecPosition a, VecPosition b) {
  a.setZ(0);
  b.setZ(0);
  return a.getDistanceTo(b);
}

double percentile(std::vector<double> values, double fraction) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  return values[static_cast<size_t>(fraction * (values.size() - 1) + 0.5)];
}

const TrackSample* sampleAt(const std::vector<TrackSample>& samples, double time) {
  for (const TrackSample& s : samples) {
    if (s.time >= time) return &s;
  }
  return samples.empty() ? nullptr : &samples.back();
}

// The torso's mean speed over the second around `time`.
double speedAround(const std::vector<TrackSample>& samples, double time) {
  const TrackSample* first = nullptr;
  const TrackSample* last = nullptr;
  for (const TrackSample& s : samples) {
    if (s.time < time - 0.5 || s.time > time + 0.5) continue;
    if (first == nullptr) first = &s;
    last = &s;
  }
  if (first == nullptr || last->time <= first->time) return 0;
  return groundDistance(last->pos, first->pos) / (last->time - first->time);
}

void print(const char* who, const char* kind, const std::vector<double>& e) {
  std::printf("%s %s: %zu reports, median %.3f m, 90th percentile %.3f m, max %.3f m\n", who, kind,
              e.size(), percentile(e, 0.5), percentile(e, 0.9), percentile(e, 1.0));
  std::fflush(stdout);
}

void print(const char* who, const Errors& e) {
  print(who, "standing", e.still);
  print(who, "walking", e.walking);
  print(who, "lying", e.lying);
  print(who, "upright", e.upright());
}

class RealLocalizationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string why;
    if (RealServer::find(why).empty()) GTEST_SKIP() << "real server tests skipped: " << why;
  }

  static RealGameOptions lockStepOptions(int unum) {
    RealGameOptions o;
    o.lockStep = true;
    o.unums = {unum};
    o.player = VELMARK_BINARY;
    o.motions = VELMARK_MOTIONS_DIR;
    o.logs = std::string(VELMARK_TEST_LOGS) + "/" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::filesystem::create_directories(o.logs);
    o.addressPrefix = kTestAddressBlock;
    o.firstAddress = 1;
    o.lastAddress = 254;
    return o;
  }

  /// Plays with the ball resting at `ball`, moves the player to each place in
  /// turn and sorts the errors of the reports said after it settled.
  static void measure(int unum, const VecPosition& ball, const std::vector<Place>& places, Errors& errors) {
    RealGameOptions o = lockStepOptions(unum);
    RealGame game(o);
    ASSERT_TRUE(game.start()) << game.error;
    ASSERT_TRUE(game.waitForStartPositions()) << game.error;
    ASSERT_TRUE(game.kickOff()) << game.error;
    ASSERT_TRUE(game.monitor.send(MonitorCommands::playMode("PlayOn")));
    ASSERT_TRUE(game.monitor.send(MonitorCommands::ballPlacement(ball, VecPosition(0, 0, 0))));
    for (const Place& place : places) {
      // A robot moved while it lies can land anywhere, off the field too.
      const double giveUp = game.playTime() + kMostWaitToStand;
      const RobotPose* robot = game.scene.findRobot(unum, true);
      while (robot != nullptr && robot->torso.uprightness < kUpright && game.playTime() < giveUp) {
        ASSERT_TRUE(game.step(100)) << game.error;
        robot = game.scene.findRobot(unum, true);
      }
      ASSERT_NE(robot, nullptr);
      double jump = groundDistance(robot->torso.pos, VecPosition(place.x, place.y));
      ASSERT_TRUE(game.monitor.send(
          MonitorCommands::agentMove(unum, true, VecPosition(place.x, place.y, 0.4), place.heading)));
      double from = game.playTime() + kSettleSeconds + jump / kCatchUpSpeed, to = from + kDwellSeconds;
      while (game.playTime() < to) ASSERT_TRUE(game.step(100)) << game.error;
      const PlayerTrack* track = game.record.track(unum);
      ASSERT_NE(track, nullptr);
      for (const PositionReport& r : track->reports) {
        double t = r.time - game.kickOffTime;
        if (t < from || t > to) continue;
        double error = groundDistance(r.reported, r.truth);
        const TrackSample* sample = sampleAt(track->samples, r.time);
        if (sample == nullptr || sample->uprightness < kUpright) {
          errors.lying.push_back(error);
        } else if (speedAround(track->samples, r.time) > kWalkingSpeed) {
          errors.walking.push_back(error);
        } else {
          errors.still.push_back(error);
        }
      }
    }
    game.record.saveCsv(o.logs + "/truth.csv");
  }
};

// The goalkeeper put down on and beside its line, before and beside its posts,
// facing the field and turned; from each place it walks back to its own.
TEST_F(RealLocalizationTest, GoalkeeperKnowsItsPositionNearItsGoal) {
  Errors e;
  measure(1, VecPosition(-5, 1, 0.042),
          {{-8.6, 0, 0}, {-8.5, 0.9, 0}, {-8.0, 1.6, -30}, {-8.8, 0.4, 0}, {-8.5, -0.9, 20}, {-7.6, -1.2, 10}},
          e);
  print("goalkeeper", e);
  // The goalkeeper dives at the ball and lies for a while in some runs.
  ASSERT_GE(e.upright().size(), 25u);
  EXPECT_LE(percentile(e.upright(), 0.5), 0.15);
  EXPECT_LE(percentile(e.upright(), 0.9), kMostTail);
}

// A midfielder put down around the middle of its half; it walks towards the
// ball from each place.
TEST_F(RealLocalizationTest, MidfielderKnowsItsPositionAcrossTheField) {
  Errors e;
  measure(4, VecPosition(1, -1, 0.042),
          {{-3, 3, 0}, {-2, 1.5, 45}, {-0.5, 0.5, 90}, {0.5, -1, -30}, {-1, -2.5, 180}, {-2.5, -1.5, 0}}, e);
  print("midfielder", e);
  ASSERT_GE(e.upright().size(), 50u);
  EXPECT_LE(percentile(e.upright(), 0.5), 0.15);
  EXPECT_LE(percentile(e.upright(), 0.9), kMostTail);
}

}  // namespace
