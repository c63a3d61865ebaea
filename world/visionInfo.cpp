#include "world/visionInfo.h"

void visionInfo::setFlagPos(std::string) {}
