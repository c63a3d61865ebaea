/*
 * Builds the viewer's HTML from one page text by putting a script, or nothing for the live page,
 * in place of a marker. The replay goes through scriptString into a literal, and pageWith inserts
 * the script that assigns it. Saving writes that same page.
 */
#include "viewer/ViewerPage.h"

#include <cstdio>
#include <fstream>

#include "ViewerPageText.h"

namespace {

const char* const kReplayMark = "<!--@REPLAY@-->";

std::string pageWith(const std::string& insert) {
  std::string page = kViewerPage;
  size_t at = page.find(kReplayMark);
  // Only the first marker is replaced; a page text without one is returned as it is.
  if (at != std::string::npos) page.replace(at, std::char_traits<char>::length(kReplayMark), insert);
  return page;
}

}  // namespace

std::string ViewerPage::scriptString(const std::string& text) {
  std::string out = "\"";
  out.reserve(text.size() + text.size() / 8 + 2);
  for (char c : text) {
    unsigned char u = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '<' || u < 0x20) {
      // "<" would let the text close the script element ("</script>").
      char escaped[8];
      std::snprintf(escaped, sizeof(escaped), "\\u%04x", u);
      out += escaped;
    } else {
      out += c;
    }
  }
  return out + "\"";
}

std::string ViewerPage::withReplay(const std::string& replay) {
  return pageWith("<script>window.velmarkReplay = " + scriptString(replay) + ";</script>");
}

std::string ViewerPage::live() { return pageWith(""); }

bool ViewerPage::save(const std::string& path, const std::string& replay) {
  std::ofstream out(path, std::ios::binary);
  out << withReplay(replay);
  // Closing flushes what is still buffered, so a write that fails only then is reported too, as is
  // a failed open.
  out.close();
  return !out.fail();
}
