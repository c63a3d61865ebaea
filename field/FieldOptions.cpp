/*
 * Turns the command line into a FieldOptions by looking each option up in one table.
 * readFieldOptions splits an argument into name and value, findOption finds its entry, check tests
 * the value against the entry's kind and range, and the entry's own function stores it. Arguments
 * are taken in order, so a later option overrides an earlier one that sets the same field. The
 * first bad one ends the reading with a message, while the fields already set keep their new
 * values.
 */
#include "field/FieldOptions.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "field/CommandReader.h"

// A const at namespace scope is normally private to its file; the extern declaration in the header
// makes this one shared. The text is written by hand, so a new default or option has to be entered
// here as well as in FieldOptions or kOptions.
const char* const kFieldUsage =
    "usage: velmark-field [options]\n"
    "\n"
    "A practice server that speaks the SimSpark soccer server's protocol. Without --physics\n"
    "its robots stand where they are put; with it they and the ball are rigid bodies.\n"
    "\n"
    "options:\n"
    "  --host=IP           address to listen on (default 127.0.0.1)\n"
    "  --block=A.B.C       listen on a free address A.B.C.1 to A.B.C.254 instead, held while it runs\n"
    "  --port=N            port to listen on (default 3100)\n"
    "  --monitor-port=N    also take monitors on this port, as the real server's 3200 does\n"
    "  --cycles=N          stop after N cycles of 0.02 s (default: run until Ctrl-C)\n"
    "  --seconds=S         stop after S seconds of simulated time\n"
    "  --realtime          one cycle every 20 ms of wall time (the default)\n"
    "  --sync              lock-step: the next cycle starts when every player has sent (syn)\n"
    "  --players=N         lock-step: wait for N robots before the first cycle (default 1)\n"
    "  --drop-after=S      lock-step: drop a player that sends no (syn) for S seconds (default 60)\n"
    "  --kickoff-wait=S    seconds after the last init before the kick-off (default 3)\n"
    "  --script=FILE       events to play: knock over, stand up, move, ball, play mode, send\n"
    "  --truth=FILE        write the ground truth of every cycle as CSV\n"
    "  --svg=FILE          write a picture of the field at the end\n"
    "  --replay=FILE       record the game for the viewer, and its page beside (FILE.html)\n"
    "  --record=FILE       write every perception message sent to one robot, one a line\n"
    "  --record-unum=N     the left team's robot whose messages --record writes (default 1)\n"
    "  --physics           robots and ball as rigid bodies in ODE, as on the real server\n"
    "  --no-physics        robots stand where they are put (the default)\n"
    "  --noise=on|off      vision noise (default on)\n"
    "  --seed=N            seed of the noise (default: a fresh one each run)\n"
    "  --hear=labelled|unlabelled  hear messages with or without the team name (default labelled)\n"
    "  --team=N            start N players (uniform numbers 1 to N) against this server\n"
    "  --player=PATH       the player program for --team (default: velmark beside this program)\n"
    "  --motions=DIR       the motion files for --team (default motions)\n"
    "  --logs=DIR          the players' folders and log files for --team (default logs)\n"
    "  --help              prints this message\n";

