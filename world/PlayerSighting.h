#ifndef VELMARK_WORLD_PLAYERSIGHTING_H
#define VELMARK_WORLD_PLAYERSIGHTING_H

#include "world/PolarInfo.h"

/// One other player as seen by the camera or reported by a teammate.
struct PlayerSighting {
  int isOpponent = 0;  // 0 own team, 1 the other team
  int unum = 0;        // that player's uniform number
  PolarInfo info;
};

#endif
