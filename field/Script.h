#ifndef VELMARK_FIELD_SCRIPT_H
#define VELMARK_FIELD_SCRIPT_H

#include <istream>
#include <string>
#include <vector>

#include "field/Robot.h"

/// One scripted event. Robots are named by side and uniform number.
struct ScriptEvent {
  enum Kind { Knock, StandUp, Move, Ball, PlayMode, Send, Push };

  int cycle = 0;
  Kind kind = Ball;
  Side side = Side::None;
  int unum = 0;
  Posture posture = Posture::Upright;  // Knock
  double x = 0, y = 0, heading = 0;    // Move (field frame, degrees), Ball; Push: the velocity, m/s
  std::string playMode;                // PlayMode
  std::string bytes;                   // Send: the frame's payload
};

/// The script file: one event per line, "#" starts a comment line.
///   CYCLE knock left|right UNUM back|front|left|right
///   CYCLE standup left|right UNUM
///   CYCLE move left|right UNUM X Y HEADING
///   CYCLE ball X Y
///   CYCLE playmode MODE
///   CYCLE send left|right UNUM TEXT
///   CYCLE push left|right UNUM VX VY
/// Positions are field coordinates (the left team's goal at -x), metres and degrees.
/// "send" gives the robot one extra frame before its perceptions of the cycle;
/// TEXT is the rest of the line, in which \xHH stands for any byte and \\ for
/// a backslash, so that a test can send a player what the real server never would.
/// "push" shoves a robot of the practice server with physics: VX, VY (field
/// frame, m/s) are added to its torso's velocity, as no monitor of the real
/// server can.
class Script {
 public:
  /// Reads the file; false with "FILE:LINE: what is wrong" in `error`.
  bool load(const std::string& path, std::string& error);
  bool read(std::istream& in, const std::string& name, std::string& error);

  /// The events of `cycle`, in file order (events are sorted by cycle).
  template <typename F>
  void forEachAt(int cycle, F f) const {
    for (const ScriptEvent& e : events) {
      if (e.cycle == cycle) f(e);
    }
  }

  std::vector<ScriptEvent> events;
};

#endif
