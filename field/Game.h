#ifndef VELMARK_FIELD_GAME_H
#define VELMARK_FIELD_GAME_H

#include <string>

/// The game's play mode and clock. Automatic flow: "BeforeKickOff" until every
/// connected robot has been initialised and `kickOffWait` seconds have passed,
/// then "KickOff_Left" for a second, then "PlayOn". A scripted play mode ends
/// the automatic flow.
class Game {
 public:
  explicit Game(double kickOffWait);

  /// One cycle of 0.02 s. `ready`: at least one robot is connected and all are initialised.
  void step(bool ready);
  void setPlayMode(const std::string& mode);

  const std::string& playMode() const { return mode_; }
  double time() const { return time_; }
  /// Whether the server carries out a beam in this play mode.
  bool beamAllowed() const;

  /// Whether `mode` is a play mode the real server sends.
  static bool known(const std::string& mode);

  static const double kCycle;  // seconds

 private:
  std::string mode_ = "BeforeKickOff";
  bool automatic_ = true;
  int waitCycles_;
  int readyCycles_ = 0;
  int kickOffCycles_ = 0;
  double time_ = 0;
};

#endif
