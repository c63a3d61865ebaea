/*
 * Turns the command line into the settings of a batch and picks the start, ball place and tip pose
 * for a given run. parse walks the arguments once and passes each value to a small reader that
 * checks both its form and its range; the first bad argument ends parsing with a message. Values
 * that may be given repeatedly are collected in lists, which startOf, ballOf and tipOf then go
 * through in turn by run number.
 */
#include "lab/LabOptions.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "lab/TrialPlan.h"

// The ranges and defaults here are plain text, separate from the checks in parse, so a changed
// limit such as 0 to 33 for --phase has to be edited in both places and in the error message.
const char* const LabOptions::kUsage =
    "usage: velmark-lab [options] [TRIAL...]\n"
    "Runs motion trials on the real simulation server, one server per trial, and prints\n"
    "one row per trial. Without TRIAL it runs every trial (--list names them).\n"
    "options:\n"
    "  --json             one JSON object per trial and line instead of the table\n"
    "  --csv              comma-separated values with a header line instead of the table\n"
    "  --repeat=N         run each trial N times (default 1)\n"
    "  --loops=K          walk loop files between walkstart and walkend (default 8)\n"
    "  --start=X,Y,DEG    where the robot starts (field metres, heading in degrees);\n"
    "                     repeat the option to vary it: the runs take the starts in turn\n"
    "  --ball=AHEAD,OUT   where the kick and shot trials put the ball: metres ahead of the\n"
    "                     torso centre and out to the kicking foot's side (default 0.155,0.05);\n"
    "                     repeat the option to vary it: the runs take the places in turn\n"
    "  --tip=HIP,ANKLE[,ROLL]  how the get-up trials tip the robot over: hip and ankle pitch\n"
    "                     of the tipping pose, radians as in the motion files (default -1.2,0.8\n"
    "                     onto the back, 0.4,-0.8 onto the front, 0,0 onto a side), and the roll\n"
    "                     of hips and ankles (default 0; -0.6 onto the left side, 0.6 the right);\n"
    "                     repeat the option to vary it: the runs take the tips in turn\n"
    "  --phase=N          the walk-kick trials put the ball and start the kick N cycles into\n"
    "                     the last walk loop file (0 to 33, default 25; a loop file plays 34)\n"
    "  --retry=S          the get-up and dive trials go on while the player gets up again, as\n"
    "                     in a game, until it stands or S seconds have passed (default: the\n"
    "                     first get-up sequence only)\n"
    "  --jobs=N           trials at once, each on its own server (default 1)\n"
    "  --motions=DIR      read the motion files from DIR (default: the project's motions/)\n"
    "  --out=DIR          pictures (TRIAL-RUN.svg) and player logs go here (default lab-out)\n"
    "  --block=A.B.C      servers take free addresses A.B.C.1 to A.B.C.254 (default 127.0.2)\n"
    "  --address=A.B.C.D  the one server runs on this address (implies --jobs=1)\n"
    "  --list             names and describes the trials\n"
    "  --find-server      prints the server command that would run, or what to install\n"
    "  --help             prints this text\n";

