/*
 * Checks the joint tables, name lookup, command signs and message layout on a newly built player,
 * with a scripted server reading the frames where a message is sent. Entry numbers are written out
 * and depend on the table order: jointCommands follows the command table, joints the body table.
 * The last test looks at the world model's ball reports and the starting gain instead.
 */
#include <gtest/gtest.h>

#include <string>

#include "behaviour/Agent.h"
#include "tests/support/FreshPlayerTest.h"
#include "tests/support/LinkedServer.h"
#include "world/WorldModel.h"

namespace {

// he2 comes first because its text is kept apart from the rest, which follows in command table
// order; he1 has no zero.
const std::string kFill =
    "(he2 0)(rae1 0)(rae2 0)(rae3 0)(rae4 0)(lae1 0)(lae2 0)(lae3 0)(lae4 0)"
    "(rle1 0)(rle2 0)(rle3 0)(rle4 0)(rle5 0)(rle6 0)"
    "(lle1 0)(lle2 0)(lle3 0)(lle4 0)(lle5 0)(lle6 0)";

using JointsTest = FreshPlayerTest;

TEST_F(JointsTest, SendCommandPutsTheZeroFillBeforeTheText) {
  std::unique_ptr<ScriptedServer> server = linkConnection();
  ASSERT_TRUE(server);
  agent->sendCommand("");
  // lle4 already has a zero in the fill; the expected frame keeps both, the zero first.
  agent->sendCommand("(he1 1.5)(lle4 0.2)");
  agent->sendCommand("(say hi)");
  std::string frame;
  ASSERT_TRUE(server->readFrame(frame));
  EXPECT_EQ(kFill, frame);
  ASSERT_TRUE(server->readFrame(frame));
  EXPECT_EQ(kFill + "(he1 1.5)(lle4 0.2)", frame);
  ASSERT_TRUE(server->readFrame(frame));
  EXPECT_EQ(kFill + "(say hi)", frame);
  // Each send empties the buffer, which is also why the third frame lacks the second one's text.
  EXPECT_EQ("", agent->getCommands());
}

TEST_F(JointsTest, FindJointMatchesPerceptorNamesExactly) {
  ASSERT_NE(nullptr, agent->findJoint("hj1"));
  EXPECT_EQ("Neck", agent->findJoint("hj1")->name);
  // The last body row, the right foot; the command for the same joint is entry 15.
  EXPECT_EQ(&agent->joints[21], agent->findJoint("rlj6"));
  EXPECT_EQ(nullptr, agent->findJoint("he1"));
  EXPECT_EQ(nullptr, agent->findJoint("HJ1"));
  // Refused by the length test, before the last character would be read.
  EXPECT_EQ(nullptr, agent->findJoint(""));
}

TEST_F(JointsTest, JointTableCopiesTheSegmentsWithTheirParents) {
  const HingJoint& lFoot = agent->joints[20];
  EXPECT_EQ("LFoot", lFoot.name);
  EXPECT_EQ("llj6", lFoot.perceptorName);
  // Parents point at the agent's members, not at the copies in joints.
  EXPECT_EQ(&agent->lAnkle, lFoot.parent);
  EXPECT_DOUBLE_EQ(-0.035, lFoot.anchor.z);
  EXPECT_DOUBLE_EQ(0.2, lFoot.mass);
  EXPECT_EQ(&agent->torso, agent->joints[0].parent);
  EXPECT_EQ(nullptr, agent->torso.parent);
  EXPECT_DOUBLE_EQ(1.2171, agent->torso.mass);
}

TEST_F(JointsTest, CommandOperationsStoreTargetsWithTheTableSign) {
  struct Case {
    void (BasicAgent::*command)(long double);
    int entry;
    // The argument 0.5 times the sign in the entry's command row.
    double target;
  };
  const Case cases[] = {
      {&BasicAgent::LKneePitchCommand, 19, -0.5}, {&BasicAgent::LHipRollCommand, 17, 0.5},
      {&BasicAgent::HeadYawCommand, 0, 0.5},      {&BasicAgent::HeadPitchCommand, 1, -0.5},
      {&BasicAgent::RElbowYawCommand, 4, 0.5},    {&BasicAgent::LShoulderPitchCommand, 6, -0.5},
      {&BasicAgent::RAnkleRollCommand, 15, 0.5},  {&BasicAgent::RHipYawPitchCommand, 10, 0.5},
  };
  // GCC 12 with -fsanitize=vptr miscompiles a member-pointer call on a member
  // of the (polymorphic) fixture: it checks the fixture's vptr on one branch
  // only and then calls through an unset pointer. A local object pointer
  // avoids that check.
  BasicAgent* body = agent;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    (body->*c.command)(0.5);
    EXPECT_TRUE(agent->jointCommands[c.entry].active);
    EXPECT_EQ(c.target, agent->jointCommands[c.entry].target);
  }
  EXPECT_EQ("llj4", agent->jointCommands[19].perceptorName);
  EXPECT_EQ("lle4", agent->jointCommands[19].effectorName);
  // No case commands entry 2, so it is still inactive as in a new agent.
  EXPECT_FALSE(agent->jointCommands[2].active);
}

