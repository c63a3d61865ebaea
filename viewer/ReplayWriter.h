#ifndef VELMARK_VIEWER_REPLAYWRITER_H
#define VELMARK_VIEWER_REPLAYWRITER_H

#include <string>

#include "viewer/ReplayFrame.h"

/// Writes a game as replay text (the format is described in viewer/README.md):
/// a header, then per frame the records that changed since the last one and
/// the frame line, then the summary.
class ReplayWriter {
 public:
  /// Appends the version line and the field's size.
  static void header(std::string& out);
  /// Appends the teams, play mode and score where they changed, then the frame
  /// line. Appends nothing and returns false unless `frame` is later than the
  /// last frame taken by a hundredth of a second at least, and within
  /// [0, kLatest) seconds.
  bool frame(const ReplayFrame& frame, std::string& out);
  /// Appends what a reader that starts now needs before the next frame: the
  /// header, the teams, the play mode and the score of the last frame taken.
  void present(std::string& out) const;
  /// Appends the summary's columns and a row per player.
  static void summary(const ReplaySummary& summary, std::string& out);

  /// A name as one replay field: blanks and controls become '_', none is "-".
  static std::string field(const std::string& name);
  /// `value` with `decimals` decimals, for the summary's figures.
  static std::string fixed(double value, int decimals);

  static const char* const kFirstLine;  // "velmark-replay 1"
  static constexpr double kLatest = 1e8;  // seconds, far beyond any game

 private:
  void teams(std::string& out) const;
  void mode(std::string& out) const;
  void score(std::string& out) const;

  bool any_ = false;
  long lastHundredths_ = 0;
  std::string teamLeft_, teamRight_, playMode_;
  int scoreLeft_ = 0, scoreRight_ = 0;
};

#endif
