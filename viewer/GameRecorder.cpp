/*
 * Formats each game frame once and sends the same text to a replay file and a live view, either of
 * which may be absent. The file takes the header on opening, then the frames, then the summary.
 * Finishing closes it and reads it back to build the page, so the page holds what reached the
 * disk.
 */
#include "viewer/GameRecorder.h"

#include <sstream>

#include "viewer/LiveView.h"
#include "viewer/ViewerPage.h"

bool GameRecorder::open(const std::string& replayPath) {
  path = replayPath;
  out_.open(path, std::ios::binary | std::ios::trunc);
  if (!out_) {
    error = "cannot write the replay " + path;
    return false;
  }
  lines_.clear();
  ReplayWriter::header(lines_);
  out_ << lines_;
  return true;
}

void GameRecorder::attach(LiveView* live) {
  live_ = live;
  if (live_ == nullptr) return;
  present_.clear();
  writer_.present(present_);
  live_->setPresent(present_);
}

void GameRecorder::add(const ReplayFrame& frame) {
  if (!out_.is_open() && live_ == nullptr) return;
  lines_.clear();
  if (!writer_.frame(frame, lines_)) return;
  if (out_.is_open()) out_ << lines_;
  if (live_ == nullptr) return;
  present_.clear();
  writer_.present(present_);
  live_->publish(present_, lines_);
}

bool GameRecorder::finish(const ReplaySummary& summary) {
  lines_.clear();
  ReplayWriter::summary(summary, lines_);
  // Sent before the file is dealt with, so viewers get the end even when writing fails.
  if (live_ != nullptr) live_->end(lines_);
  if (!out_.is_open()) return true;
  out_ << lines_;
  out_.close();
  // Closing flushes the buffer, so a failed write may show only here.
  if (out_.fail()) {
    error = "cannot write the replay " + path;
    return false;
  }
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  if (!in || !ViewerPage::save(pagePath(path), text.str())) {
    error = "cannot write the page " + pagePath(path);
    return false;
  }
  return true;
}

std::string GameRecorder::pagePath(const std::string& replayPath) {
  size_t slash = replayPath.rfind('/');
  size_t dot = replayPath.rfind('.');
  // In "logs/.replay" the slash is at 4 and the dot at 5, not beyond 5, so the name stays whole.
  bool extension = dot != std::string::npos && (slash == std::string::npos || dot > slash + 1);
  return (extension ? replayPath.substr(0, dot) : replayPath) + ".html";
}
