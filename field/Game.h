#ifndef VELMARK_FIELD_GAME_H
#define VELMARK_FIELD_GAME_H

#include <string>

/// The game's play mode, clock and score. Automatic flow: "BeforeKickOff" until
/// every connected robot has been initialised and `kickOffWait` seconds have
/// passed, then "KickOff_Left" for a second, then "PlayOn". A scripted play mode
/// ends the automatic flow. A goal always runs its own: "Goal_Left" or
/// "Goal_Right" for three seconds, then the other team's kick-off for a second,
/// then "PlayOn".
class Game {
 public:
  explicit Game(double kickOffWait);

  /// One cycle of 0.02 s. `ready`: at least one robot is connected and all are initialised.
  void step(bool ready);
  void setPlayMode(const std::string& mode);
  /// Counts a goal for the left (`left`) or the right team and starts its pause.
  void scoreGoal(bool left);
  /// Whether the ball is in play: play-on or a kick-off.
  bool ballInPlay() const;

  const std::string& playMode() const { return mode_; }
  double time() const { return time_; }
  int scoreLeft() const { return score_[0]; }
  int scoreRight() const { return score_[1]; }
  /// Whether the server carries out a beam in this play mode.
  bool beamAllowed() const;

  /// Starts a kick-off for the left (`left`) or the right team, as a monitor asks.
  void kickOff(bool left);

  /// Whether `mode` is a play mode the real server sends.
  static bool known(const std::string& mode);
  /// The mode's index in kPlayModes (the real server's numbering), or -1.
  static int indexOf(const std::string& mode);

  static const int kPlayModeCount = 21;
  /// The real server's play modes, in its order.
  static const char* const kPlayModes[kPlayModeCount];

  static const double kCycle;  // seconds

 private:
  std::string mode_ = "BeforeKickOff";
  bool automatic_ = true;
  int waitCycles_;
  int readyCycles_ = 0;
  int kickOffCycles_ = 0;
  bool kickingOff_ = false;
  int goalPause_ = 0;        // cycles left of a goal's pause
  bool leftKicksOff_ = true;  // after the pause
  int score_[2] = {0, 0};
  double time_ = 0;

  void startKickOff(bool left);
};

#endif
