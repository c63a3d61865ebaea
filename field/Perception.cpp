/*
 * Turns a robot's state and one cycle's frame into the text of a perceptor message. Everything is
 * appended to the caller's string in sending order, and the joint loop weaves the vision and the
 * foot sensors in at fixed joint indices.
 */
#include "field/Perception.h"

#include <cstdarg>
#include <cstdio>

#include "field/NaoModel.h"
#include "field/Robot.h"

namespace {

void appendf(std::string& out, const char* format, ...) __attribute__((format(printf, 2, 3)));

void appendf(std::string& out, const char* format, ...) {
  char text[160];
  va_list args;
  va_start(args, format);
  int n = std::vsnprintf(text, sizeof(text), format, args);
  va_end(args);
  // vsnprintf returns the length the whole text would have, so a longer text is cut to the 159
  // characters that fit, and an error (negative) appends nothing.
  if (n > 0) out.append(text, static_cast<size_t>(n) < sizeof(text) ? n : sizeof(text) - 1);
}

// Only while the foot touches something, as on the real server.
void appendFoot(std::string& out, const Robot& robot, bool left) {
  FootReading f = robot.foot(left);
  if (!f.touching) return;
  appendf(out, "(FRP (n %s) (c %.2f %.2f %.2f) (f %.2f %.2f %.2f))", left ? "lf" : "rf", f.centre.x,
          f.centre.y, f.centre.z, f.force.x, f.force.y, f.force.z);
}

}  // namespace

void writePerception(const Robot& robot, const PerceptionFrame& frame, std::string& out) {
  appendf(out, "(time (now %.2f))", frame.now);
  out += "(GS";
  if (frame.identity) appendf(out, " (unum %d) (team %s)", robot.unum, sideName(robot.side));
  appendf(out, " (sl %d) (sr %d) (t %.2f) (pm %s))", frame.scoreLeft, frame.scoreRight,
          frame.gameTime, frame.playMode);
  // Hear and vision texts arrive complete and bypass appendf, whose buffer would cut long ones.
  if (frame.hear != nullptr) out += *frame.hear;
  VecPosition gyro = robot.gyro();
  appendf(out, "(GYR (n torso) (rt %.2f %.2f %.2f))", gyro.x, gyro.y, gyro.z);
  VecPosition acc = robot.accelerometer();
  appendf(out, "(ACC (n torso) (a %.2f %.2f %.2f))", acc.x, acc.y, acc.z);
  for (int i = 0; i < robot::kJointCount; ++i) {
    appendf(out, "(HJ (n %s) (ax %.2f))", robot::joints()[i].perceptor, robot.angle[i]);
    // These checks follow the joint's own output, so index 1 puts the vision behind the second
    // head joint.
    if (i == nao::kVisionAfterJoint && frame.vision != nullptr) out += *frame.vision;
    if (i == nao::kRightFootAfterJoint) appendFoot(out, robot, false);
    if (i == nao::kLeftFootAfterJoint) appendFoot(out, robot, true);
  }
}
