#ifndef VELMARK_FIELD_PERCEPTION_H
#define VELMARK_FIELD_PERCEPTION_H

#include <string>

class Robot;

/// What the server adds to a robot's state in one cycle's message.
struct PerceptionFrame {
  double now = 0;             // simulation time, seconds
  double gameTime = 0;        // seconds
  const char* playMode = "";  // as sent, e.g. "BeforeKickOff"
  int scoreLeft = 0, scoreRight = 0;
  bool identity = false;      // unum and side: only in the first message after init
  const std::string* hear = nullptr;    // ready hear perceptors, or null
  const std::string* vision = nullptr;  // the "(See ...)" of this cycle, or null
};

/// Appends one cycle's message for `robot` to `out`, perceptors in the real
/// server's order: time, game state, hear, gyro, accelerometer, then the 22
/// hinge joints in body order with the vision after the head joints and each
/// foot's force sensor after its ankle pitch, only while that foot touches something.
void writePerception(const Robot& robot, const PerceptionFrame& frame, std::string& out);

#endif
