/*
 * Tests how a fall is recognised and how the robot gets up again, by setting the accelerometer and
 * the world's cycle by hand and calling the agent's methods directly. checkBodyState turns steady
 * readings into a fallState, GetUP picks the sequence or roll for that state, and each sequence
 * runs on offsets from sequenceStartCycle. That start and the step flags outlive a single call, so
 * a test has to set up or finish a sequence before it begins another.
 */
#include <string>
#include <utility>
#include <vector>

#include "body/BodyTestFixture.h"

namespace {

using GetUpTest = BodyTest;

// Reads `a` as the accelerometer `times` times; what the last check printed.
std::string readLying(Agent* agent, const VecPosition& a, int times) {
  std::string printed;
  agent->accelerometer = a;
  // Only the text of the last check is kept, so callers read nine times and then once more to see
  // exactly what the tenth reading does.
  for (int i = 0; i < times; ++i) printed = printedBy([agent] { agent->checkBodyState(); });
  return printed;
}

TEST_F(GetUpTest, AccelerometerAtRestTellsHowTheRobotLies) {
  struct Case {
    VecPosition acceleration;
    int fallState;
  };
  const Case cases[] = {
      {{0, 9.81, 0}, 1},   {{0, -9.81, 0}, 2},  {{-9.81, 0, 0}, 3},   {{9.81, 0, 0}, 4},
      {{0, 0, 9.81}, 0},   {{7, 7, 0}, 1},      {{-7, -7, 0}, 2},     {{0, 6, 7.7}, 0},
      {{0, -6, 7.7}, 0},   {{6, 0, 7.7}, 0},    {{-6, 0, 7.7}, 0},    {{6.01, 0, 7.7}, 4},
      {{0, 6.5, 0}, 0},    {{0, 13, 0}, 0},  // not at rest: far from g in all
      {{3.16, 9.81, 0.29}, 1}, {{-3.22, -9.77, -0.9}, 2},  // at rest on the real server
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.acceleration.x << " " << c.acceleration.y);
    // 9 is no valid state, so the 0 expected after nine readings shows that the check overwrites
    // it.
    agent->fallState = 9;
    EXPECT_EQ("", readLying(agent, c.acceleration, 9));
    EXPECT_EQ(0, agent->fallState) << "not yet ten readings";
    const std::string printed = readLying(agent, c.acceleration, 1);
    EXPECT_EQ(c.fallState, agent->fallState);
    EXPECT_EQ(c.fallState == 0 ? "" : "bodystate: " + std::to_string(c.fallState) + "\n", printed);
    // An upright reading sets the last side to 0, so the next case counts from one whichever side
    // it reads.
    readLying(agent, VecPosition(0, 0, 9.81), 1);
  }
}

TEST_F(GetUpTest, AFallIsReadOnlyOnceTheBodyRests) {
  // Readings of a fall backwards on the real server: the impact reads as the
  // front, then the body rolls onto its back and rests there.
  const VecPosition fall[] = {{0, -9.98, 21.84}, {0.02, -4.11, 7.68}, {0.01, -19, 31.07},
                              {0.02, -11.63, 16.12}, {0.01, -9.12, 25.31}, {0.01, 1.64, -0.49},
                              {-7.78, -0.07, 8.73}, {-0.44, 0.09, 5.26}};
  // Only the seventh reading passes as a side: it has about 11.7 in all and x at -7.78, which is
  // side 3. The eighth, about 5.3 in all, is not at rest and clears it, so the count never gets
  // beyond 1.
  for (const VecPosition& a : fall) {
    EXPECT_EQ("", readLying(agent, a, 1));
    EXPECT_EQ(0, agent->fallState);
  }
  EXPECT_EQ("", readLying(agent, VecPosition(0, 9.81, 0.27), 9));
  EXPECT_EQ("bodystate: 1\n", readLying(agent, VecPosition(0, 9.81, 0.27), 1));

  // One reading of another side starts the count again.
  readLying(agent, VecPosition(0, 0, 9.81), 1);
  readLying(agent, VecPosition(0, -9.81, 0), 9);
  readLying(agent, VecPosition(9.81, 0, 0), 1);
  // The single side reading has put the count back to 1, so these nine bring it only to 9. Had it
  // merely been skipped, the first of them would have been the tenth.
  EXPECT_EQ("", readLying(agent, VecPosition(0, -9.81, 0), 9));
  EXPECT_EQ(0, agent->fallState);
  EXPECT_EQ("bodystate: 2\n", readLying(agent, VecPosition(0, -9.81, 0), 1));
}

