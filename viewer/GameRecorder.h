#ifndef VELMARK_VIEWER_GAMERECORDER_H
#define VELMARK_VIEWER_GAMERECORDER_H

#include <fstream>
#include <string>

#include "viewer/ReplayFrame.h"
#include "viewer/ReplayWriter.h"

class LiveView;

/// Records a game as it plays: the replay file, written frame by frame, and
/// the live view's stream; at the end the summary, and the page that plays
/// the replay beside its file.
class GameRecorder {
 public:
  /// Starts the replay file at `path`; false with the reason in `error`.
  bool open(const std::string& path);
  /// Streams every frame from now on to `live` as well (null: none), after
  /// what the game is at now.
  void attach(LiveView* live);
  /// Takes one frame; one not later than the last is left out.
  void add(const ReplayFrame& frame);
  /// Adds the summary, closes the file, writes the page (pagePath) and ends
  /// the live stream. False with the reason in `error` when a file could not
  /// be written.
  bool finish(const ReplaySummary& summary);
  bool isOpen() const { return out_.is_open(); }

  /// "logs/real.replay" gives "logs/real.html": the page beside its replay.
  static std::string pagePath(const std::string& replayPath);

  std::string path;
  std::string error;

 private:
  ReplayWriter writer_;
  std::ofstream out_;
  LiveView* live_ = nullptr;
  std::string lines_;    // of the frame in hand
  std::string present_;  // for the live view's newcomers
};

#endif