// Every entry is found by its own name, the first entry of a name when the
// table is changed, and names near a joint's find none.
TEST_F(JointsTest, FindsEveryJointByItsExactName) {
  for (HingJoint& joint : agent->joints) EXPECT_EQ(&joint, agent->findJoint(joint.perceptorName));
  // hj3 fits the pattern but its slot is empty, hj0 and raj7 miss the digit range, and hj and
  // llj10 miss the length; the scan then finds nothing either.
  for (const char* name : {"hj3", "hj0", "raj7", "raj", "llj10", "rlj61", "xaj1", "laj 1", "hj"}) {
    EXPECT_EQ(nullptr, agent->findJoint(name)) << name;
  }
  // Slot 0 still points at this joint after the renaming, so hj1 fails the name comparison, while
  // extra1, which has no slot, is found by the scan.
  agent->joints[0].perceptorName = "extra1";
  EXPECT_EQ(nullptr, agent->findJoint("hj1"));
  EXPECT_EQ(&agent->joints[0], agent->findJoint("extra1"));
}

TEST_F(JointsTest, ZeroJointsLeavesHeadAndShoulderRollsAlone) {
  agent->HeadPitchCommand(0.3);
  agent->LKneePitchCommand(0.3);
  agent->zeroJoints();
  EXPECT_TRUE(agent->jointCommands[1].active);
  EXPECT_DOUBLE_EQ(-0.3, agent->jointCommands[1].target);
  EXPECT_FALSE(agent->jointCommands[0].active);
  EXPECT_FALSE(agent->jointCommands[3].active);
  EXPECT_FALSE(agent->jointCommands[7].active);
  EXPECT_TRUE(agent->jointCommands[19].active);
  EXPECT_EQ(0.0, agent->jointCommands[19].target);
  // Entry 2 was not commanded before, so it was zeroJoints that switched it on.
  EXPECT_TRUE(agent->jointCommands[2].active);
  EXPECT_EQ(1.53, agent->kP);
  EXPECT_EQ(0.002, agent->kI);
  EXPECT_EQ(0.0098, agent->kD);
}

TEST_F(JointsTest, ConstructionStartsEveryBallReportFarAway) {
  for (const PolarInfo& report : WorldModel::getSingleton()->ballByMate) {
    EXPECT_EQ(1000, report.distance);
    EXPECT_FALSE(report.seen);
    EXPECT_EQ(-10000, report.pos.x);
    EXPECT_EQ(-10000, report.pos.y);
  }
  WorldModel::getSingleton()->setBallPos();
  EXPECT_EQ(-10000, WorldModel::getSingleton()->ballPos.x);
  EXPECT_EQ(1.0, agent->kP);
}

}  // namespace