// Calls the sequence once per cycle from `first` to `last` and notes the
// cycles at which a pose started, with the target of entry 5 ("raj4") that
// tells the files apart.
template <typename Step>
std::vector<std::pair<int, double>> poseStarts(Agent* agent, WorldModel* world, Step step,
                                               int first, int last) {
  std::vector<std::pair<int, double>> starts;
  // The loop also ends once the sequence sets fallState to 0, which leaves world->cycle at the
  // cycle where the robot counted as upright.
  for (int cycle = first; cycle <= last && agent->fallState != 0; ++cycle) {
    world->cycle = cycle;
    step();
    // Starting a pose sets lastMoveCycle to the cycle before the current one, which serves here as
    // the sign of a start. Putting back -100 means a later match has to come from a new pose.
    if (agent->lastMoveCycle == cycle - 1) {
      starts.push_back({cycle, agent->jointCommands[5].target});
      agent->lastMoveCycle = -100;
    }
  }
  return starts;
}

class GetUpSequenceTest : public BodyTest {
 protected:
  void SetUp() override {
    BodyTest::SetUp();
    const char* files[] = {"back2.txt", "back3.txt", "back4.txt",
                           "front2.txt", "front3.txt", "front4.txt"};
    // Each file gets its own target for entry 5, from 0.1 for back2.txt to 0.6 for front4.txt, so
    // the target tells which file was loaded. The repeated addition is not exact, hence the
    // comparisons with a tolerance.
    double target = 0.1;
    for (const char* name : files) {
      writeFile(name, "RER " + std::to_string(target) + " MOVE 1");
      target += 0.1;
    }
  }
};

TEST_F(GetUpSequenceTest, FromTheBack) {
  agent->fallState = 1;
  auto starts = poseStarts(agent, world, [this] { agent->Back(); }, 101, 700);
  // Each step falls one cycle after its offset from the start at 101: 101 + 49 + 1 = 151, then
  // 211, 271 and 371, and upright at 601. The first pose shows target 0 because zeroJoints clears
  // entry 5.
  const std::vector<std::pair<int, double>> expected = {
      {151, 0}, {211, 0.1}, {271, 0.2}, {371, 0.3}};
  ASSERT_EQ(expected.size(), starts.size());
  for (size_t k = 0; k < expected.size(); ++k) {
    EXPECT_EQ(expected[k].first, starts[k].first);
    EXPECT_NEAR(expected[k].second, starts[k].second, 1e-9);
  }
  EXPECT_EQ(601, world->cycle);  // upright again
  EXPECT_EQ(0, agent->fallState);
  EXPECT_TRUE(agent->sequenceIdle);
  EXPECT_EQ(101, agent->sequenceStartCycle);
}

TEST_F(GetUpSequenceTest, FirstPoseIsSetDirectly) {
  agent->fallState = 1;
  agent->kP = 1;
  world->cycle = 101;
  // This call only starts the sequence at 101; the pose is due once the cycle exceeds 101 + 49.
  agent->Back();
  world->cycle = 151;
  agent->Back();
  EXPECT_EQ(45, agent->moveCyclesLeft);
  EXPECT_EQ(150, agent->lastMoveCycle);
  // Entries 2 and 6 have a negative sign in the command table, but the pose writes its targets
  // directly, so -1.57 stays as it is.
  EXPECT_EQ(-1.57, agent->jointCommands[6].target);
  EXPECT_EQ(-1.57, agent->jointCommands[2].target);
  EXPECT_TRUE(agent->jointCommands[20].active);
  EXPECT_EQ(0, agent->jointCommands[14].target);
  EXPECT_FALSE(agent->jointCommands[0].active);
  EXPECT_EQ(1.53, agent->kP);

  agent->fallState = 2;
  // The back sequence has not reached its end. Without this line startSequence would return early
  // and Front would go on from cycle 101 with the first flag already used.
  agent->sequenceIdle = true;
  world->cycle = 200;
  agent->Front();
  world->cycle = 210;
  agent->Front();
  EXPECT_EQ(20, agent->moveCyclesLeft);
  EXPECT_EQ(0, agent->jointCommands[6].target);
}

