/*
 * Tests how a player turns the play mode, the ball and its knowledge of the others into pending
 * states on its stack. The tests are mostly tables: each round resets what the last one left,
 * writes records and the ball into world, calls one handler of the agent, and compares the stack
 * and a few fields with the table. Values are picked on both sides of a limit, so the tables also
 * show where a decision changes. Records count from 0 and unum from 1, so unum 2 owns index 1.
 */
#include <string>
#include <utility>
#include <vector>

#include "behaviour/BehaviourTestFixture.h"

namespace {

const int kNow = 300;

class PlayModeTest : public BehaviourTest {
 protected:
  void SetUp() override {
    BehaviourTest::SetUp();
    world->cycle = kNow;
  }

  // Indices 0 to 5 are teammates, at unum - 1; the opponent used in these tests sits at 8.
  PolarInfo& record(int index) { return world->players[index].info; }

  // A player record seen `age` cycles ago at `pos`, `distance` metres from
  // this player.
  void seen(int index, VecPosition pos, int age, double distance = 5) {
    // The distance is stored as given and not worked out from pos, so a test can vary how close a
    // player seems without moving it relative to the ball.
    record(index).pos = pos;
    record(index).cycle = kNow - age;
    record(index).distance = distance;
  }
};

// The rule is not symmetric. We need a lead of more than 1 m, so 2.0 against 3.0 is still
// contested, while 0.6 m is enough for the opponent, as in 3.5 against 2.9. With index 1 nearest,
// unum 2 gets myBall and unum 4 gets mateBall.
TEST_F(PlayModeTest, WhoseBallComparesOurNearestWithTheirs) {
  struct Case {
    const char* what;
    std::vector<std::pair<int, double>> mates;  // ball reports: index, distance
    double opponent;                            // distance to the ball; < 0: none
    int opponentAge;
    int unum;
    int ballState;
    // With no report all distances stand at 1000 and the tie goes to the lowest index, hence 0 in
    // the first case.
    int mateIndex;
  };
  const Case cases[] = {
      {"nobody has reported", {}, -1, 0, 2, freeBall, 0},
      {"both within 3 m, neither clearly nearer", {{1, 2.0}}, 3.0, 0, 2, myContestedBall, 1},
      {"the same for another teammate", {{1, 2.0}}, 3.0, 0, 3, contestedBall, 1},
      {"both beyond 3 m", {{1, 3.5}}, 3.2, 0, 2, freeBall, 1},
      {"the opponent 0.6 m nearer", {{1, 3.5}}, 2.9, 0, 2, oppBall, 1},
      {"we are more than 1 m nearer", {{1, 1.0}}, 2.5, 0, 2, myBall, 1},
      {"a teammate is more than 1 m nearer", {{1, 1.0}}, 2.5, 0, 4, mateBall, 1},
      {"an opponent seen 5 cycles ago does not count", {{1, 1.0}}, 0.4, 5, 2, myBall, 1},
      {"one seen 4 cycles ago does", {{1, 1.0}}, 0.4, 4, 2, oppBall, 1},
      {"a tie keeps the lower index", {{3, 1.0}, {1, 1.0}}, -1, 0, 2, myBall, 1},
  };
  ballAt(-2, 1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (PolarInfo& report : world->ballByMate) report.distance = 1000;
    for (const auto& mate : c.mates) world->ballByMate[mate.first].distance = mate.second;
    // The opponent is shifted from the ball along x alone, so 2.9 puts it at (0.9, 1), exactly 2.9
    // m away. Where there is none, -1 still leaves a record 1 m from the ball, and its age of 1000
    // keeps it from counting.
    seen(8, VecPosition(-2 + c.opponent, 1), c.opponent < 0 ? 1000 : c.opponentAge);
    agent->unum = c.unum;
    agent->whoseBall();
    EXPECT_EQ(c.ballState, agent->ballState);
    EXPECT_EQ(c.mateIndex, agent->closestMateIndex);
    EXPECT_EQ(c.opponent < 0 || c.opponentAge > 4 ? -1 : 8, agent->closestOppIndex);
  }
  // This holds because the last case has no opponent, so the search keeps its starting distance. A
  // case with a current opponent at the end would break it.
  EXPECT_EQ(1e7, agent->closestOppDist);
}

// Four outcomes are told apart: true with nothing printed, false with the stack left alone, false
// with goBehindBall_state added because this player takes the set piece, and true with an emptied
// stack because it does not.
TEST_F(PlayModeTest, SetPiecesAreTakenByTheTeammateNearestTheBall) {
  struct Case {
    const char* what;
    const char* playMode;
    const char* side;
    int unum;
    double ballX;
    std::vector<std::pair<int, VecPosition>> mates;  // own records: index, position
    bool result;
    const char* printed;
    bool kicked;
  };
  // The taker is the known teammate nearest the ball. In "the nearest of several", indices 4 and 5
  // are both about 0.71 m away and index 2 is 1.41 m, so index 4, unum 5, goes. With nobody known
  // the ball decides: at -5.1 unum 2 goes, at -5.0 nobody does.
  const Case cases[] = {
      {"play on", "PlayOn", "left", 3, 0, {}, true, "", false},
      {"before kick-off", "BeforeKickOff", "left", 3, 0, {}, false, "", false},
      {"the pause after our goal, I would take it", "Goal_Left", "left", 3, 0, {{2, {-1, 0}}},
       false, "", false},
      {"the pause after theirs, another would", "Goal_Right", "left", 4, 0, {{2, {-1, 0}}},
       false, "", false},
      {"our kick-off, I take it", "KickOff_Left", "left", 3, 0, {{2, {-1, 0}}}, false,
       "!isbehindball\n", true},
      {"their kick-off, I would take it", "KickOff_Left", "right", 3, 0, {{2, {-1, 0}}}, false,
       "", false},
      {"their kick-off, another would take it", "KickOff_Right", "left", 4, 0, {{2, {-1, 0}}},
       false, "", false},
      {"our corner, mirrored side", "corner_kick_right", "right", 3, 0, {{2, {-1, 0}}}, false,
       "!isbehindball\n", true},
      {"a play mode of neither list", "KickIn_Left", "left", 3, 0, {{2, {-1, 0}}}, false, "",
       false},
      {"another teammate takes it", "KickOff_Left", "left", 4, 0, {{2, {-1, 0}}}, true,
       "playmode says resore\n", false},
      {"the nearest of several", "free_kick_left", "left", 5, 0,
       {{2, {-1, 1}}, {4, {0.5, 0.5}}, {5, {-0.5, 0.5}}}, false, "!isbehindball\n", true},
      {"a tie keeps the lower index", "free_kick_left", "left", 4, 0,
       {{3, {0.5, 0}}, {5, {-0.5, 0}}}, false, "!isbehindball\n", true},
      {"a record at the origin was never seen", "free_kick_left", "left", 1, 0.1,
       {{0, {0, 0}}, {4, {2, 0}}}, true, "playmode says resore\n", false},
      {"nobody known, ball at -5.0: nobody takes it", "goal_kick_left", "left", 2, -5.0, {},
       true, "playmode says resore\n", false},
      {"nobody known, ball at -5.1: player 2", "goal_kick_left", "left", 2, -5.1, {}, false,
       "!isbehindball\n", true},
      {"nobody known, ball at -5.1: not player 3", "goal_kick_left", "left", 3, -5.1, {}, true,
       "playmode says resore\n", false},
  };
  // The taker is found from the records, this player's own included: unum 3 is picked for its
  // record at (-1, 0), though it is placed 4.2 m from the ball.
  place(3, 3, 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    agent->restoreState();
    // One state put in beforehand shows whether the call leaves the stack alone, adds to it or
    // empties it.
    fill(agent, {backward_state}, agent->ballState);
    for (int k = 0; k < 6; ++k) record(k).pos = VecPosition(0, 0);
    for (const auto& mate : c.mates) record(mate.first).pos = mate.second;
    world->playMode = c.playMode;
    world->teamSide = c.side;
    agent->unum = c.unum;
    ballAt(c.ballX, 0);
    bool result = true;
    EXPECT_EQ(c.printed, printedBy([&] { result = agent->checkPlayModeEvent(); }));
    EXPECT_EQ(c.result, result);
    States expected{backward_state};
    if (c.kicked) expected = {goBehindBall_state, backward_state};
    // Wrapped in std::string to compare the text, as == on two char pointers compares addresses.
    if (std::string(c.printed) == "playmode says resore\n") expected.clear();
    EXPECT_EQ(expected, stack());
  }
}

// This player is 1 m from the ball at (1, 0), and a teammate at (1, y) is |y| from it: 0.5 is
// clearly nearer, 1.5 clearly farther. A difference of 0.1 counts as level and the number decides,
// so two players with slightly different views still agree on who goes.
TEST_F(PlayModeTest, AClosePlayerGivesWayToATeammateNearerTheBall) {
  struct Case {
    const char* what;
    int index;
    double distance;  // from this player, as seen
    int age;
    VecPosition pos;
    bool goesOn;
  };
  const Case cases[] = {
      {"0.49 m away, nearer", 3, 0.49, 0, {1, 0.5}, false},
      // About as near: the lower uniform number goes on, whatever the errors.
      {"as near, a higher number", 3, 0.49, 0, {1, 1}, true},
      {"as near, a lower number", 0, 0.49, 0, {1, 1}, false},
      {"0.1 m nearer, a higher number", 3, 0.3, 0, {1, 0.9}, true},
      {"0.1 m nearer, a lower number", 0, 0.3, 0, {1, 0.9}, false},
      {"0.1 m farther, a lower number", 0, 0.3, 0, {1, 1.1}, false},
      {"0.49 m away, farther", 3, 0.49, 0, {1, 1.5}, true},
      {"0.5 m away", 3, 0.5, 0, {1, 0.5}, true},
      {"seen 5 cycles ago", 3, 0.3, 5, {1, 0.5}, true},
      {"seen 4 cycles ago", 3, 0.3, 4, {1, 0.5}, false},
      {"its own record", 1, 0.3, 0, {1, 0.5}, true},
  };
  agent->unum = 2;
  place(0, 0, 0);
  ballAt(1, 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Emptied, or a close teammate from an earlier case would still be found.
    for (PlayerSighting& player : world->players) player.info = PolarInfo();
    seen(c.index, c.pos, c.age, c.distance);
    EXPECT_EQ(c.goesOn, agent->collisionHandler());
  }

  // The first close teammate decides.
  seen(0, {1, 1.5}, 0, 0.4);
  // Alone, this record, 0.1 m from the ball, would make the player give way; index 0, farther off
  // at 1.5 m, comes first and lets it go on.
  seen(3, {1, 0.1}, 0, 0.4);
  EXPECT_TRUE(agent->collisionHandler());
}

// The midfielder, out of play with the ball in the other half, at the origin
// on an attacker's way to the ball at (3, 0): the attacker gives way to it.
TEST_F(PlayModeTest, APlayerOutOfPlayStepsOffTheWayOfATeammateGoingForTheBall) {
  struct Case {
    const char* what;
    int index;
    VecPosition pos;
    int age;
    double distance;
    double heading;
    States after;
  };
  // The step leads away from the attacker's line to the ball. From (-0.3, -0.1) to (3, 0) that
  // line passes the origin at about y = -0.09, so the player moves towards +y: to its left when
  // facing 0 degrees, to its right when facing 180 or 135.
  const Case cases[] = {
      {"the attacker behind on the right", 5, {-0.3, -0.1}, 0, 0.32, 0, {sideStepL_state}},
      {"the attacker behind on the left", 5, {-0.3, 0.1}, 0, 0.32, 0, {sideStepR_state}},
      {"facing back", 5, {-0.3, -0.1}, 0, 0.32, 180, {sideStepR_state}},
      {"turned 135 degrees", 5, {-0.3, -0.1}, 0, 0.32, 135, {sideStepR_state}},
      {"a defender, out of play too", 2, {-0.3, -0.1}, 0, 0.32, 0, {}},
      {"the attacker 0.5 m away", 5, {-0.5, 0}, 0, 0.5, 0, {}},
      {"the attacker seen 5 cycles ago", 5, {-0.3, -0.1}, 5, 0.32, 0, {}},
  };
  agent->unum = 4;
  ballAt(3, 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    agent->restoreState();
    for (PlayerSighting& player : world->players) player.info = PolarInfo();
    place(0, 0, c.heading);
    seen(c.index, c.pos, c.age, c.distance);
    agent->makeRoom();
    EXPECT_EQ(c.after, stack());
    if (!c.after.empty()) {
      EXPECT_LT(0.08, agent->sideStepDist);  // enough for a step
    }
  }
}

class GoalkeeperTest : public PlayModeTest {
 protected:
  void SetUp() override {
    PlayModeTest::SetUp();
    agent->unum = 1;
    ballAt(-3, 0);  // far enough for the approach to start walking
  }
};

// One call can ask for several corrections: at (-8.0, -0.7) with the ball 5 m away it asks for a
// side step and for going backward. Standing too far back is answered by setting shallWalk instead
// of a state.
TEST_F(GoalkeeperTest, KeepsItsPlaceFacesTheFieldAndDives) {
  struct Case {
    const char* what;
    int ballState;
    VecPosition me;
    double heading;
    // Passed to the handler as it is; the ball itself stays at (-3, 0).
    double ballDistance;
    double ballAngle;  // of the sighting, relative to the head turned by 5 degrees
    States after;
    bool shallWalk;
  };
  // A heading may be up to 20 degrees either side of 0, so 340 passes as -20 and 339.9 is turned.
  // The place is corrected while the ball is more than 4.0 m away; at 2.9 m the keeper dives.
  const Case cases[] = {
      {"contested, I am nearest", myContestedBall, {-8.5, 0}, 90, 5, 0, {}, false},
      {"my ball", myBall, {-8.5, 0}, 90, 5, 0, {goBehindBall_state}, false},
      {"heading 20.0 is not turned", freeBall, {-8.5, 0}, 20.0, 5, 0, {goBehindBall_state}, false},
      {"heading 339.9 is", freeBall, {-8.5, 0}, 339.9, 5, 0,
       {goBehindBall_state, turnToDeg_state}, false},
      {"heading 340 is not", oppBall, {-8.5, 0}, 340, 5, 0, {goBehindBall_state}, false},
      {"too far left: steps right", mateBall, {-8.5, 0.7}, 0, 5, 0,
       {goBehindBall_state, sideStepR_state}, false},
      {"too far back: walks", contestedBall, {-8.8, 0}, 0, 5, 0, {goBehindBall_state}, true},
      {"too far ahead and right: back and left", freeBall, {-8.0, -0.7}, 0, 5, 0,
       {goBehindBall_state, sideStepL_state, backward_state}, false},
      {"ball 4.0 m away: waits", freeBall, {-8.0, 0}, 0, 4.0, 0, {goBehindBall_state}, false},
      {"ball 4.01 m away", freeBall, {-8.0, 0}, 0, 4.01, 0,
       {goBehindBall_state, backward_state}, false},
      {"ball to the right: dives right", freeBall, {-8.0, 0}, 0, 2.9, 4.9,
       {goBehindBall_state, jumpR_state}, false},
      {"ball straight ahead: dives left", freeBall, {-8.0, 0}, 0, 2.9, 5,
       {goBehindBall_state, jumpL_state}, false},
  };
  // The dive cases are measured against this angle: a sighting at 5 is straight ahead and goes
  // left, 4.9 goes right.
  agent->findJoint("hj1")->angle = 5;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    agent->restoreState();
    // Starts as the opposite of the expected value, so a flag the handler did not write fails the
    // check below.
    agent->shallWalk = !c.shallWalk;
    agent->turnDest = 90;
    agent->ballState = c.ballState;
    place(c.me.x, c.me.y, c.heading);
    world->vision.ball.theta = c.ballAngle;
    printedBy([&] { agent->goalkeeperHandler(c.ballDistance); });
    EXPECT_EQ(c.after, stack());
    if (c.after.size() > 1 && c.after[1] == turnToDeg_state) {
      EXPECT_EQ(0, agent->turnDest);
    }
    if (c.after.size() > 1 && (c.after[1] == sideStepR_state || c.after[1] == sideStepL_state)) {
      EXPECT_EQ(0.1, agent->sideStepDist);
    }
    // The flag is compared just where the keeper's place is judged; the other cases promise
    // nothing about it, whatever their table entry says.
    if (c.ballDistance > 4.0 && c.heading == 0) {
      EXPECT_EQ(c.shallWalk, agent->shallWalk);
    }
  }
}