namespace {

// Accepts a number only if it fills the whole text: "12x" stops at the x and fails, and an empty
// text fails because nothing was read. errno is cleared first since strtol sets it on overflow but
// never resets it. The range is checked while the number is still a long, so the cast cannot lose
// digits, and value is untouched on failure.
bool readInt(const char* text, int low, int high, int& value) {
  char* end = nullptr;
  errno = 0;
  const long n = std::strtol(text, &end, 10);
  if (errno != 0 || end == text || *end != '\0' || n < low || n > high) return false;
  value = static_cast<int>(n);
  return true;
}

// Reads three numbers, the first two ended by a comma and the last by the end of the text. For
// "-3,0,90", strtod stops at each comma and the next read begins one character later. start is
// written only once everything has passed.
bool readStart(const char* text, StartPose& start) {
  double values[3];
  const char* p = text;
  for (int i = 0; i < 3; ++i) {
    char* end = nullptr;
    values[i] = std::strtod(p, &end);
    if (end == p) return false;
    if (i < 2 && *end != ',') return false;
    if (i == 2 && *end != '\0') return false;
    // After the third number this points past the terminator, but the loop ends there and p is not
    // read again.
    p = end + 1;
  }
  // The limits themselves are allowed, so x = 9 and y = -6 pass; the heading is not limited.
  if (values[0] < -9 || values[0] > 9 || values[1] < -6 || values[1] > 6) return false;
  start.pos = VecPosition(values[0], values[1]);
  start.heading = values[2];
  return true;
}

// Fills ball before the range check, so its contents mean nothing when the result is false; parse
// then drops it.
bool readBall(const char* text, BallPlace& ball) {
  char* end = nullptr;
  ball.ahead = std::strtod(text, &end);
  if (end == text || *end != ',') return false;
  const char* rest = end + 1;
  ball.out = std::strtod(rest, &end);
  if (end == rest || *end != '\0') return false;
  // Written as conditions that must hold, so a NaN, which strtod can read, is refused as well.
  return ball.ahead >= 0 && ball.ahead <= 0.5 && ball.out >= -0.3 && ball.out <= 0.3;
}

// Within the stops of the hip pitch (-100 to 25 degrees) and the ankle pitch
// (-75 to 45) in the motion sign, and a roll of at most 40 degrees.
bool readTip(const char* text, TipPose& tip) {
  char* end = nullptr;
  tip.hipPitch = std::strtod(text, &end);
  if (end == text || *end != ',') return false;
  const char* rest = end + 1;
  tip.anklePitch = std::strtod(rest, &end);
  if (end == rest || (*end != '\0' && *end != ',')) return false;
  // The roll is optional: with "-1.2,0.8" the second number ends the text and tip.roll is left
  // unset, which differs from an explicit roll of 0.
  if (*end == ',') {
    rest = end + 1;
    tip.roll = std::strtod(rest, &end);
    if (end == rest || *end != '\0' || std::fabs(*tip.roll) > 0.7) return false;
  }
  return tip.hipPitch >= -1.7 && tip.hipPitch <= 0.43 && tip.anklePitch >= -1.3 && tip.anklePitch <= 0.8;
}

// Dotted numbers 0 to 255: `parts` of them.
bool isDotted(const std::string& text, int parts) {
  int count = 0;
  size_t at = 0;
  // The bound includes the end of the text so that a trailing dot is noticed: "127.0." leaves an
  // empty last part, which fails. An empty text fails in the same way.
  while (at <= text.size()) {
    const size_t dot = text.find('.', at);
    const std::string part = text.substr(at, dot == std::string::npos ? std::string::npos : dot - at);
    int value = 0;
    if (part.empty() || part.size() > 3 || !readInt(part.c_str(), 0, 255, value)) return false;
    ++count;
    if (dot == std::string::npos) break;
    at = dot + 1;
  }
  // "127.0.2" has three parts, so it passes as a --block but not as an --address.
  return count == parts;
}

// Lets a caller set the message and return false in one statement.
bool fail(std::string& error, const std::string& why) {
  error = why;
  return false;
}

// The value after "--name=", or null when `arg` is not that option.
const char* valueOf(const char* arg, const char* name) {
  const size_t length = std::strlen(name);
  // Reading arg[length] is within bounds, because a match means that arg has at least that many
  // characters. Requiring the '=' keeps an option from matching a longer name that begins the same
  // way. "--out=" yields an empty text rather than null, so the option is still recognised.
  if (std::strncmp(arg, name, length) != 0 || arg[length] != '=') return nullptr;
  return arg + length + 1;
}

}  // namespace

