#ifndef VELMARK_GAME_PLAYERFIGURES_H
#define VELMARK_GAME_PLAYERFIGURES_H

#include <cstddef>
#include <vector>

#include "game/MatchRecord.h"

/// What a robot's track says about its game between two game times.
struct PlayerFigures {
  double walked = 0;  // metres along the ground while upright, sampled every kStride
  int falls = 0;
  int getUps = 0;
  double secondsDown = 0;
  double longestDown = 0;  // seconds, the lying at the end included
  bool downAtEnd = false;
  size_t reports = 0;
  double errMedian = 0, errMax = 0;  // metres; 0 without reports
  size_t reportsWalking = 0;
  double errMedianWalking = 0;  // over the reports said while it moved

  /// The figures of `track` for samples with from <= time <= to.
  static PlayerFigures of(const PlayerTrack& track, double from, double to);

  static constexpr double kStride = 0.5;      // seconds between the points of the walked path
  static constexpr double kDown = 0.5;        // uprightness below which a robot lies
  static constexpr double kUp = 0.8;          // and above which it stands again
  static constexpr double kWalking = 0.03;    // metres per second that count as moving
  static constexpr double kPlaced = 1.5;      // metres per second no walk reaches
};

#endif
