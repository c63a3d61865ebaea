/*
 * Runs the field server against clients on a claimed test address and checks the messages,
 * records, error output and files that come out. A test starts a server, joins clients, has them
 * send their frames and then steps the server, which finds those frames waiting. The first cycle
 * runs without a (syn). After it a client owes one for each frame it was sent, or the step waits
 * up to `dropAfter`. Each client's messages queue up on its own link, so a test with several
 * clients reads them all each cycle to stay in step.
 */
#include "field/FieldServer.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "field/Summary.h"
#include "field/TestClient.h"
#include "tests/support/TestAddress.h"
#include "viewer/ReplayReader.h"

namespace {

// The server gives out a robot only after this command, and it has to be a client's first frame.
const char* const kScene = "(scene rsg/agent/nao/nao.rsg)";

// A lock-step server on its own address, driven cycle by cycle by the test;
// the test's clients write first and the kernel keeps their frames.
class FieldServerTest : public ::testing::Test {
 protected:
  static FieldOptions testOptions() {
    FieldOptions o;
    o.lockStep = true;
    // Without noise the perceptions can be compared as exact text, down to the last digit.
    o.noise = false;
    // Long enough that a slow machine does not lose a client by accident; the tests about dropping
    // set 0.05 s instead.
    o.dropAfter = 20;
    return o;
  }

  void startServer(FieldOptions o = testOptions()) {
    // The old server goes before the claim on its address is replaced, so a test can call this
    // twice.
    server.reset();
    address = claimTestAddress();
    o.host = address.address;
    host = address.address;
    server.reset(new FieldServer(o));
    ASSERT_TRUE(server->start());
  }

  // A client that has sent the scene command and owns a robot.
  std::unique_ptr<TestClient> join(int robots) {
    // `robots` is the total expected on the field after this client, not the number to add.
    // Waiting for it fixes the order of registration: the client of join(1) has records[0], that
    // of join(2) has records[1]. The checks are EXPECT because ASSERT returns without a value and
    // cannot be used in a function that returns one.
    auto client = std::make_unique<TestClient>(host);
    EXPECT_TRUE(client->connected());
    client->send(kScene);
    EXPECT_TRUE(server->waitForRobots(robots, 20));
    return client;
  }

  // Runs one cycle and returns the message `client` gets from it.
  std::string cycle(TestClient& client) {
    // Reads one message from this client alone. What the step sent to others stays queued, and so
    // does a second frame to this one when the script sends an extra.
    EXPECT_TRUE(server->step());
    std::string message;
    EXPECT_TRUE(client.read(message));
    return message;
  }