// Fields are changed as the arguments are read, so after a false return the object may be partly
// filled. A repeated single-valued option keeps its last value. --list, --find-server and --help
// only set flags, and the arguments after them are still checked.
bool LabOptions::parse(int argc, char** argv, std::string& error) {
  for (int i = 1; i < argc; ++i) {
    const char* arg = argv[i];
    const char* value = nullptr;
    if (std::strcmp(arg, "--json") == 0) {
      output = Output::kJson;
    } else if (std::strcmp(arg, "--csv") == 0) {
      output = Output::kCsv;
    } else if (std::strcmp(arg, "--list") == 0) {
      list = true;
    } else if (std::strcmp(arg, "--find-server") == 0) {
      findServer = true;
    } else if (std::strcmp(arg, "--help") == 0) {
      help = true;
    } else if ((value = valueOf(arg, "--repeat"))) {
      if (!readInt(value, 1, 1000, repeat)) return fail(error, "--repeat takes 1 to 1000");
    } else if ((value = valueOf(arg, "--loops"))) {
      if (!readInt(value, 0, 1000, loops)) return fail(error, "--loops takes 0 to 1000");
    } else if ((value = valueOf(arg, "--jobs"))) {
      if (!readInt(value, 1, 64, jobs)) return fail(error, "--jobs takes 1 to 64");
    } else if ((value = valueOf(arg, "--start"))) {
      StartPose start;
      // The value is read into a local first, so a rejected one never enters the list.
      if (!readStart(value, start)) return fail(error, "--start takes X,Y,DEG inside the field");
      starts.push_back(start);
    } else if ((value = valueOf(arg, "--ball"))) {
      BallPlace ball;
      if (!readBall(value, ball)) return fail(error, "--ball takes AHEAD,OUT in metres: 0 to 0.5 ahead, -0.3 to 0.3 out");
      balls.push_back(ball);
    } else if ((value = valueOf(arg, "--tip"))) {
      TipPose tip;
      if (!readTip(value, tip)) return fail(error, "--tip takes HIP,ANKLE[,ROLL] in radians: -1.7 to 0.43, -1.3 to 0.8, -0.7 to 0.7");
      tips.push_back(tip);
    } else if ((value = valueOf(arg, "--phase"))) {
      if (!readInt(value, 0, 33, kickPhase)) return fail(error, "--phase takes 0 to 33 cycles");
    } else if ((value = valueOf(arg, "--retry"))) {
      if (!readInt(value, 1, 300, retrySeconds)) return fail(error, "--retry takes 1 to 300 seconds");
    } else if ((value = valueOf(arg, "--motions"))) {
      motionsDir = value;
    } else if ((value = valueOf(arg, "--out"))) {
      outDir = value;
    } else if ((value = valueOf(arg, "--block"))) {
      if (!isDotted(value, 3)) return fail(error, "--block takes three dotted numbers, e.g. 127.0.2");
      // The prefix is stored with its final dot, "127.0.2." for "127.0.2", ready for the last
      // number to be appended.
      addressPrefix = std::string(value) + ".";
    } else if ((value = valueOf(arg, "--address"))) {
      if (!isDotted(value, 4)) return fail(error, "--address takes an IPv4 address");
      address = value;
    } else if (arg[0] == '-') {
      // Reached by misspelt options and also by a known one lacking its value, such as "--repeat"
      // without "=". This test must stand before the trial lookup, or such arguments would be
      // reported as unknown trials.
      return fail(error, std::string("unknown option ") + arg);
    } else if (TrialPlan::find(arg) == nullptr) {
      return fail(error, std::string("unknown trial ") + arg + " (--list names them)");
    } else {
      trials.push_back(arg);
    }
  }
  // Covers both a missing --motions and an empty "--motions=". VELMARK_MOTIONS_DIR has to be
  // defined when this is compiled.
  if (motionsDir.empty()) motionsDir = VELMARK_MOTIONS_DIR;
  if (outDir.empty()) return fail(error, "--out needs a folder");
  // Done after the loop so that it overrides --jobs whichever came first: two servers at once
  // cannot share the one address.
  if (!address.empty()) jobs = 1;
  return true;
}

StartPose LabOptions::startOf(int run) const {
  if (starts.empty()) return StartPose{VecPosition(-3, 0), 0};
  // Runs count from 1, so with two starts runs 1, 2 and 3 take entries 0, 1 and 0. The lists of
  // starts, balls and tips cycle independently: two starts and three balls meet in all six pairs
  // over six runs, but two starts and two balls only ever form two pairs.
  return starts[static_cast<size_t>(run - 1) % starts.size()];
}

std::optional<BallPlace> LabOptions::ballOf(int run) const {
  // An empty optional says that no place was given; 0,0 could not say so, as it is a valid ball
  // place.
  if (balls.empty()) return std::nullopt;
  return balls[static_cast<size_t>(run - 1) % balls.size()];
}

std::optional<TipPose> LabOptions::tipOf(int run) const {
  // As with the ball, no value is distinct from a tip of 0,0, which is a pose a user may ask for.
  if (tips.empty()) return std::nullopt;
  return tips[static_cast<size_t>(run - 1) % tips.size()];
}
