/*
 * Feeds server text to the perceptor parsers and checks what reaches the agent and the world
 * model. Most tests call one parser directly and compare both the returned number of problems and
 * the stored values, including values that must not change. The tests at the end pass whole
 * messages to updateFromServerMsg, which clears the seen flags, splits the message and routes its
 * items to those same parsers. Calls within a test build on the state left by earlier ones, so
 * their order matters.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "behaviour/Agent.h"
#include "parser/SLangParser.h"
#include "tests/support/FreshPlayerTest.h"
#include "world/WorldModel.h"

namespace {

// EXPECT_DOUBLE_EQ allows a few units in the last place and takes -0 as equal to 0, so an expected
// 0 also matches a sent -0.00.
void expectVector(double x, double y, double z, const VecPosition& v) {
  EXPECT_DOUBLE_EQ(x, v.x);
  EXPECT_DOUBLE_EQ(y, v.y);
  EXPECT_DOUBLE_EQ(z, v.z);
}

class PerceptorTest : public FreshPlayerTest {
 protected:
  // The result of findJoint is used without a null check, so pass only names the joint table
  // holds.
  double angleOf(const char* perceptor) { return agent->findJoint(perceptor)->angle; }
};

// A cycle is counted only when the time is later than the stored one, so the repeated 10.00 leaves
// the count at 1.
TEST_F(PerceptorTest, TimeCountsOnlyForwardSteps) {
  EXPECT_EQ(0, SLangParser::parseTimeInfo("(time (now 10.00))"));
  EXPECT_EQ(0, SLangParser::parseTimeInfo("(time (now 10.00))"));
  EXPECT_EQ(1, world->cycle);
  EXPECT_EQ(10.0, world->serverTime);

  // An earlier time adds no cycle but is still stored. If 10 were kept instead, 4.02 would not
  // count as a step forward.
  SLangParser::parseTimeInfo("(time (now 4.00))");
  EXPECT_EQ(1, world->cycle);
  EXPECT_EQ(4.0, world->serverTime);
  SLangParser::parseTimeInfo("(time (now 4.02))");
  EXPECT_EQ(2, world->cycle);
}

// A missing step is stored as -1000 rather than left at the 0.02 of the expression before, so a
// stale step cannot pass for a current one.
TEST_F(PerceptorTest, TimeTakesStepOnlyFromSameExpression) {
  EXPECT_EQ(0, SLangParser::parseTimeInfo("(time (now 10.02) (step 0.02))"));
  EXPECT_DOUBLE_EQ(0.02, world->timeStep);
  SLangParser::parseTimeInfo("(time (now 10.04))");
  EXPECT_EQ(-1000, world->timeStep);
  // (step) splits into one sub-item instead of two, which counts as a problem, but the time beside
  // it is still taken and makes the third cycle.
  EXPECT_EQ(1, SLangParser::parseTimeInfo("(time (now 10.06) (step))"));
  EXPECT_EQ(-1000, world->timeStep);
  EXPECT_EQ(3, world->cycle);
}

TEST_F(PerceptorTest, TimeSkipsBadItemsButNotABadNow) {
  // The unknown item costs one problem and reading goes on to the time after it.
  EXPECT_EQ(1, SLangParser::parseTimeInfo("(time (foo 1) (now 3))"));
  EXPECT_EQ(3.0, world->serverTime);
  EXPECT_EQ(1, world->cycle);

  struct Case {
    const char* expression;
    int problems;
  };
  // A malformed now ends the reading at once: in the last row (foo 1) is the first problem, (now)
  // the second, and (now 8) is not reached. An expression without any now returns before storing,
  // so a lone step of 0.02 is not kept either.
  const Case unchanged[] = {
      {"(time (now))", 1},
      {"(time (now 8 9))", 1},
      {"(time (now 8)", 1},
      {"(time)", 0},
      {"(time (step 0.02))", 0},
      {"(time (foo 1) (now) (now 8))", 2},
  };
  for (const Case& c : unchanged) {
    SCOPED_TRACE(c.expression);
    EXPECT_EQ(c.problems, SLangParser::parseTimeInfo(c.expression));
    EXPECT_EQ(3.0, world->serverTime);
    EXPECT_EQ(1, world->cycle);
    EXPECT_EQ(-1000, world->timeStep);
  }
}

// The limit of 1e7 applies to the magnitude, so large negative times are refused as well. Each
// refusal must leave both the time and the cycle as they were.
TEST_F(PerceptorTest, TimeThatIsNotPlausibleIsNotTaken) {
  SLangParser::parseTimeInfo("(time (now 3))");
  for (const char* expression :
       {"(time (now 1e+400))", "(time (now 0e+400))", "(time (now 1e+300))",
       "(time (now -1e+300))", "(time (now 10000001))"}) {  // infinite, not a number, huge
    SCOPED_TRACE(expression);
    EXPECT_EQ(1, SLangParser::parseTimeInfo(expression));
    EXPECT_EQ(3.0, world->serverTime);
    EXPECT_EQ(1, world->cycle);
  }
  // This shows that no huge time slipped in: 3.02 is later than the kept 3, so the count goes from
  // 1 to 2.
  SLangParser::parseTimeInfo("(time (now 3.02))");
  EXPECT_EQ(2, world->cycle) << "the next true time is a new cycle";
  // Exactly 10000000 is still taken, while 10000001 above was refused.
  SLangParser::parseTimeInfo("(time (now 10000000))");
  EXPECT_EQ(3, world->cycle) << "the latest plausible time";
}

TEST_F(PerceptorTest, GameStateTakesServerUniformNumberAndSide) {
  agent->unum = 2;
  EXPECT_EQ(0, SLangParser::parseGameState("(GS (unum 4) (team right))"));
  EXPECT_EQ(4, agent->unum);
  EXPECT_EQ("right", world->teamSide);
}

// Numbers from 1 to 6 are accepted. 4294967303 is 2^32 + 7, so even cut to 32 bits it would be 7
// and out of range. A refused number is not counted as a problem, so the test looks at the kept 2
// instead of the result.
TEST_F(PerceptorTest, GameStateRefusesUniformNumberOutsideTeam) {
  agent->unum = 2;
  for (const char* expression : {"(GS (unum 7))", "(GS (unum 0))", "(GS (unum -3))",
                                 "(GS (unum nan5))", "(GS (unum 4294967303))"}) {
    SCOPED_TRACE(expression);
    SLangParser::parseGameState(expression);
    EXPECT_EQ(2, agent->unum);
  }
}

// The step is the new time minus the stored one, 5.00 - 4.98. Neither 4.98 nor 0.02 is exact in
// binary, hence the tolerance.
TEST_F(PerceptorTest, GameStateTimeStepIsDifferenceOfLastTwo) {
  SLangParser::parseGameState("(GS (t 4.98))");
  SLangParser::parseGameState("(GS (t 5.00) (pm PlayOn))");
  EXPECT_EQ(5.0, world->gameTime);
  EXPECT_NEAR(0.02, world->gameTimeStep, 1e-9);
  EXPECT_EQ("PlayOn", world->playMode);
}

TEST_F(PerceptorTest, GameStateCountsUnknownAndMalformedItems) {
  // The four problems are the unknown keys sl and sr, (k) with one sub-item, and ti with three.
  // The pm item between them is still taken.
  EXPECT_EQ(4, SLangParser::parseGameState(
                   "(GS (sl 0) (sr 1) (pm KickOff_Left) (k) (ti ((1 penalty_none 0)) ()))"));
  EXPECT_EQ("KickOff_Left", world->playMode);
  // The outer parenthesis is not closed, so the split fails as a whole and the well-formed pm
  // inside it is not used.
  EXPECT_EQ(1, SLangParser::parseGameState("(GS (pm PlayOn)"));
  EXPECT_EQ("KickOff_Left", world->playMode);
}

// The first expression has the plain form that is read without splitting; the extra items send the
// other two to the general reader. There (rt 3) is accepted and dropped, while (rt) and (x 1) are
// one problem each and do not stop the angle from being stored.
TEST_F(PerceptorTest, HingeJointStoresDegreesInJointTable) {
  EXPECT_EQ(0, SLangParser::parseHingeJointInfo("(HJ (n llj3) (ax -12.5))"));
  EXPECT_EQ(-12.5, angleOf("llj3"));
  EXPECT_EQ(0, SLangParser::parseHingeJointInfo("(HJ (n laj1) (ax 5) (rt 3))"));
  EXPECT_EQ(5, angleOf("laj1"));
  EXPECT_EQ(2, SLangParser::parseHingeJointInfo("(HJ (n laj1) (ax 6) (rt) (x 1))"));
  EXPECT_EQ(6, angleOf("laj1"));
}

TEST_F(PerceptorTest, HingeJointWithoutAngleReadsZero) {
  // Starts from 30 so that the 0 below must have been written by the parser.
  agent->findJoint("hj1")->angle = 30;
  EXPECT_EQ(1, SLangParser::parseHingeJointInfo("(HJ (n hj1))"));
  EXPECT_EQ(0, angleOf("hj1"));
}

TEST_F(PerceptorTest, HingeJointChangesNothingWithoutUsableName) {
  // All joints start at 30, so a write to any of them shows, not only one to the joint named in
  // the expression.
  for (HingJoint& joint : agent->joints) joint.angle = 30;
  struct Case {
    const char* expression;
    int problems;
  };
  // Each row ends in one problem, by different ways: a name the table does not hold, no name at
  // all, an item with the wrong number of sub-items, or an expression that does not split.
  const Case cases[] = {
      {"(HJ (n nosuchjoint) (ax 5))", 1},
      {"(HJ (n he1) (ax 5))", 1},
      {"(HJ (ax 5))", 1},
      {"(HJ (ax 5) (n))", 1},
      {"(HJ (n hj1) (ax))", 1},
      {"(HJ (n hj1 hj2) (ax 5))", 1},
      {"(HJ (n hj1) (ax 5)", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expression);
    EXPECT_EQ(c.problems, SLangParser::parseHingeJointInfo(c.expression));
    for (const HingJoint& joint : agent->joints) EXPECT_EQ(30, joint.angle) << joint.perceptorName;
  }
}

TEST_F(PerceptorTest, GyroStoresNameAndRate) {
  EXPECT_EQ(0, SLangParser::parseGyroInfo("(GYR (n torso) (rt 0.01 -0.02 0.10))"));
  EXPECT_EQ("torso", agent->gyroName);
  expectVector(0.01, -0.02, 0.10, agent->gyro);

  // Two numbers make three sub-items where four are needed. The parser returns before it stores,
  // so the earlier rate survives.
  EXPECT_EQ(1, SLangParser::parseGyroInfo("(GYR (n torso) (rt 1 2))"));
  expectVector(0.01, -0.02, 0.10, agent->gyro);

  // A missing rate is not a problem: it reads as zero and replaces the old one. The same holds for
  // the name in (GYR) below.
  EXPECT_EQ(0, SLangParser::parseGyroInfo("(GYR (n torso))"));
  expectVector(0, 0, 0, agent->gyro);

  agent->gyro = VecPosition(1, 1, 1, CARTESIAN);
  EXPECT_EQ(0, SLangParser::parseGyroInfo("(GYR)"));
  EXPECT_EQ("", agent->gyroName);
  expectVector(0, 0, 0, agent->gyro);
}

// The same double, or both not a number.
void expectSame(const VecPosition& expected, const VecPosition& actual) {
  // Compares exactly, unlike expectVector, because both readers must arrive at the same double.
  // NaN never equals itself, so it needs its own test.
  for (auto part : {&VecPosition::x, &VecPosition::y, &VecPosition::z}) {
    const double e = expected.*part;
    const double a = actual.*part;
    EXPECT_TRUE((std::isnan(e) && std::isnan(a)) || e == a) << e << " and " << a;
  }
}

// The server's own form is read without splitting; with one more blank after
// the perceptor's name the same text takes the general reader. Both must give
// the same results.
TEST_F(PerceptorTest, GyroAccelerometerAndFootForceReadTheServersFormAsTheGeneralReaderDoes) {
  // Besides plain values these hold a signed zero, an exponent, a leading point, words that are no
  // proper numbers and more digits than a double can keep.
  const char* const numbers[] = {"0.01 -0.02 0.10", "-0.00 0 1e+2", "NaN 1.5e-3 .5", "x1 2.5.5 -7",
                                 "0.1000000000000000055511151231257827 9.81 -126.89"};
  // The values index the texts below, so both must keep the same order.
  enum Kind { kGyro, kAccelerometer, kFoot };
  for (const char* triple : numbers) {
    const std::string rate = triple;
    // The force repeats the triple with 1 in first place: for the first triple the center is 0.01
    // -0.02 0.10 and the force 1 -0.02 0.10, so that swapping the two would show.
    const std::string texts[] = {
        "(GYR (n torso) (rt " + rate + "))",
        "(ACC (n torso) (a " + rate + "))",
        "(FRP (n rf) (c " + rate + ") (f 1" + rate.substr(rate.find(' ')) + "))",
    };
    for (int kind = kGyro; kind <= kFoot; ++kind) {
      const std::string& plain = texts[kind];
      SCOPED_TRACE(plain);
      // Cuts after "(GYR", "(ACC" or "(FRP" and puts a second blank there, so the fixed head of
      // the plain form no longer matches.
      const std::string general = plain.substr(0, 4) + " " + plain.substr(4);
      auto read = [&](const std::string& text, VecPosition& a, VecPosition& b, std::string& name) {
        // Every target is set to 7 before each read; a reader that stored nothing would otherwise
        // pass on the values of the one before.
        agent->gyro = agent->accelerometer = agent->rightFootCenter = agent->rightFootForce =
            VecPosition(7, 7, 7, CARTESIAN);
        agent->gyroName = "";
        int problems = 0;
        if (kind == kGyro) problems = SLangParser::parseGyroInfo(text);
        if (kind == kAccelerometer) problems = SLangParser::parseACCInfo(text);
        if (kind == kFoot) problems = SLangParser::parseFRPInfo(text);
        a = kind == kGyro ? agent->gyro : kind == kAccelerometer ? agent->accelerometer : agent->rightFootCenter;
        b = agent->rightFootForce;
        name = agent->gyroName;
        return problems;
      };
      VecPosition plainA, plainB, generalA, generalB;
      std::string plainName, generalName;
      // The two reads may run in either order, since each resets the targets first and hands its
      // results out through its own arguments.
      EXPECT_EQ(read(general, generalA, generalB, generalName), read(plain, plainA, plainB, plainName));
      expectSame(generalA, plainA);
      expectSame(generalB, plainB);
      EXPECT_EQ(generalName, plainName);
    }
  }
}

// The parser returns 1 even when all goes well, so only the vector tells the rows apart. The key
// of the list is not looked at by the general reader, which is why (b 1 2 3e1) works, and values
// that are missing read as 0.
TEST_F(PerceptorTest, AccelerometerReadsThirdListByPosition) {
  struct Case {
    const char* expression;
    double x, y, z;
  };
  const Case cases[] = {
      {"(ACC (n torso) (a 0.00 0.00 9.81))", 0, 0, 9.81},
      {"(ACC (n torso) (a -0.01 -0.00 126.89))", -0.01, 0, 126.89},
      {"(ACC (n torso) (b 1 2 3e1))", 1, 2, 30},
      {"(ACC (n torso) (a 1 2))", 1, 2, 0},
      {"(ACC)", 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expression);
    EXPECT_EQ(1, SLangParser::parseACCInfo(c.expression));
    expectVector(c.x, c.y, c.z, agent->accelerometer);
  }
}

TEST_F(PerceptorTest, FootForceStoresByFootName) {
  EXPECT_EQ(0, SLangParser::parseFRPInfo("(FRP (n lf) (f 0 0 10))"));
  expectVector(0, 0, 10, agent->leftFootForce);
  // No center was sent, so the unknown position is stored, not the zeros of a fresh agent.
  expectVector(-1000, -1000, -1000, agent->leftFootCenter);

  EXPECT_EQ(0, SLangParser::parseFRPInfo("(FRP (n rf) (c 0.01 0.02 -0.03) (f 0.10 0.20 22.90))"));
  expectVector(0.01, 0.02, -0.03, agent->rightFootCenter);
  expectVector(0.10, 0.20, 22.90, agent->rightFootForce);
  // Reading the right foot must leave the left one alone.
  expectVector(0, 0, 10, agent->leftFootForce);
}

TEST_F(PerceptorTest, FootForceChangesNothingForOtherNamesOrBadVectors) {
  struct Case {
    const char* expression;
    int problems;
  };
  // An unknown or missing foot name is not counted as a problem. In the fourth row (x 1) is one
  // problem and the force with four numbers the second. Storing comes after all items are read, so
  // a bad vector leaves no half-written foot.
  const Case cases[] = {
      {"(FRP (n xf) (c 1 2 3) (f 1 2 3))", 0},
      {"(FRP (c 1 2 3) (f 1 2 3))", 0},
      {"(FRP (n lf) (c 1 2) (f 1 2 3))", 1},
      {"(FRP (n lf) (x 1) (f 1 2 3 4))", 2},
      {"(FRP (n lf) (f 1 2 3)", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expression);
    EXPECT_EQ(c.problems, SLangParser::parseFRPInfo(c.expression));
    for (const VecPosition* v : {&agent->leftFootCenter, &agent->leftFootForce,
                                 &agent->rightFootCenter, &agent->rightFootForce}) {
      expectVector(0, 0, 0, *v);
    }
  }
}

class ServerMessageTest : public PerceptorTest {
 protected:
  // Lines of a file, each wrapped in one pair of parentheses as the link delivers them.
  static std::vector<std::string> wrappedLines(const char* path) {
    // A file that cannot be opened gives an empty list, which the caller's check of the number of
    // messages catches.
    std::ifstream in(path);
    std::vector<std::string> messages;
    for (std::string line; std::getline(in, line);) messages.push_back("(" + line + ")");
    return messages;
  }

  void markAllSeen() {
    visionInfo& v = world->vision;
    for (PolarInfo* p : {&v.ball, &v.G1L, &v.G2L, &v.G1R, &v.G2R, &v.F1L, &v.F2L, &v.F1R, &v.F2R}) {
      p->seen = true;
    }
    for (PlayerSighting& player : world->players) player.info.seen = true;
    // The mates' reports are marked too, so that expectSeenCleared can tell that they are left
    // alone.
    for (PolarInfo& report : world->ballByMate) report.seen = true;
  }

  void expectSeenCleared() {
    visionInfo& v = world->vision;
    for (PolarInfo* p : {&v.ball, &v.G1L, &v.G2L, &v.G1R, &v.G2R, &v.F1L, &v.F2L, &v.F1R, &v.F2R}) {
      EXPECT_FALSE(p->seen);
    }
    for (PlayerSighting& player : world->players) EXPECT_FALSE(player.info.seen);
    for (PolarInfo& report : world->ballByMate) EXPECT_TRUE(report.seen);
  }
};

// Three messages a real server sent: the first after init (with unum and side),
// one while the left shoulder moves and both feet stand, and one with a hear item.
TEST_F(ServerMessageTest, RealMessagesLeaveTheirValues) {
  const std::vector<std::string> messages = wrappedLines("testdata/server-messages.txt");
  // Must stop the test on failure, as the messages are indexed below.
  ASSERT_EQ(3u, messages.size());
  // No joint is expected to end at 99, so an angle of 0 later on proves that the message set it.
  for (HingJoint& joint : agent->joints) joint.angle = 99;

  EXPECT_TRUE(SLangParser::updateFromServerMsg(messages[0]));
  EXPECT_EQ(1, world->cycle);
  EXPECT_DOUBLE_EQ(5.32, world->serverTime);
  EXPECT_EQ(3, agent->unum);
  EXPECT_EQ("left", world->teamSide);
  EXPECT_EQ("BeforeKickOff", world->playMode);
  EXPECT_EQ(0, world->gameTime);
  expectVector(-0.01, 0, 126.89, agent->accelerometer);
  EXPECT_EQ(2, angleOf("raj4"));
  EXPECT_EQ(-2, angleOf("laj4"));
  EXPECT_EQ(0, angleOf("llj6"));

  EXPECT_TRUE(SLangParser::updateFromServerMsg(messages[1]));
  EXPECT_EQ(2, world->cycle);
  EXPECT_DOUBLE_EQ(7.06, world->serverTime);
  expectVector(0, 0, 9.81, agent->accelerometer);
  expectVector(0, 0, -0.01, agent->gyro);
  EXPECT_EQ("torso", agent->gyroName);
  expectVector(0, -0.01, -0.01, agent->rightFootCenter);
  expectVector(0, -0.01, 22.59, agent->rightFootForce);
  expectVector(0, -0.01, -0.01, agent->leftFootCenter);
  expectVector(0, -0.02, 22.58, agent->leftFootForce);
  struct JointAngle {
    const char* perceptor;
    double angle;
  };
  // Lists all joints checked, not just the moving laj1, so an angle stored under the wrong name is
  // noticed.
  const JointAngle angles[] = {
      {"hj1", 0},  {"hj2", 0},  {"raj1", 0},     {"raj2", 0}, {"raj3", 0}, {"raj4", 2},
      {"laj1", 43.54}, {"laj2", 0}, {"laj3", 0}, {"laj4", -2}, {"rlj1", 0}, {"rlj2", 0},
      {"rlj3", 0}, {"rlj4", 0}, {"rlj5", 0},     {"rlj6", 0}, {"llj1", 0}, {"llj2", 0},
      {"llj3", 0}, {"llj4", 0}, {"llj5", 0},     {"llj6", 0},
  };
  for (const JointAngle& a : angles) EXPECT_DOUBLE_EQ(a.angle, angleOf(a.perceptor)) << a.perceptor;

  EXPECT_TRUE(SLangParser::updateFromServerMsg(messages[2]));
  EXPECT_EQ(3, world->cycle);
  EXPECT_DOUBLE_EQ(23.5, world->serverTime);
  EXPECT_DOUBLE_EQ(10.31, angleOf("laj1"));
  expectVector(0, -0.02, 22.59, agent->leftFootForce);
  EXPECT_EQ(3, agent->unum);
  EXPECT_EQ("left", world->teamSide);
}

TEST_F(ServerMessageTest, ClearsSeenFlagsButNotMatesReports) {
  markAllSeen();
  // The outer pair encloses the list of perceptors, here a single one. It holds no vision, so
  // nothing sets the flags again.
  EXPECT_TRUE(SLangParser::updateFromServerMsg("((time (now 1)))"));
  expectSeenCleared();
}

TEST_F(ServerMessageTest, UnbalancedMessageChangesNothingButSeenFlags) {
  markAllSeen();
  // The GS expression is never closed. The message is split as a whole before any item is routed,
  // so even the sound time at its start is not read, but the flags are cleared before the split.
  EXPECT_FALSE(SLangParser::updateFromServerMsg("((time (now 9))(GS (pm PlayOn)(HJ (n hj1) (ax 5))"));
  expectSeenCleared();
  EXPECT_EQ(0, world->cycle);
  EXPECT_EQ("", world->playMode);
  EXPECT_EQ(0, angleOf("hj1"));
}

TEST_F(ServerMessageTest, SkipsUnknownPerceptorsAndRoutesTheRest) {
  // TCH has no route, and GX and (G) fail on the third character, since G needs a Y or an S there.
  // The ball is seen at the end because the flags are cleared before the items are read, not
  // after.
  EXPECT_TRUE(SLangParser::updateFromServerMsg(
      "((TCH n bumper val 0)(GX 1)(G)()(GYR (n torso) (rt 1 2 3))(GS (pm PlayOn))"
      "(hear Karvenlo 0.00 -52.52 mate4)(See (B (pol 1 2 3))))"));
  expectVector(1, 2, 3, agent->gyro);
  EXPECT_EQ("PlayOn", world->playMode);
  EXPECT_EQ("mate4", world->hearMessage);
  EXPECT_TRUE(world->vision.ball.seen);
}

}  // namespace