  // Declared before `server`: members are destroyed in reverse order, so the claim outlives the
  // server.
  AddressClaim address;  // held while the server runs
  std::string host;
  std::string skipped;  // messages a test reads past
  std::unique_ptr<FieldServer> server;
};

bool contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

TEST_F(FieldServerTest, RegistersARobotAndTellsItsNumberOnce) {
  startServer();
  auto client = join(1);
  std::string first = cycle(*client);
  // Finding the text at position 0 checks that the message starts with it, not merely that it
  // occurs.
  EXPECT_EQ(0u, first.find("(time (now 0.02))(GS (sl 0) (sr 0) (t 0.00) (pm BeforeKickOff))"));
  EXPECT_TRUE(contains(first, "(See ")) << "vision in the first message";

  client->send("(he1 0)(init (unum 3)(teamname Karvenlo))");
  client->send("(syn)");
  std::string second = cycle(*client);
  // The number and team are told in the message after the init, and the third message no longer
  // has them.
  EXPECT_EQ(0u, second.find("(time (now 0.04))(GS (unum 3) (team left) (sl 0) (sr 0)")) << second;
  EXPECT_FALSE(contains(second, "(See "));
  client->send("(syn)");
  std::string third = cycle(*client);
  EXPECT_FALSE(contains(third, "(unum"));
  const PlayerRecord& record = server->records[0];
  EXPECT_TRUE(record.initialised);
  EXPECT_EQ("Karvenlo", record.team);
  EXPECT_EQ(3, record.unum);
  // The first robot of the left team spawns at the back of its half.
  EXPECT_DOUBLE_EQ(-8.2, server->robots()[0]->position.x);
  EXPECT_DOUBLE_EQ(5.2, server->robots()[0]->position.y);
}

TEST_F(FieldServerTest, RefusesTakenNumbersAndAThirdTeam) {
  startServer();
  auto a = join(1);
  auto b = join(2);
  auto c = join(3);
  auto d = join(4);
  a->send("(init (unum 2)(teamname Karvenlo))");
  b->send("(init (unum 2)(teamname Karvenlo))");
  c->send("(init (teamname Other))");
  d->send("(init (unum 1)(teamname Third))");
  // The capture starts after the joins, and the whole text is compared, so the two accepted inits
  // must print nothing.
  testing::internal::CaptureStderr();
  ASSERT_TRUE(server->step());
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(
      "velmark-field: client 2: init refused: uniform number 2 is taken\n"
      "velmark-field: client 4: init refused: two other teams are on the field already\n",
      err);
  // Clients are numbered from 1 and records from 0: client 2 of the error text is records[1].
  EXPECT_TRUE(server->records[0].initialised);
  EXPECT_FALSE(server->records[1].initialised);
  EXPECT_EQ("uniform number 2 is taken", server->records[1].initProblem);
  EXPECT_EQ(Side::Right, server->records[2].side);
  EXPECT_EQ(1, server->records[2].unum) << "no number: the lowest free one";
  EXPECT_DOUBLE_EQ(8.2, server->robots()[2]->position.x);
  EXPECT_DOUBLE_EQ(180, server->robots()[2]->heading);
}

TEST_F(FieldServerTest, BeamsOnlyBeforeKickOffAndInTeamCoordinates) {
  // The stream is a temporary, closed at the end of this statement, so the script is complete on
  // disk before the server starts.
  std::ofstream("/tmp/velmark-field-beam-test.txt") << "4 playmode PlayOn\n";
  FieldOptions o = testOptions();
  o.script = "/tmp/velmark-field-beam-test.txt";
  startServer(o);
  auto left = join(1);
  auto right = join(2);
  left->send("(init (unum 5)(teamname Karvenlo))(beam -.28 2.0 -0)(syn)");
  // The right team's coordinates are the field turned by 180 degrees: (-6.15, -0.5) becomes (6.15,
  // 0.5), and heading 30 becomes 210, which is -150.
  right->send("(init (unum 1)(teamname Other))(beam -6.15 -0.5 30)(syn)");
  cycle(*left);
  right->read(skipped);
  std::vector<const Robot*> robots = server->robots();
  EXPECT_DOUBLE_EQ(-0.28, robots[0]->position.x);
  EXPECT_DOUBLE_EQ(2.0, robots[0]->position.y);
  EXPECT_DOUBLE_EQ(0, robots[0]->heading);
  EXPECT_DOUBLE_EQ(6.15, robots[1]->position.x);
  EXPECT_DOUBLE_EQ(0.5, robots[1]->position.y);
  EXPECT_DOUBLE_EQ(-150, robots[1]->heading);
  EXPECT_TRUE(Summary::atStartPosition(server->records[0]));

  left->send("(beam 5 5 0)(syn)");  // beyond the centre line: clamped to it
  right->send("(syn)");
  cycle(*left);
  right->read(skipped);
  EXPECT_DOUBLE_EQ(0, robots[0]->position.x);
  // Two cycles have run; these two make four, the cycle in which the script sets PlayOn.
  for (int i = 0; i < 2; ++i) {
    left->send("(syn)");
    right->send("(syn)");
    cycle(*left);
    right->read(skipped);
  }
  EXPECT_EQ("PlayOn", server->game().playMode());
  left->send("(beam -3 3 0)(syn)");
  right->send("(syn)");
  cycle(*left);
  EXPECT_DOUBLE_EQ(0, robots[0]->position.x) << "no beam during play";
  // The clamped beam counts as carried out, the refused one does not.
  EXPECT_EQ(2, server->records[0].beams);
}

TEST_F(FieldServerTest, APositionMessageIsAboutThePlaceBeforeTheBeamOfItsCycle) {
  startServer();
  auto client = join(1);
  client->send("(init (unum 3)(teamname Karvenlo))(syn)");
  cycle(*client);
  const Robot* robot = server->robots()[0];
  // A copy, since the robot behind the pointer is moved by the beam below.
  VecPosition spawn = robot->position;
  char say[64];
  std::snprintf(say, sizeof say, "(say P,3,%g,%g)", spawn.x, spawn.y);
  // The beam stands before the say in the same frame, yet the report is measured from the spawn
  // place. Measured from the beam's target, the error would be about 5.13 m: 2.05 m in x and 4.7 m
  // in y from (-8.2, 5.2).
  client->send(std::string("(beam -6.15 0.50 -0)") + say + "(syn)");
  cycle(*client);
  EXPECT_DOUBLE_EQ(-6.15, robot->position.x) << "the beam is carried out";
  ASSERT_EQ(1u, server->records[0].reportErrors.size());
  EXPECT_NEAR(0, server->records[0].reportErrors[0], 1e-9);
}

TEST_F(FieldServerTest, DeliversSaysByTheRules) {
  FieldOptions o = testOptions();
  o.labelledHear = true;
  startServer(o);
  auto a = join(1);
  auto b = join(2);
  a->send("(init (unum 1)(teamname Karvenlo))(beam -6 0 0)(syn)");
  b->send("(init (unum 2)(teamname Karvenlo))(beam -6 3 0)(syn)");
  cycle(*a);
  b->read(skipped);
  a->send("(say P,1,-6.02,0.01)(say second)(syn)");
  // 21 characters, which is over the limit for a say.
  b->send("(say 123456789012345678901)(syn)");
  std::string toA = cycle(*a);
  std::string toB;
  ASSERT_TRUE(b->read(toB));
  EXPECT_TRUE(contains(toA, "(hear Karvenlo 0.00 self P,1,-6.02,0.01)(hear Karvenlo 0.00 self second)(GYR"))
      << toA;
  // The hearer stands at (-6, 3) with heading 0 and the speaker at (-6, 0), straight to its right,
  // hence -90 degrees.
  EXPECT_TRUE(contains(toB, "(hear Karvenlo 0.00 -90.00 P,1,-6.02,0.01)(GYR")) << toB;
  EXPECT_FALSE(contains(toB, "second")) << "one teammate message every two cycles";
  EXPECT_FALSE(contains(toA, "12345")) << "too long: dropped, not even echoed";
  EXPECT_FALSE(contains(toB, "12345"));
  ASSERT_EQ(1u, server->records[0].reportErrors.size());
  // The claim is off by 0.02 in x and 0.01 in y, and hypot(0.02, 0.01) is 0.0223607. The say
  // "second" is no position, so it adds no report.
  EXPECT_NEAR(0.0223607, server->records[0].reportErrors[0], 1e-6);
}

TEST_F(FieldServerTest, ClosesClientsThatBreakTheProtocol) {
  startServer();
  // Made directly and not with join(), which would fail the test when no robot appears.
  TestClient noScene(host);
  noScene.send("(init (unum 1)(teamname Karvenlo))");
  TestClient tooLong(host);
  tooLong.send(kScene);
  // The length has to be given, as the leading zero bytes would end a C string at once. The header
  // reads 0x400d, that is 16384 + 13 = 16397.
  tooLong.sendRaw(std::string("\0\0\x40\x0d", 4));  // 16397 bytes announced
  testing::internal::CaptureStderr();
  // No step is run here: the server reads the links and closes the two bad ones while it waits.
  EXPECT_FALSE(server->waitForRobots(1, 0.5));
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_TRUE(contains(err, "velmark-field: client 1: the first message is not the scene command; "
                            "closing its link\n"))
      << err;
  EXPECT_TRUE(contains(err, "velmark-field: client 2: sent a frame of 16397 bytes, more than 16380; "
                            "closing its link\n"))
      << err;
  EXPECT_TRUE(noScene.closedByServer());
  EXPECT_TRUE(tooLong.closedByServer());
  EXPECT_EQ("no scene command", server->records[0].ended);
  EXPECT_EQ("frame too long", server->records[1].ended);
}

TEST_F(FieldServerTest, TakesTwelveRobotsAtMost) {
  startServer();
  std::vector<std::unique_ptr<TestClient>> clients;
  // Each join waits for its own robot, so all twelve places are taken before the extra client
  // connects.
  for (int i = 1; i <= 12; ++i) clients.push_back(join(i));
  TestClient extra(host);
  extra.send(kScene);
  testing::internal::CaptureStderr();
  EXPECT_FALSE(server->waitForRobots(13, 0.5));
  EXPECT_EQ("velmark-field: client 13: 12 robots are on the field already; closing its link\n",
            testing::internal::GetCapturedStderr());
  EXPECT_TRUE(extra.closedByServer());
}

TEST_F(FieldServerTest, LockStepWaitsForSynAndDropsTheSilent) {
  FieldOptions o = testOptions();
  startServer(o);
  auto quiet = join(1);
  auto busy = join(2);
  cycle(*busy);
  quiet->read(skipped);
  busy->send("(syn)");
  server.reset();  // the server has not started the next cycle: nothing more came
  std::string message;
  EXPECT_FALSE(busy->read(message));

  // Now the wait is short: the second step gives the quiet client 0.05 s, drops it, and still runs
  // the cycle for the busy one.
  o.dropAfter = 0.05;
  startServer(o);
  quiet = join(1);
  busy = join(2);
  cycle(*busy);
  busy->send("(syn)");
  testing::internal::CaptureStderr();
  std::string next = cycle(*busy);
  EXPECT_EQ("velmark-field: client 1: sent no (syn) for 0.05 s; dropping it\n",
            testing::internal::GetCapturedStderr());
  EXPECT_EQ(0u, next.find("(time (now 0.04))"));
  // The dropped client's record stays at its index, while its robot leaves robots().
  EXPECT_EQ("dropped: no (syn)", server->records[0].ended);
  EXPECT_EQ(1u, server->robots().size());
}

TEST_F(FieldServerTest, JointsMoveAndScriptKnocksOver) {
  std::ofstream("/tmp/velmark-field-knock-test.txt") << "3 knock left 1 back\n5 standup left 1\n"
                                                         "5 ball 2 1\n";
  FieldOptions o = testOptions();
  o.script = "/tmp/velmark-field-knock-test.txt";
  o.truth = "/tmp/velmark-field-truth-test.csv";
  startServer(o);
  auto client = join(1);
  client->send("(init (unum 1)(teamname Karvenlo))(beam -8.6 0 -0)(he1 1)(lae1 -100)(syn)");
  std::string m = cycle(*client);
  // A speed of 1 rad/s over a cycle of 0.02 s is 0.02 rad, or 1.15 degrees.
  EXPECT_TRUE(contains(m, "(HJ (n hj1) (ax 1.15))")) << m;
  // The joint speed is limited: 100 rad/s would turn the joint by 114.59 degrees in one cycle.
  EXPECT_TRUE(contains(m, "(HJ (n laj1) (ax -7.04))")) << m;
  client->send("(syn)");
  cycle(*client);
  client->send("(syn)");
  m = cycle(*client);
  // This is the third cycle, when the script knocks the robot onto its back: gravity moves from
  // the torso's z axis to its y axis. In the fifth it stands again.
  EXPECT_TRUE(contains(m, "(ACC (n torso) (a 0.00 9.81 0.00))")) << m;
  EXPECT_FALSE(contains(m, "FRP"));
  client->send("(syn)");
  cycle(*client);
  client->send("(syn)");
  m = cycle(*client);
  EXPECT_TRUE(contains(m, "(ACC (n torso) (a 0.00 0.00 9.81))")) << m;
  // Finishes the server's files before the truth is read back.
  server->finish();
  std::ifstream truth(o.truth);
  std::string header, row;
  std::getline(truth, header);
  EXPECT_EQ(GroundTruth::kHeader, header);
  std::getline(truth, row);
  EXPECT_EQ("1,0.02,BeforeKickOff,Karvenlo,left,1,-8.600,0.000,0.0,0,0.000,0.000", row);
  // Skips the rows of cycles 2 and 3 and keeps that of cycle 4, where the robot still lies: the 1
  // before the ball's place.
  for (int i = 0; i < 3; ++i) std::getline(truth, row);
  EXPECT_EQ("4,0.08,BeforeKickOff,Karvenlo,left,1,-8.600,0.000,0.0,1,0.000,0.000", row);
  std::getline(truth, row);
  EXPECT_EQ("5,0.10,BeforeKickOff,Karvenlo,left,1,-8.600,0.000,0.0,0,2.000,1.000", row);
}

TEST_F(FieldServerTest, ScriptSendsAnExtraFrameThatLockStepWaitsFor) {
  // After the compiler has read the escapes, the script holds \x00 and a doubled backslash, which
  // the server turns into a zero byte and a single backslash.
  std::ofstream("/tmp/velmark-field-send-test.txt") << "2 send left 1 (bad\\x00frame\\\\\n"
                                                       "4 send left 1 x\n";
  FieldOptions o = testOptions();
  o.script = "/tmp/velmark-field-send-test.txt";
  o.dropAfter = 0.05;
  startServer(o);
  auto client = join(1);
  client->send("(init (unum 1)(teamname Karvenlo))");
  cycle(*client);
  client->send("(syn)");
  std::string extra = cycle(*client);
  // The length 11 is explicit because the text has a zero byte in it: four characters, the zero,
  // "frame" and the backslash.
  EXPECT_EQ(std::string("(bad\0frame\\", 11), extra) << "before the perceptions";
  std::string message;
  ASSERT_TRUE(client->read(message));
  EXPECT_EQ(0u, message.find("(time (now 0.04))")) << message;

  client->send("(syn)(syn)");  // one for each frame: the next cycle runs
  EXPECT_EQ(0u, cycle(*client).find("(time (now 0.06))"));
  client->send("(syn)");
  EXPECT_EQ("x", cycle(*client));
  ASSERT_TRUE(client->read(message));
  // Two frames went out in the last cycle, "x" and the perceptions, so a single (syn) leaves one
  // open and the next step runs into `dropAfter`.
  client->send("(syn)");  // the extra frame is not answered
  testing::internal::CaptureStderr();
  server->step();
  EXPECT_EQ("velmark-field: client 1: sent no (syn) for 0.05 s; dropping it\n",
            testing::internal::GetCapturedStderr());
  EXPECT_EQ(4, server->records[0].cycles) << "extra frames are not perception messages";
}

TEST_F(FieldServerTest, RecordsThePerceptionsOfOneRobot) {
  FieldOptions o = testOptions();
  o.record = "/tmp/velmark-field-record-test.txt";
  o.recordUnum = 2;
  startServer(o);
  auto a = join(1);
  auto b = join(2);
  a->send("(init (unum 1)(teamname Karvenlo))(syn)");
  b->send("(init (unum 2)(teamname Karvenlo))(syn)");
  std::string expected;
  for (int i = 0; i < 3; ++i) {
    cycle(*a);
    std::string toB;
    ASSERT_TRUE(b->read(toB));
    // The trace must equal these messages exactly, so a line from player 1 would fail the test
    // too.
    expected += toB + "\n";
    a->send("(syn)");
    b->send("(say hello)(syn)");
  }
  server->finish();
  std::ifstream in(o.record);
  std::stringstream trace;
  trace << in.rdbuf();
  EXPECT_EQ(expected, trace.str()) << "player 2's messages, its own hear included, one a line";
  EXPECT_TRUE(contains(trace.str(), "(hear Karvenlo 0.00 self hello)"));
}

TEST_F(FieldServerTest, RecordsTheGameForTheViewer) {
  FieldOptions o = testOptions();
  o.script = ::testing::TempDir() + "/velmark-field-replay-test.txt";
  std::ofstream(o.script) << "2 playmode PlayOn\n";
  o.replay = ::testing::TempDir() + "/velmark-field-replay-test.replay";
  startServer(o);
  auto left = join(1);
  auto right = join(2);
  left->send("(init (unum 5)(teamname Karvenlo))(beam -.28 2.0 -0)(syn)");
  right->send("(init (unum 1)(teamname Other))(syn)");
  // The replay keeps one cycle in kMonitorCycles, so the game runs on well past the PlayOn of
  // cycle 2 to have at least two frames, the last of them in play.
  for (int i = 0; i < 8; ++i) {
    cycle(*left);
    right->read(host);
    left->send("(syn)");
    right->send("(syn)");
  }
  server->finish();
  std::ostringstream report;
  server->report(report);
  // The page takes the replay's path with .html in place of .replay.
  EXPECT_TRUE(contains(report.str(), "page: " + ::testing::TempDir() + "/velmark-field-replay-test.html"));

  std::ifstream in(o.replay);
  std::stringstream text;
  text << in.rdbuf();
  Replay replay;
  std::string error;
  ASSERT_TRUE(ReplayReader::read(text.str(), replay, error)) << error;
  ASSERT_GE(replay.frames.size(), 2u) << text.str();
  const ReplayFrame& last = replay.frames.back();
  EXPECT_EQ(last.playMode, "PlayOn");
  EXPECT_EQ(last.teamLeft, "Karvenlo");
  EXPECT_EQ(last.teamRight, "Other");
  ASSERT_EQ(last.robots.size(), 2u);
  EXPECT_TRUE(last.robots[0].leftTeam);
  EXPECT_EQ(last.robots[0].unum, 5);
  EXPECT_DOUBLE_EQ(last.robots[0].x, -0.28);
  EXPECT_DOUBLE_EQ(last.robots[0].y, 2.0);
  EXPECT_FALSE(last.robots[1].leftTeam);
  // One row for each initialised player.
  EXPECT_EQ(replay.summary.rows.size(), 2u);
}

}  // namespace