TEST_F(GetUpSequenceTest, FromTheFront) {
  agent->fallState = 2;
  auto starts = poseStarts(agent, world, [this] { agent->Front(); }, 1000, 1500);
  // The front offsets 9, 109, 159 and 239 give these cycles from a start at 1000; 349 gives the
  // end at 1350.
  const std::vector<std::pair<int, double>> expected = {
      {1010, 0}, {1110, 0.4}, {1160, 0.5}, {1240, 0.6}};
  ASSERT_EQ(expected.size(), starts.size());
  for (size_t k = 0; k < expected.size(); ++k) {
    EXPECT_EQ(expected[k].first, starts[k].first);
    EXPECT_NEAR(expected[k].second, starts[k].second, 1e-9);
  }
  EXPECT_EQ(1350, world->cycle);
  EXPECT_EQ(0, agent->fallState);
}

TEST_F(GetUpSequenceTest, FallDuringAKickContinuesTheKicksSequence) {
  for (bool& flag : agent->sequenceFlags) flag = true;
  agent->sequenceIdle = false;  // a kick started at cycle 40
  agent->sequenceStartCycle = 40;
  agent->sequenceFlags[1] = false;
  agent->fallState = 1;
  world->cycle = 100;
  // A sequence that is not idle is not restarted, so its old start counts: 100 is past 40 + 49 and
  // the first pose begins in this very call.
  agent->Back();
  EXPECT_EQ(40, agent->sequenceStartCycle);
  EXPECT_EQ(45, agent->moveCyclesLeft);  // 100 > 40 + 49
  // At cycle 200 back2.txt is past its offset, 40 + 109 = 149, but its flag is clear, and
  // back3.txt is due only after 209.
  world->cycle = 200;
  agent->Back();
  EXPECT_EQ(45, agent->moveCyclesLeft);  // back2.txt not loaded: its flag was clear
  EXPECT_EQ(0, agent->keyframeLoadCycle);
}

TEST_F(GetUpSequenceTest, SequenceEndDetectsAgainInTheSameCycle) {
  readLying(agent, VecPosition(0, 9.81, 0), 10);
  ASSERT_EQ(1, agent->fallState);
  world->cycle = 101;
  agent->GetUP();
  // None of the steps has run yet, so this one call does them all, up to setting fallState to 0.
  // GetUP then checks the body at once, and since the count of lying readings already stands at
  // ten, one more reading on the back restores state 1.
  world->cycle = 601;
  EXPECT_EQ("bodystate: 1\n", printedBy([this] { agent->GetUP(); }));
  EXPECT_EQ(1, agent->fallState);
  EXPECT_TRUE(agent->sequenceIdle);
  world->cycle = 602;
  agent->GetUP();
  EXPECT_EQ(602, agent->sequenceStartCycle);  // the next sequence starts at once
}

TEST_F(GetUpTest, RollWaitsAHundredCyclesAfterADive) {
  writeFile("JumpR1.txt", "RKP 0.2 MOVE 0.5");
  writeFile("JumpR2.txt", "RER 0.2 MOVE 0.5");
  world->cycle = 100;
  agent->JumpR();
  EXPECT_EQ(100, agent->jumpCycle);
  EXPECT_EQ(1.0, agent->kP);
  EXPECT_EQ(24, agent->moveCyclesLeft);
  agent->fallState = 3;
  world->cycle = 150;
  agent->Right2Back();
  EXPECT_EQ(3, agent->fallState);
  // 199 equals 100 + 99 and still waits; the roll needs a greater cycle, so 200 is the first that
  // loads JumpR2.txt.
  world->cycle = 199;
  agent->Right2Back();
  EXPECT_EQ(3, agent->fallState);
  world->cycle = 200;
  agent->Right2Back();
  EXPECT_EQ(1, agent->fallState);
  EXPECT_EQ(0.2, agent->jointCommands[5].target);
  EXPECT_EQ(200, agent->keyframeLoadCycle);
}

TEST_F(GetUpTest, RollWithoutADiveStartsAtCycleHundred) {
  writeFile("JumpL2.txt", "RER 0.3 MOVE 0.5");
  agent->fallState = 4;
  world->cycle = 99;
  agent->GetUP();
  EXPECT_EQ(4, agent->fallState);
  world->cycle = 100;
  agent->GetUP();
  // The roll ends on the back, so state 1 hands over to Back, which starts with the next GetUP
  // call.
  EXPECT_EQ(1, agent->fallState);
  EXPECT_EQ(0.3, agent->jointCommands[5].target);
}

}  // namespace
