#include "game/PlayerFigures.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

/// A track sampled every 0.04 s from `from` to `to`, at `pos(t)`, upright as `up(t)`.
template <typename Pos, typename Up>
PlayerTrack trackOf(double from, double to, Pos pos, Up up) {
  PlayerTrack t;
  t.unum = 5;
  for (double time = from; time <= to + 1e-9; time += 0.04) {
    t.samples.push_back({time, pos(time), 0.0, static_cast<double>(up(time))});
  }
  return t;
}

TEST(PlayerFigures, WalkedIsTheGroundPathWhileUpright) {
  // 0.5 m/s along x with a sway of 2 cm sideways, never lying.
  PlayerTrack t = trackOf(0, 10, [](double s) { return VecPosition(0.5 * s, 0.02 * std::sin(20 * s), 0.35); },
                          [](double) { return 1.0; });
  PlayerFigures f = PlayerFigures::of(t, 0, 10);
  EXPECT_NEAR(f.walked, 5, 0.1);
  EXPECT_EQ(f.falls, 0);
  EXPECT_EQ(f.secondsDown, 0);
  // Only the window counts.
  EXPECT_NEAR(PlayerFigures::of(t, 2, 4).walked, 1, 0.05);
}

TEST(PlayerFigures, FallsGetUpsAndTimeDown) {
  // Lies from 2 s to 5 s, wavering about the threshold meanwhile; lies again from 8 s on.
  auto up = [](double s) {
    if (s >= 2 && s < 5) return std::fmod(s, 0.2) < 0.1 ? 0.45 : 0.6;
    return s >= 8 ? 0.05 : 1.0;
  };
  PlayerTrack t = trackOf(0, 10, [](double) { return VecPosition(1, 1, 0.3); }, up);
  PlayerFigures f = PlayerFigures::of(t, 0, 10);
  EXPECT_EQ(f.falls, 2);
  EXPECT_EQ(f.getUps, 1);
  EXPECT_NEAR(f.secondsDown, 5, 0.1);
  EXPECT_NEAR(f.longestDown, 3, 0.1);
  EXPECT_TRUE(f.downAtEnd);
  // A fall moves the torso, which is no walk.
  EXPECT_EQ(f.walked, 0);
}

TEST(PlayerFigures, ReportErrorsOverallAndWhileMoving) {
  // Stands until 5 s, then walks at 0.4 m/s.
  auto pos = [](double s) { return VecPosition(s < 5 ? 0 : 0.4 * (s - 5), 0, 0.35); };
  PlayerTrack t = trackOf(0, 10, pos, [](double) { return 1.0; });
  struct Report {
    double time, error;
  } reports[] = {{1, 0.1}, {2, 0.2}, {3, 0.3}, {7, 0.5}, {8, 0.7}, {9, 0.9}};
  for (const Report& r : reports) {
    VecPosition truth = pos(r.time);
    truth.setZ(0);
    t.reports.push_back({r.time, truth + VecPosition(0, r.error), truth});
  }
  PlayerFigures f = PlayerFigures::of(t, 0, 10);
  EXPECT_EQ(f.reports, 6u);
  EXPECT_NEAR(f.errMedian, 0.4, 1e-9);
  EXPECT_NEAR(f.errMax, 0.9, 1e-9);
  EXPECT_EQ(f.reportsWalking, 3u);
  EXPECT_NEAR(f.errMedianWalking, 0.7, 1e-9);
}

TEST(PlayerFigures, ReportsWhileMovedElsewhereUprightAreNotWhileWalking) {
  // Stands at the centre and is put 3.4 m away at 5 s, upright, as for a free kick.
  auto pos = [](double s) { return VecPosition(s < 5 ? -0.3 : -3.7, 2, 0.35); };
  PlayerTrack t = trackOf(0, 10, pos, [](double) { return 1.0; });
  t.reports.push_back({5.2, VecPosition(-0.3, 2), VecPosition(-3.7, 2)});
  t.reports.push_back({8, VecPosition(-3.7, 2), VecPosition(-3.7, 2)});
  PlayerFigures f = PlayerFigures::of(t, 0, 10);
  EXPECT_EQ(f.reportsWalking, 0u);
  EXPECT_NEAR(f.errMax, 3.4, 1e-9);
}

TEST(PlayerFigures, ReportsWhileLyingOrCarriedAreNotWhileWalking) {
  // Lies from 4 s on and is carried 7 m away at 6 s, as the referee does.
  auto pos = [](double s) { return VecPosition(s < 6 ? 0 : 7, 0, 0.1); };
  PlayerTrack t = trackOf(0, 10, pos, [](double s) { return s < 4 ? 1.0 : 0.05; });
  t.reports.push_back({6, VecPosition(0, 0), VecPosition(7, 0)});
  PlayerFigures f = PlayerFigures::of(t, 0, 10);
  EXPECT_EQ(f.reports, 1u);
  EXPECT_EQ(f.reportsWalking, 0u);
  EXPECT_EQ(f.walked, 0);
}

}  // namespace
