#ifndef VELMARK_WORLD_WORLDMODEL_H
#define VELMARK_WORLD_WORLDMODEL_H

#include <string>

#include "world/visionInfo.h"

/// The one shared picture of the game, filled by the parsers.
class WorldModel {
 public:
  static WorldModel* getSingleton();
  static void freeSingleton();

  visionInfo vision;
  std::string teamSide;

 private:
  WorldModel() = default;
  static WorldModel* m_Instance;
};

#endif