namespace {

enum Kind { kText, kInt, kSeconds, kChoice, kFlag };

// One row of the table. set is a plain function pointer, so the lambdas below cannot capture
// anything; each is given both the text and the number that check has read, and uses the one that
// suits its kind.
struct OptionSpec {
  const char* name;
  Kind kind;
  // Both limits are themselves allowed values; the other kinds leave them at 0.
  double min, max;      // kInt, kSeconds
  const char* choices;  // kChoice: the two values, the first one true
  void (*set)(FieldOptions& o, const std::string& text, double number);
};

// --cycles and --seconds write the same field, so the last one given counts. Seconds are rounded,
// not cut off, since 0.02 has no exact binary form: 1.5 s gives 75 cycles. Their lowest values, 1
// cycle and 0.02 s, keep out 0, which would mean no end. A seed of 0 is allowed and asks for a
// fresh one.
const OptionSpec kOptions[] = {
    {"host", kText, 0, 0, "", [](FieldOptions& o, const std::string& t, double) { o.host = t; }},
    {"block", kText, 0, 0, "", [](FieldOptions& o, const std::string& t, double) { o.block = t; }},
    {"port", kInt, 1, 65535, "", [](FieldOptions& o, const std::string&, double n) { o.port = int(n); }},
    {"monitor-port", kInt, 1, 65535, "",
     [](FieldOptions& o, const std::string&, double n) { o.monitorPort = int(n); }},
    {"cycles", kInt, 1, 1e9, "", [](FieldOptions& o, const std::string&, double n) { o.cycles = long(n); }},
    {"seconds", kSeconds, 0.02, 1e7, "",
     [](FieldOptions& o, const std::string&, double n) { o.cycles = std::lround(n / 0.02); }},
    {"realtime", kFlag, 0, 0, "", [](FieldOptions& o, const std::string&, double) { o.lockStep = false; }},
    {"sync", kFlag, 0, 0, "", [](FieldOptions& o, const std::string&, double) { o.lockStep = true; }},
    {"players", kInt, 1, 12, "", [](FieldOptions& o, const std::string&, double n) { o.players = int(n); }},
    {"drop-after", kSeconds, 0.01, 1e6, "",
     [](FieldOptions& o, const std::string&, double n) { o.dropAfter = n; }},
    {"kickoff-wait", kSeconds, 0, 1e6, "",
     [](FieldOptions& o, const std::string&, double n) { o.kickOffWait = n; }},
    {"script", kText, 0, 0, "", [](FieldOptions& o, const std::string& t, double) { o.script = t; }},
    {"truth", kText, 0, 0, "", [](FieldOptions& o, const std::string& t, double) { o.truth = t; }},
    {"svg", kText, 0, 0, "", [](FieldOptions& o, const std::string& t, double) { o.svg = t; }},
    {"replay", kText, 0, 0, "", [](FieldOptions& o, const std::string& t, double) { o.replay = t; }},
    {"record", kText, 0, 0, "", [](FieldOptions& o, const std::string& t, double) { o.record = t; }},
    {"record-unum", kInt, 1, 11, "",
     [](FieldOptions& o, const std::string&, double n) { o.recordUnum = int(n); }},
    {"physics", kFlag, 0, 0, "", [](FieldOptions& o, const std::string&, double) { o.physics = true; }},
    {"no-physics", kFlag, 0, 0, "", [](FieldOptions& o, const std::string&, double) { o.physics = false; }},
    {"noise", kChoice, 0, 0, "on|off", [](FieldOptions& o, const std::string&, double n) { o.noise = n != 0; }},
    {"seed", kInt, 0, 4294967295.0, "",
     [](FieldOptions& o, const std::string&, double n) { o.seed = unsigned(n); }},
    {"hear", kChoice, 0, 0, "labelled|unlabelled",
     [](FieldOptions& o, const std::string&, double n) { o.labelledHear = n != 0; }},
    {"team", kInt, 1, 12, "", [](FieldOptions& o, const std::string&, double n) { o.team = int(n); }},
    {"player", kText, 0, 0, "", [](FieldOptions& o, const std::string& t, double) { o.player = t; }},
    {"motions", kText, 0, 0, "", [](FieldOptions& o, const std::string& t, double) { o.motions = t; }},
    {"logs", kText, 0, 0, "", [](FieldOptions& o, const std::string& t, double) { o.logs = t; }},
    {"help", kFlag, 0, 0, "", [](FieldOptions& o, const std::string&, double) { o.help = true; }},
};

// Just the full name matches, without its dashes. The pointer leads into the static table, so it
// stays good for the whole run.
const OptionSpec* findOption(const std::string& name) {
  for (const OptionSpec& spec : kOptions) {
    if (name == spec.name) return &spec;
  }
  return nullptr;
}

// Checks `value` for `spec` and reads it into `number` (for a choice: 1 for the
// first value, 0 for the second); an empty result means it is good.
std::string check(const OptionSpec& spec, const std::string& value, double& number) {
  std::string option = std::string("--") + spec.name;
  switch (spec.kind) {
    case kInt:
    case kSeconds:
      // The range is compared only once readNumber has succeeded, so number holds a value by then.
      // 3.5 can pass for seconds but not for a whole number, as floor gives 3.
      if (!readNumber(value, number) || number < spec.min || number > spec.max ||
          (spec.kind == kInt && number != std::floor(number))) {
        char range[96];
        // %g keeps six significant digits: the port range reads 1 to 65535, but the upper limit of
        // --cycles shows as 1e+09.
        std::snprintf(range, sizeof(range), "%g to %g", spec.min, spec.max);
        return option + " takes a number from " + range + ", not '" + value + "'";
      }
      return "";
    case kChoice: {
      std::string choices = spec.choices;
      size_t bar = choices.find('|');
      // With on|off the bar is at 2, so on gives 1 and off gives 0. A 0 can also mean that nothing
      // matched, hence the second comparison.
      number = value == choices.substr(0, bar) ? 1 : 0;
      if (number == 0 && value != choices.substr(bar + 1)) {
        return option + " takes " + choices.substr(0, bar) + " or " + choices.substr(bar + 1) +
               ", not '" + value + "'";
      }
      return "";
    }
    case kText:
      return value.empty() ? option + " needs a value" : "";
    case kFlag:
      break;
  }
  return "";
}

}  // namespace

bool readFieldOptions(int argc, const char* const* argv, FieldOptions& options,
                      std::string& error) {
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    // A lone dash is refused here; two dashes alone pass, and fail below as an option with an
    // empty name.
    if (arg.compare(0, 2, "--") != 0) {
      error = "unexpected argument '" + arg + "'";
      return false;
    }
    size_t eq = arg.find('=');
    // For --port=3200 the equals sign is at 6, so the name is the 4 characters from 2 and the
    // value starts at 7. The first equals sign does the splitting, so a value may contain more of
    // them.
    std::string name = arg.substr(2, eq == std::string::npos ? std::string::npos : eq - 2);
    const OptionSpec* spec = findOption(name);
    if (spec == nullptr) {
      error = "unknown option '--" + name + "'";
      return false;
    }
    std::string value;
    if (spec->kind == kFlag) {
      if (eq != std::string::npos) {
        error = "--" + name + " takes no value";
        return false;
      }
    } else if (eq != std::string::npos) {
      value = arg.substr(eq + 1);
    } else if (i + 1 < argc) {
      // The next argument is used up whatever it looks like, even with two dashes in front: --host
      // --sync makes --sync the host.
      value = argv[++i];
    } else {
      error = "--" + name + " needs a value";
      return false;
    }
    double number = 0;
    error = check(*spec, value, number);
    if (!error.empty()) return false;
    // Reached only with a checked value, so set needs no tests of its own. --help merely sets its
    // flag, and the arguments after it are still read.
    spec->set(options, value, number);
  }
  return true;
}
