#ifndef VELMARK_FIELD_GAME_H
#define VELMARK_FIELD_GAME_H

#include <string>

/// The game's play mode, clock and score. Automatic flow: "BeforeKickOff" until
/// every connected robot has been initialised and `kickOffWait` seconds have
/// passed, then "KickOff_Left", then "PlayOn". A scripted play mode ends the
/// automatic flow. A goal always runs its own: "Goal_Left" or "Goal_Right" for
/// three seconds, then the other team's kick-off, then "PlayOn".
///
/// As on the real server, when robots can touch the ball (`touchable`) a
/// kick-off lasts until the first touch of the ball by any robot, or, when
/// nobody touches it, until the referee drops the ball after 15 s; without
/// touches it lasts a second. A set piece (kick-in, corner or goal kick) is
/// taken likewise, at the first touch after its first second, or the ball is
/// dropped after 15 s. The clock runs in every mode but "BeforeKickOff" and
/// "GameOver".
class Game {
 public:
  explicit Game(double kickOffWait, bool touchable = false);

  /// One cycle of 0.02 s. `ready`: at least one robot is connected and all are
  /// initialised; `ballTouched`: a robot touched the ball in this cycle.
  void step(bool ready, bool ballTouched = false);
  /// Sets `mode`; a kick-off mode starts a kick-off.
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
  /// Whether the ball belongs on the centre spot now: before the kick-off, and
  /// in the cycle after a goal's pause ended.
  bool ballOnCentreSpot() const;
  /// Whether the last step ended a kick-off or set piece nobody touched by
  /// dropping the ball: the server then clears the robots from around it.
  bool ballDropped() const { return ballDropped_; }
  /// Starts a set piece: `mode` is one of the kick-in, corner and goal-kick modes.
  void awardSetPiece(const std::string& mode);
  /// Whether a set piece waits to be taken: past its first second, when the
  /// referee holds the ball on its spot and keeps the other team away.
  bool setPieceWaits() const;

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
  bool touchable_;
  int waitCycles_;
  int readyCycles_ = 0;
  enum class Restart { kNone, kKickOff, kSetPiece };
  Restart restart_ = Restart::kNone;
  int restartCycles_ = 0;  // since the kick-off or set piece began
  bool centreAfterGoal_ = false;
  bool ballDropped_ = false;
  int goalPause_ = 0;        // cycles left of a goal's pause
  bool leftKicksOff_ = true;  // after the pause
  int score_[2] = {0, 0};
  double time_ = 0;

  void startKickOff(bool left);
  void stepRestart(bool ballTouched);
};

#endif
