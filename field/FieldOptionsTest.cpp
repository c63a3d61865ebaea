/*
 * Feeds command lines to readFieldOptions and checks either the filled FieldOptions or the exact
 * error text. A helper puts a program name in front of the arguments, so the cases list only the
 * options. One test covers accepted input and the defaults, the other a table of rejected input.
 */
#include "field/FieldOptions.h"

#include <gtest/gtest.h>

namespace {

bool read(std::vector<const char*> args, FieldOptions& o, std::string& error) {
  args.insert(args.begin(), "velmark-field");
  return readFieldOptions(static_cast<int>(args.size()), args.data(), o, error);
}

TEST(FieldOptions, ReadsBothForms) {
  FieldOptions o;
  std::string error;
  // Values come both after "=" and as the next argument, with bare switches in between, so a value
  // read wrongly would shift the options after it.
  ASSERT_TRUE(read({"--host=127.0.0.150", "--port", "3101", "--sync", "--seconds=2.5", "--team",
                    "6", "--noise=off", "--hear", "unlabelled", "--truth=t.csv", "--record=trace.txt",
                    "--record-unum", "4", "--physics", "--monitor-port", "3200"},
                   o, error))
      << error;
  EXPECT_EQ("127.0.0.150", o.host);
  EXPECT_EQ(3101, o.port);
  EXPECT_TRUE(o.lockStep);
  // --seconds is stored as cycles: 2.5 s at 0.02 s a cycle is 125.
  EXPECT_EQ(125, o.cycles);
  EXPECT_EQ(6, o.team);
  EXPECT_FALSE(o.noise);
  EXPECT_FALSE(o.labelledHear);
  EXPECT_EQ("t.csv", o.truth);
  EXPECT_EQ("trace.txt", o.record);
  EXPECT_EQ(4, o.recordUnum);
  EXPECT_TRUE(o.physics);
  EXPECT_EQ(3200, o.monitorPort);
  // Reuses the options just read, where physics is on, so that the switch has something to turn
  // off.
  ASSERT_TRUE(read({"--no-physics"}, o, error));
  EXPECT_FALSE(o.physics);

  FieldOptions defaults;
  EXPECT_EQ("127.0.0.1", defaults.host);
  EXPECT_EQ(3100, defaults.port);
  EXPECT_FALSE(defaults.lockStep);
  EXPECT_TRUE(defaults.noise);
  EXPECT_TRUE(defaults.labelledHear);
  EXPECT_FALSE(defaults.physics) << "the protocol tests need bodies that stay where they are put";
  EXPECT_EQ(0, defaults.monitorPort);
}

TEST(FieldOptions, ExplainsBadOptions) {
  struct Case {
    std::vector<const char*> args;
    const char* error;
  } cases[] = {
      {{"--port=0"}, "--port takes a number from 1 to 65535, not '0'"},
      {{"--monitor-port=0"}, "--monitor-port takes a number from 1 to 65535, not '0'"},
      {{"--physics=on"}, "--physics takes no value"},
      {{"--cycles=1.5"}, "--cycles takes a number from 1 to 1e+09, not '1.5'"},
      {{"--team=13"}, "--team takes a number from 1 to 12, not '13'"},
      {{"--record-unum=0"}, "--record-unum takes a number from 1 to 11, not '0'"},
      {{"--noise=maybe"}, "--noise takes on or off, not 'maybe'"},
      {{"--hear=loud"}, "--hear takes labelled or unlabelled, not 'loud'"},
      {{"--script"}, "--script needs a value"},
      {{"--sync=yes"}, "--sync takes no value"},
      {{"--colour=red"}, "unknown option '--colour'"},
      {{"run"}, "unexpected argument 'run'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.error);
    // Fresh options for each case, so nothing an earlier case set carries over.
    FieldOptions o;
    std::string error;
    EXPECT_FALSE(read(c.args, o, error));
    EXPECT_EQ(c.error, error);
  }
}

}  // namespace