class AttackerTest : public PlayModeTest {
 protected:
  void SetUp() override {
    PlayModeTest::SetUp();
    agent->unum = 5;
    place(0, 0, 0);
    agent->setwalkDest(VecPosition(-9, 0));
  }

  // The camera's last view of the ball, `age` cycles ago.
  void ballSeen(int age) {
    world->vision.ball.cycle = world->cycle - age;
    world->vision.ball.seen = age == 0;
  }
};

// A ball unseen for 11 cycles no longer steers an approach: within 2.0 m the player walks on
// towards the goal, at 2.01 m nothing is pending. The near accuracy of 0.12 survives an approach
// from 0.5 m and gives way to 0.4 at 0.6 m.
TEST_F(AttackerTest, ApproachesTheBallAndWalksItToTheGoalOnceLinedUp) {
  struct Case {
    const char* what;
    VecPosition ball;
    int seenAge;  // cycles since the camera last saw the ball
    double accuracy;
    double accuracyAfter;
    States after;
    bool followsBall;
  };
  const Case cases[] = {
      {"far and not behind", {2, 1}, 0, 0.4, 0.4, {goBehindBall_state}, true},
      {"unseen 2.0 m away", {2, 0}, 11, 0.12, 0.12, {goToPos_state}, false},
      {"unseen 2.01 m away", {2.01, 0}, 11, 0.12, 0.4, {}, false},
      {"unseen, behind it", {0.4, 0}, 11, 0.4, 0.4, {goToPos_state}, false},
      {"seen, lined up behind it", {0.4, 0}, 0, 0.4, 0.4, {goToPos_state}, false},
      {"seen, lined up, the near accuracy", {0.3, 0}, 0, 0.12, 0.4, {goToPos_state}, false},
      {"seen 0.6 m away", {0.6, 0}, 0, 0.12, 0.4, {goBehindBall_state}, true},
      {"seen 0.5 m away", {0.5, 0}, 0, 0.12, 0.12, {goBehindBall_state}, true},
      // Two messages of three bring no view at all.
      {"seen 0.5 m away in the view before last", {0.5, 0}, 10, 0.12, 0.12, {goBehindBall_state}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    clearStack();
    // Without this, the target set by an earlier case could satisfy the check for (9.5, 0) in a
    // later one.
    agent->setwalkDest(VecPosition(-9, 0));
    ballAt(c.ball.x, c.ball.y);
    ballSeen(c.seenAge);
    agent->walkdestAccuracy = c.accuracy;
    EXPECT_EQ("", printedBy([this] { agent->goalHandler(); }));
    EXPECT_EQ(c.accuracyAfter, agent->walkdestAccuracy);
    EXPECT_EQ(c.after, stack());
    EXPECT_EQ(c.followsBall, agent->walkDestFollowsBall);
    if (c.after == States{goToPos_state}) {
      EXPECT_EQ(VecPosition(9.5, 0), agent->walkDest());
    }
  }
}

// Lined up behind a ball just before the goal line's middle, the attacker
// walks on into the goal: the walk's target lies behind the line.
// Facing the goal from 0.3 m behind a ball just before the goal line, also
// beside the goal's middle, where the line from the ball to the middle runs
// 45 degrees across the goal's axis.
TEST_F(AttackerTest, WalksABallJustBeforeTheGoalLineIn) {
  struct Case {
    const char* what;
    VecPosition me;
    VecPosition ball;
  };
  const Case cases[] = {
      {"on the goal's axis", {8.65, 0}, {8.95, 0}},
      {"0.15 m beside it", {8.6, -0.15}, {8.9, -0.15}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    clearStack();
    place(c.me.x, c.me.y, 0);
    ballAt(c.ball.x, c.ball.y);
    ballSeen(0);
    agent->walkdestAccuracy = 0.4;
    printedBy([this] { agent->goalHandler(); });
    ASSERT_EQ(States{goToPos_state}, stack());
    // From x = 8.65 a target at 9.5 is 0.85 m away, beyond the accuracy of 0.4, so the walk
    // starts. A target on x = 9 would be 0.35 m away and count as reached.
    EXPECT_EQ("gotoPos function!!!\ngotopos starting walk\n",
              printedBy([this] { agent->goToPos(agent->walkDest()); }));
  }
}

// Alone, an attacker coming from off the ball's line walks round the ball;
// with a teammate near the ball, straight at it.
TEST_F(AttackerTest, WalksRoundTheBallUnlessATeammateIsNearIt) {
  struct Case {
    const char* what;
    int mateIndex;  // -1: nobody known
    VecPosition mate;
    double reported;  // the teammate's reported distance to the ball; < 0: none
    int mateAge;      // of the sighting and the report
    bool followsBall;
  };
  // The ball lies at (2, 2), so a teammate at (2, 0.6) is 1.4 m from it. Index 2 stands far off at
  // (-9, 0), so its report alone can make it near. Index 4 is the attacker itself and does not
  // count. An age of 100 cycles, 2 s, still counts.
  const Case cases[] = {
      {"alone", -1, {}, -1, 0, false},
      {"a teammate seen 1.4 m from the ball", 3, {2, 0.6}, -1, 100, true},
      {"a teammate seen 1.6 m from the ball", 3, {2, 0.4}, -1, 0, false},
      {"a teammate seen near the ball 2 s ago", 3, {2, 1.5}, -1, 101, false},
      {"itself near the ball", 4, {2, 1.5}, 0.5, 0, false},
      {"a teammate reports itself 1.4 m from the ball", 2, {-9, 0}, 1.4, 100, true},
      {"a teammate reports itself 1.6 m from the ball", 2, {-9, 0}, 1.6, 0, false},
      {"a teammate reported itself near the ball 2 s ago", 2, {-9, 0}, 0.5, 101, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    clearStack();
    agent->restoreState();
    for (int k = 0; k < 6; ++k) {
      record(k) = PolarInfo();
      // A sighting or a report is enough on its own to make a teammate near, so both are wiped.
      world->ballByMate[k] = PolarInfo();
    }
    if (c.mateIndex >= 0) seen(c.mateIndex, c.mate, c.mateAge);
    if (c.reported >= 0) {
      world->ballByMate[c.mateIndex].distance = c.reported;
      world->ballByMate[c.mateIndex].cycle = kNow - c.mateAge;
    }
    place(0, 0, 0);
    ballAt(2, 2);
    ballSeen(0);
    agent->walkdestAccuracy = 0.4;
    printedBy([this] { agent->goalHandler(); });
    EXPECT_EQ(States{goBehindBall_state}, stack());
    EXPECT_EQ(c.followsBall, agent->walkDestFollowsBall);
    EXPECT_EQ(!c.followsBall, agent->approachWaypoint.pending);
  }
}

// Facing the goal with the ball just before one foot, an attacker kicks with
// that foot and drops what was pending: the walk ends in the kick's stance.
// While a walk file plays, the ball it sees lies 0.05 m farther than it
// believes.
TEST_F(AttackerTest, ShootsWhenTheBallLiesBeforeAFoot) {
  struct Case {
    const char* what;
    VecPosition ball;
    double heading;
    int seenAge;  // cycles since the camera last saw the ball
    double accuracy;
    const char* playing;  // the action file playing, or null
    int slowKick;         // 0 no kick, 1 right, 2 left
  };
  // The window runs from 0.15 to 0.2 m ahead and 0.03 to 0.11 m aside, edges included. In a walk
  // file 0.05 m is added first: 0.17 becomes 0.22 and is too far, 0.12 becomes 0.17 and fits, 0.1
  // becomes 0.15 and just fits. A side step adds nothing, so 0.12 stays too near.
  const Case cases[] = {
      {"before the right foot", {0.17, -0.07}, 0, 0, 0.4, nullptr, 1},
      {"before the left foot", {0.17, 0.07}, 0, 0, 0.12, nullptr, 2},
      {"at the edges of the window", {0.15, 0.03}, 0, 0, 0.4, nullptr, 2},
      {"at the far edges of the window", {0.2, -0.11}, 0, 0, 0.4, nullptr, 1},
      {"straight ahead", {0.17, 0.02}, 0, 0, 0.4, nullptr, 0},
      {"too near", {0.14, 0.07}, 0, 0, 0.4, nullptr, 0},
      {"too far ahead", {0.21, 0.07}, 0, 0, 0.4, nullptr, 0},
      {"too far aside", {0.17, -0.12}, 0, 0, 0.4, nullptr, 0},
      {"facing 20 degrees off the goal", {0.17, 0.07}, 20, 0, 0.4, nullptr, 0},
      // Below the camera at the feet, but seen on the way there.
      {"last seen 3 s ago", {0.17, 0.07}, 0, 150, 0.4, nullptr, 2},
      {"not seen for longer", {0.17, 0.07}, 0, 151, 0.4, nullptr, 0},
      {"walking, the ball believed 0.17 m ahead", {0.17, 0.07}, 0, 0, 0.4, "walkloop2", 0},
      {"walking, the ball believed 0.12 m ahead", {0.12, 0.07}, 0, 0, 0.4, "walkloop2", 2},
      {"ending a walk, 0.1 m ahead", {0.1, -0.07}, 0, 0, 0.4, "walkend", 1},
      {"side-stepping, 0.12 m ahead", {0.12, 0.07}, 0, 0, 0.4, "sideL", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    agent->restoreState();
    agent->walkPhase[0] = false;  // walking
    // Forgets the shot of the case before, which would otherwise hold back a kick at a ball lying
    // in nearly the same place.
    agent->shotCycle = -1;
    fill(agent, {goToPos_state, walk_state}, agent->ballState);
    if (c.playing != nullptr) {
      writeFile(std::string(c.playing) + ".txt", "");
      agent->actionFile.open(std::string(c.playing) + ".txt");
      agent->actionFileName = c.playing;
    }
    place(0, 0, c.heading);
    ballAt(c.ball.x, c.ball.y);
    ballSeen(c.seenAge);
    agent->walkdestAccuracy = c.accuracy;
    const std::string printed = printedBy([this] { agent->goalHandler(); });
    EXPECT_EQ(c.slowKick, agent->slowKick);
    if (c.slowKick == 0) continue;
    EXPECT_EQ("shoot!\n", printed);
    EXPECT_EQ(States{}, stack());
    EXPECT_TRUE(agent->walkPhase[0]);
    EXPECT_EQ(world->cycle, agent->shotCycle);
  }
}

// A kick that left the ball where it lay missed it: no second shot at the
// same place, seen again or not, until the ball has moved.
TEST_F(AttackerTest, ShootsAgainOnlyOnceTheBallHasMoved) {
  ballAt(0.17, 0.07);
  ballSeen(0);
  printedBy([this] { agent->goalHandler(); });
  ASSERT_EQ(2, agent->slowKick);
  // Player and ball move by the same amount, so the ball stays before the left foot and only its
  // distance from the first shot's place differs. The kicking case comes last, as its shot would
  // become the new one to compare with.
  const struct {
    const char* what;
    VecPosition me;
    VecPosition ball;
    int slowKick;
  } cases[] = {
      {"the ball where it lay", {0, 0}, {0.17, 0.07}, 0},
      {"the ball 0.14 m away from there", {0.14, 0}, {0.31, 0.07}, 0},
      {"the ball 0.16 m away from there", {0.16, 0}, {0.33, 0.07}, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Clears the kick but not the memory of where the shot was taken, on which the first two cases
    // rest.
    agent->restoreState();
    world->vision.ball.cycle = ++world->cycle;
    place(c.me.x, c.me.y, 0);
    ballAt(c.ball.x, c.ball.y);
    printedBy([this] { agent->goalHandler(); });
    EXPECT_EQ(c.slowKick, agent->slowKick);
  }
}

}  // namespace
