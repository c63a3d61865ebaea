/*
 * Runs a program and turns its results into figures. runProgram collects the child's standard
 * output through a pipe, parseTrials makes a TrialFigures of each JSON object line in such text,
 * and heightAfterLying reads a curve from an SVG picture by plain text search. No function keeps
 * state between calls. Absent fields and unusable pictures give fallback values rather than
 * errors.
 */
#include "tools/tune/LabRun.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace tune {

double TrialFigures::number(const std::string& field, double fallback) const {
  auto it = numbers.find(field);
  return it == numbers.end() ? fallback : it->second;
}

std::string TrialFigures::text(const std::string& field) const {
  auto it = texts.find(field);
  return it == texts.end() ? "" : it->second;
}

std::vector<TrialFigures> parseTrials(const std::string& output) {
  std::vector<TrialFigures> trials;
  std::istringstream in(output);
  for (std::string line; std::getline(in, line);) {
    // The last argument turns exceptions off: a line that is not JSON comes back as a discarded
    // value.
    nlohmann::json object = nlohmann::json::parse(line, nullptr, false);
    if (object.is_discarded() || !object.is_object()) continue;
    TrialFigures t;
    for (auto& [field, value] : object.items()) {
      if (value.is_number()) t.numbers[field] = value.get<double>();
      if (value.is_boolean()) t.numbers[field] = value.get<bool>() ? 1 : 0;
      if (value.is_string()) t.texts[field] = value.get<std::string>();
    }
    trials.push_back(t);
  }
  return trials;
}

namespace {

// The picture's panels are rectangles; the height panel is the second.
const double kHeightRange = 0.5;
const double kLyingHeight = 0.1;
// The trial's last tenth follows the get-up sequence's end, where the player
// starts its next motion.
const double kTailShare = 0.1;

double attribute(const std::string& tag, const std::string& name) {
  // The leading space keeps "width" from matching inside "stroke-width". The 3 added below covers
  // that space, the equals sign and the opening quote.
  size_t at = tag.find(" " + name + "='");
  return at == std::string::npos ? 0 : std::atof(tag.c_str() + at + name.size() + 3);
}

// The `n`-th tag (0 first) starting with `opening`, or "".
std::string nthTag(const std::string& svg, const std::string& opening, int n) {
  size_t at = 0;
  for (int i = 0; (at = svg.find(opening, at)) != std::string::npos; ++i, ++at) {
    if (i == n) return svg.substr(at, svg.find('>', at) - at);
  }
  return "";
}

}  // namespace

double heightAfterLying(const std::string& svgPath) {
  std::ifstream in(svgPath);
  std::stringstream text;
  text << in.rdbuf();
  const std::string svg = text.str();
  std::string panel = nthTag(svg, "<rect x=", 1), curve = nthTag(svg, "<polyline fill='none' stroke='#06c'", 1);
  double left = attribute(panel, "x"), top = attribute(panel, "y");
  double width = attribute(panel, "width"), height = attribute(panel, "height");
  size_t points = curve.find("points='");
  // A missing panel has width and height 0 and ends here, before the division by height.
  if (width <= 0 || height <= 0 || points == std::string::npos) return -1;
  std::istringstream list(curve.substr(points + 8));
  double highest = -1, x = 0, y = 0;
  bool lay = false;
  char comma = 0;
  while (list >> x >> comma >> y && comma == ',') {
    // Picture y grows downwards. With top 40 and height 400, y = 400 gives (440 - 400) / 400 * 0.5
    // = 0.05 m.
    double z = (top + height - y) / height * kHeightRange;
    lay = lay || z < kLyingHeight;
    // For a panel at 480 that is 400 wide, points from x = 840 on belong to the tail.
    if (lay && x < left + (1 - kTailShare) * width) highest = std::max(highest, z);
  }
  return highest;
}

bool runProgram(const std::string& program, const std::vector<std::string>& arguments,
                const std::string& directory, std::string& output, std::string& error) {
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) {
    error = std::string("pipe: ") + std::strerror(errno);
    return false;
  }
  // The pointers borrow from `program` and `arguments`, which stay alive through the call; execv
  // needs the closing null.
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t child = fork();
  if (child < 0) {
    error = std::string("fork: ") + std::strerror(errno);
    return false;
  }
  if (child == 0) {
    dup2(pipeEnds[1], STDOUT_FILENO);
    close(pipeEnds[0]);
    close(pipeEnds[1]);
    // _exit skips the exit handlers and stdio buffers copied from the parent, which would
    // otherwise run or print twice.
    if (!directory.empty() && chdir(directory.c_str()) != 0) _exit(126);
    execv(program.c_str(), argv.data());
    _exit(127);
  }
  // While the parent holds a write end, the read loop would never see the end of the output.
  close(pipeEnds[1]);
  output.clear();
  char buffer[4096];
  // The pipe is emptied before waiting: a child blocked on a full pipe would never end.
  for (ssize_t n; (n = read(pipeEnds[0], buffer, sizeof buffer)) != 0;) {
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) break;
    output.append(buffer, size_t(n));
  }
  close(pipeEnds[0]);
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  // A failed chdir or execv in the child also arrives here, as status 126 or 127.
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return true;
  error = program + (WIFEXITED(status) ? " ended with status " + std::to_string(WEXITSTATUS(status))
                                       : std::string(" was stopped by a signal"));
  return false;
}

}  // namespace tune
