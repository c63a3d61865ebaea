// Fuzzes the monitor reader, MonitorScene::read, with the input as monitor
// messages, one a line, read in order into a fresh scene, so that change
// messages meet the scene graph of the full scenes before them.

#include <cstddef>
#include <cstdint>
#include <string>

#include "monitor/MonitorScene.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const char* text = reinterpret_cast<const char*>(data);
  MonitorScene scene;
  size_t start = 0;
  while (start <= size) {
    size_t end = start;
    while (end < size && text[end] != '\n') ++end;
    scene.read(std::string(text + start, end - start));
    for (const RobotPose& robot : scene.robots) scene.findRobot(robot.unum, robot.leftTeam);
    start = end + 1;
  }
  return 0;
}
