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
  if (n > 0) out.append(text, static_cast<size_t>(n) < sizeof(text) ? n : sizeof(text) - 1);
}

void appendFoot(std::string& out, const char* name) {
  appendf(out, "(FRP (n %s) (c 0.00 0.00 -0.01) (f 0.00 0.00 %.2f))", name, nao::kFootForce);
}

}  // namespace

void writePerception(const Robot& robot, const PerceptionFrame& frame, std::string& out) {
  appendf(out, "(time (now %.2f))", frame.now);
  out += "(GS";
  if (frame.identity) appendf(out, " (unum %d) (team %s)", robot.unum, sideName(robot.side));
  appendf(out, " (sl 0) (sr 0) (t %.2f) (pm %s))", frame.gameTime, frame.playMode);
  if (frame.hear != nullptr) out += *frame.hear;
  out += "(GYR (n torso) (rt 0.00 0.00 0.00))";
  VecPosition acc = robot.accelerometer();
  appendf(out, "(ACC (n torso) (a %.2f %.2f %.2f))", acc.x, acc.y, acc.z);
  for (int i = 0; i < nao::kJointCount; ++i) {
    appendf(out, "(HJ (n %s) (ax %.2f))", nao::kJoints[i].perceptor, robot.angle[i]);
    if (i == nao::kVisionAfterJoint && frame.vision != nullptr) out += *frame.vision;
    if (!robot.feetOnGround()) continue;
    if (i == nao::kRightFootAfterJoint) appendFoot(out, "rf");
    if (i == nao::kLeftFootAfterJoint) appendFoot(out, "lf");
  }
}
