#ifndef VELMARK_WORLD_VISIONINFO_H
#define VELMARK_WORLD_VISIONINFO_H

#include <string>

/// The camera's picture of the ball and the eight field landmarks.
class visionInfo {
 public:
  /// Writes the landmark positions for the team side ("left", or any other text for the right side).
  void setFlagPos(std::string side);
};

#endif
