#ifndef VELMARK_VIEWER_VIEWERPAGE_H
#define VELMARK_VIEWER_VIEWERPAGE_H

#include <string>

/// The viewer's page: one self-contained HTML file (no network, no outside
/// files) that draws the field and plays a game.
class ViewerPage {
 public:
  /// The page with `replay` (replay text) inside it, to open from disk.
  static std::string withReplay(const std::string& replay);
  /// The page without a replay: it reads the live stream from the server that served it.
  static std::string live();
  /// Writes withReplay(replay) to `path`; false when it cannot be written.
  static bool save(const std::string& path, const std::string& replay);
  /// `text` as a JavaScript string literal that cannot end the script element it is in.
  static std::string scriptString(const std::string& text);
};

#endif
