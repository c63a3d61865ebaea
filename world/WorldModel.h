#ifndef VELMARK_WORLD_WORLDMODEL_H
#define VELMARK_WORLD_WORLDMODEL_H

#include <array>
#include <string>

#include "geometry/VecPosition.h"
#include "world/PlayerSighting.h"
#include "world/PolarInfo.h"
#include "world/visionInfo.h"

/// The one shared picture of the game: time, play mode and side, what the camera saw,
/// the other players and the teammates' ball reports. Filled by the parsers.
class WorldModel {
 public:
  static WorldModel* getSingleton();
  static void freeSingleton();

  /// Sets `ballPos` to the x and y (z = 0) of the ball report with the smallest distance
  /// below 1e7 among those of the last 3 s (150 cycles), or among all when none is that
  /// fresh; the lower uniform number wins a tie. Leaves `ballPos` alone when no report
  /// is that close.
  void setBallPos();

  VecPosition ballPos;
  bool hearFromSelf = false;
  std::string hearMessage;
  double hearTime = 0;
  double hearDirection = 0;
  visionInfo vision;
  std::array<PlayerSighting, 12> players;  // index isOpponent * 6 + unum - 1
  int visionCycle = 0;
  double serverTime = 0;    // seconds
  double gameTime = 0;      // seconds
  double timeStep = 0;      // seconds; -1000 when the time perceptor had no step
  double gameTimeStep = 0.02;
  std::string playMode;
  std::string teamName;
  std::string teamSide;     // "left" or "right" as the server sends it
  int cycle = 0;            // time perceptors that moved the server's clock forward
  std::array<PolarInfo, 6> ballByMate;  // index unum - 1

 private:
  WorldModel() = default;
  /// The report with the smallest distance below 1e7 made at `sinceCycle` or later.
  const PolarInfo* nearestBallReport(int sinceCycle) const;
  static WorldModel* m_Instance;
};

#endif
