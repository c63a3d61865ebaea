/*
 * Checks the way from a ball position to a kick: the geometry of BallApproach, the choices of
 * isBehindBall, goBehindBall, kickHandler and kickFull, and the timetable of the kick files. The
 * table cases place ball and player, call one method and compare the action stack, the printed
 * text or slowKick with the expected result. Many cases lie close to a tolerance on either side,
 * so a changed constant in the kick code shows up here. The timeline tests write small kick files
 * of their own and watch when their values reach the joint commands.
 */
#include <cmath>
#include <cstdlib>
#include <map>
#include <string>

#include "behaviour/BallApproach.h"
#include "geometry/Angles.h"
#include "behaviour/BehaviourTestFixture.h"

namespace {

// The target point 0.4 m behind the ball (3, 1.5) on its line to the goal,
// and the directions along (u) and left of (n) that line.
const VecPosition kBall(3, 1.5);
// From the ball to the aim (9, 0) the unit direction is (0.970143, -0.242536); 0.4 m back along it
// from (3, 1.5) gives this point.
const VecPosition kTarget(2.611943, 1.597014);
const double kBallToGoal = 345.963757;  // degrees

TEST(BallApproach, MeasuresThePlayerAgainstThePointBehindTheBall) {
  // The player stands on the target point moved 0.1 m to the left of the line, so q, its foot on
  // the line, falls on the target itself. The height of 0.4 is there to show that the geometry
  // drops it.
  const BallApproach g(kBall, VecPosition(2.636197, 1.694029, 0.4), 345, 0.4);
  EXPECT_NEAR(kBallToGoal, g.phi, 1e-6);
  EXPECT_DOUBLE_EQ(-0.25, g.m);
  EXPECT_NEAR(kTarget.x, g.t.x, 1e-6);
  EXPECT_NEAR(kTarget.y, g.t.y, 1e-6);
  EXPECT_NEAR(0, g.e, 1e-6);
  EXPECT_NEAR(kTarget.x, g.q.x, 1e-6);  // 0.1 m left of the target
  EXPECT_NEAR(kTarget.y, g.q.y, 1e-6);
  EXPECT_EQ(0, g.me.z);
  // psi is the direction from the player, not from the ball, to the aim: 1.694 m down over 6.364 m
  // is 14.906 degrees below 360. delta compares the heading of 345 with it.
  EXPECT_NEAR(345.094, g.psi, 1e-3);
  EXPECT_NEAR(0.094, g.delta, 1e-3);
}

TEST(BallApproach, BallOnTheXAxisLeavesTheDistanceToTheTargetLineUndefined) {
  const BallApproach g(VecPosition(0, 0), VecPosition(-0.3, 0.2), 0, 0.4);
  EXPECT_EQ(0, g.phi);
  EXPECT_EQ(0, g.m);
  // A line of slope 0 has no perpendicular with a finite slope, so e is not a number. A comparison
  // with it is false, and inFrontOfTarget therefore answers no for a ball on the x axis.
  EXPECT_TRUE(std::isnan(g.e));
  EXPECT_EQ(-0.3, g.q.x);
  EXPECT_EQ(0, g.q.y);
}

TEST(BallApproach, LinesABallNearTheGoalLineUpWithAPointBeyondIt) {
  struct Case {
    VecPosition ball;
    VecPosition aim;
    double phi;
  };
  // The aim stays at x = 9 for a ball up to x = 6 and lies 3 m beyond the ball after that: 7 gives
  // 10 and 8.9 gives 11.9. The direction thus stays defined for a ball on the goal line itself.
  const Case cases[] = {
      {kBall, VecPosition(9, 0), kBallToGoal},
      {VecPosition(6, 1), VecPosition(9, 0), 341.565051},
      {VecPosition(7, 1), VecPosition(10, 0), 341.565051},
      {VecPosition(8.9, -0.1), VecPosition(11.9, 0), 1.909152},
      {VecPosition(9, 1), VecPosition(12, 0), 341.565051},
  };
  for (const Case& c : cases) {
    const BallApproach g(c.ball, VecPosition(6, 0), 0, 0.4);
    EXPECT_EQ(c.aim, g.aim) << c.ball;
    EXPECT_NEAR(c.phi, g.phi, 1e-6) << c.ball;
  }
  // The line falls 1 m over 3 m. The player is 0.3 m short of the ball in x, and its foot on the
  // line is 0.27 m short in x and 0.09 m higher in y.
  const BallApproach onTheLine(VecPosition(9, 1), VecPosition(8.7, 1), 287, 0.4);
  EXPECT_DOUBLE_EQ(-1.0 / 3, onTheLine.m);
  EXPECT_NEAR(8.73, onTheLine.q.x, 1e-9);
  EXPECT_NEAR(1.09, onTheLine.q.y, 1e-9);
}

class KickTest : public BehaviourTest {
 protected:
  void SetUp() override {
    BehaviourTest::SetUp();
    // The kicks in these tests start at this cycle, and the expected cycles of the timeline tests
    // count from it.
    world->cycle = 1000;
  }

  void situation(VecPosition ball, VecPosition me, double heading, double accuracy) {
    world->ballPos = ball;
    place(me.x, me.y, heading);
    agent->walkdestAccuracy = accuracy;
  }
};

struct Situation {
  const char* what;
  VecPosition ball;
  VecPosition me;
  double heading;
  double accuracy;
};

TEST_F(KickTest, BehindTheBallMeansNearFacingTheGoalAndOnTheLine) {
  struct Case {
    Situation s;
    bool behind;
  };
  // With accuracy 0.4 the distance limit is 0.6 m. The front test uses the near accuracy whatever
  // the case says: 0.01 m behind the ball is 0.11 m past the near target, more than the 0.1 m
  // allowed, while 0.1 m behind it is only 0.02 m past. The side test compares y values: 7 cm off
  // this line gives 0.068, below 0.08, and 10 cm gives 0.097.
  const Case cases[] = {
      {{"on the target point", kBall, kTarget, 346, 0.4}, true},
      {{"0.45 m away counts as near", kBall, {2.563436, 1.609141}, 346, 0.4}, true},
      {{"0.61 m away", kBall, {2.408213, 1.647947}, 346, 0.4}, false},
      {{"between the target and the ball", kBall, {2.902986, 1.524254}, 346, 0.4}, true},
      {{"level with the ball", kBall, {2.990299, 1.502425}, 346, 0.4}, false},
      {{"level with the ball, near accuracy", kBall, {2.990299, 1.502425}, 346, 0.12}, false},
      {{"7 cm beside the line", kBall, {2.628920, 1.664924}, 345, 0.4}, true},
      {{"10 cm beside the line", kBall, {2.636197, 1.694029}, 345, 0.4}, false},
      {{"heading error 14", {0, 0}, {-0.4, 0}, 14, 0.4}, true},
      {{"heading error 14.5", {0, 0}, {-0.4, 0}, 14.5, 0.4}, false},
      {{"heading error 346", {0, 0}, {-0.4, 0}, 346, 0.4}, false},
      {{"heading error 346.5", {0, 0}, {-0.4, 0}, 346.5, 0.4}, true},
      {{"ball on the x axis: in front still counts", {0, 0}, {0.3, 0}, 0, 0.4}, true},
      {{"ball on the x axis, 8 cm beside", {0, 0}, {-0.4, 0.08}, 0, 0.4}, false},
      {{"ball on the goal line", {9, 1}, {8.7, 1}, 287, 0.4}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.s.what);
    situation(c.s.ball, c.s.me, c.s.heading, c.s.accuracy);
    EXPECT_EQ(c.behind, agent->isBehindBall());
  }
}

TEST_F(KickTest, GoBehindBallTakesOneCorrectionStep) {
  struct Case {
    Situation s;
    States after;   // top first
    double amount;  // sideStepDist of a side step, turnDest of a turn
  };
  // goBehindBall tests distance, heading, front and side in this order, and the first that fails
  // decides the single push. Past the ball, 0.05 m from the line is under 0.104 m and gives the
  // side step of 0.092 m; 0.2 m from it gives the walk backwards. The near accuracy has no extra
  // margin, so 0.13 m still walks and 0.11 m is in place.
  const Case cases[] = {
      {{"in place", kBall, kTarget, 346, 0.4}, {}, 0},
      {{"left of the line", kBall, {2.636197, 1.694029}, 345, 0.4},
       {sideStepR_state, goBehindBall_state}, 0.1},
      {{"right of the line", kBall, {2.587689, 1.5}, 347, 0.4},
       {sideStepL_state, goBehindBall_state}, 0.1},
      {{"7 cm beside the line", kBall, {2.628920, 1.664924}, 345, 0.4}, {}, 0},
      {{"past the ball on the line", kBall, {3.206155, 1.5}, 345, 0.4},
       {sideStepL_state, goBehindBall_state}, 0.092},
      {{"past the ball beside the line", kBall, {3.242536, 1.645521}, 344, 0.4},
       {backward_state, goBehindBall_state}, 0},
      {{"between the target and the ball", kBall, {2.902986, 1.524254}, 346, 0.4}, {}, 0},
      {{"level with the ball", kBall, {2.990299, 1.502425}, 346, 0.4},
       {backward_state, goBehindBall_state}, 0},
      {{"0.61 m away", kBall, {2.408213, 1.647947}, 346, 0.4},
       {goToPos_state, goBehindBall_state}, 0},
      {{"0.45 m away counts as near", kBall, {2.563436, 1.609141}, 346, 0.4}, {}, 0},
      {{"0.13 m away with the near accuracy", kBall, {2.873881, 1.531530}, 346, 0.12},
       {goToPos_state, goBehindBall_state}, 0},
      {{"0.11 m away with the near accuracy", kBall, {2.893284, 1.526679}, 346, 0.12}, {}, 0},
      {{"facing away", kBall, kTarget, 6, 0.4}, {turnToDeg_state, goBehindBall_state},
       kBallToGoal},
      // 16.6 degrees off the direction to the goal but only 12.9 off the
      // ball's line to it: a turn along that line would not turn at all.
      {{"between the two directions", {5, 0.5}, {4.8, 0.25}, 340, 0.4},
       {turnToDeg_state, goBehindBall_state}, 356.593556},
      {{"heading error 14", {0, 0}, {-0.4, 0}, 14, 0.4}, {}, 0},
      {{"heading error 346", {0, 0}, {-0.4, 0}, 346, 0.4},
       {turnToDeg_state, goBehindBall_state}, 0},
      {{"heading error 350", {0, 0}, {-0.4, 0}, 350, 0.4}, {}, 0},
      {{"ball on the x axis, player in front", {0, 0}, {0.3, 0}, 0, 0.4}, {}, 0},
      {{"ball on the goal line", {9, 1}, {8.7, 1}, 287, 0.4},
       {turnToDeg_state, goBehindBall_state}, 341.565051},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.s.what);
    clearStack();
    // A destination that none of the cases expects, so that a branch which forgets to set its own
    // is noticed.
    agent->setwalkDest(VecPosition(-9, 0));
    // The approach must be on top beforehand: in place it pops itself, otherwise the correction
    // goes above it.
    fill(agent, {goBehindBall_state}, agent->ballState);
    situation(c.s.ball, c.s.me, c.s.heading, c.s.accuracy);
    printedBy([this] { agent->goBehindBall(); });
    EXPECT_EQ(c.after, stack());
    // An empty stack has no front element to look at, and an approach that ended has no amount to
    // check.
    if (c.after.empty()) continue;
    switch (c.after.front()) {
      case sideStepL_state:
      case sideStepR_state:
        EXPECT_NEAR(c.amount, agent->sideStepDist, 1e-6);
        break;
      case turnToDeg_state:
        EXPECT_NEAR(c.amount, agent->turnDest, 1e-6);
        break;
      case goToPos_state: {
        // With the near accuracy the player walks to the ball itself, so the destination has to
        // follow the ball as it moves. The points computed from afar are fixed.
        if (c.s.accuracy == Agent::kNearAccuracy) {
          EXPECT_TRUE(agent->walkDestFollowsBall);
          break;
        }
        // From afar aimed 0.2 m short of the ball, on its line to the player.
        EXPECT_FALSE(agent->walkDestFollowsBall);
        const VecPosition me(c.s.me.x, c.s.me.y);
        // At 0.61 m the player is farther back than 0.45 m, but the point on the line is only 0.16
        // m away, nearer than 0.4 + 0.2 m. approachPoint therefore picks the spot short of the
        // ball.
        EXPECT_NEAR(0.2, agent->walkDest().getDistanceTo(c.s.ball), 1e-9);
        EXPECT_NEAR(me.getDistanceTo(c.s.ball) - 0.2, agent->walkDest().getDistanceTo(me), 1e-9);
        break;
      }
      case backward_state:
        EXPECT_FALSE(agent->walkDestFollowsBall);
        EXPECT_NEAR(2.9, agent->walkDest().x, 1e-9);  // 0.1 m before the ball, on its line
        EXPECT_NEAR(1.525, agent->walkDest().y, 1e-9);
        break;
      default:
        break;
    }
  }
}

// From afar and behind the ball the walk goes to the point 0.45 m behind it
// on its line to the goal; from elsewhere, or near that point, to 0.2 m short
// of the ball on the line from the player.
TEST_F(KickTest, GoBehindBallWalksFromBehindOntoTheLineBehindTheBall) {
  // The cases are built from the direction to the goal and its left normal, so each can be read as
  // metres behind and beside the ball.
  const VecPosition u(cosDeg(kBallToGoal), sinDeg(kBallToGoal));  // towards the goal
  const VecPosition n(-u.y, u.x);                                   // to its left
  const VecPosition onLine = kBall - u * 0.45;
  struct Case {
    const char* what;
    VecPosition me;
    bool toLine;
  };
  // Two conditions send the player to the line: more than 0.45 m behind the ball and more than 0.6
  // m from the point there. From 2 m behind, that point is 1.55 m away. The third player is 0.7 m
  // behind but only 0.39 m from it, and the last two are not behind the ball at all.
  const Case cases[] = {
      {"2 m behind on the line", kBall - u * 2, true},
      {"2 m behind, 1 m beside", kBall - u * 2 + n, true},
      {"near the point behind the ball", kBall - u * 0.7 + n * 0.3, false},
      {"beside the ball", kBall + n, false},
      {"on the goal side", kBall + u, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    clearStack();
    fill(agent, {goBehindBall_state}, agent->ballState);
    situation(kBall, c.me, kBallToGoal, 0.4);
    printedBy([this] { agent->goBehindBall(); });
    ASSERT_EQ((States{goToPos_state, goBehindBall_state}), stack());
    const VecPosition dest = agent->walkDest();
    if (c.toLine) {
      EXPECT_NEAR(onLine.x, dest.x, 1e-6);
      EXPECT_NEAR(onLine.y, dest.y, 1e-6);
    } else {
      EXPECT_NEAR(0.2, dest.getDistanceTo(kBall), 1e-9);
      EXPECT_NEAR(c.me.getDistanceTo(kBall) - 0.2, dest.getDistanceTo(c.me), 1e-9);
    }
  }
}

// A correction already pending below the approach, left there by an earlier
// decision (the walk to the goal with the ball out of sight), comes up: below
// the approach, which pushes itself back every cycle, it would never run.
TEST_F(KickTest, GoBehindBallBringsAPendingCorrectionToTheTop) {
  const struct {
    Situation s;
    MyState correction;
  } cases[] = {
      {{"0.61 m away", kBall, {2.408213, 1.647947}, 346, 0.4}, goToPos_state},
      {{"facing away", kBall, kTarget, 6, 0.4}, turnToDeg_state},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.s.what);
    clearStack();
    // States are listed top first, so the correction starts out beneath the approach.
    fill(agent, {goBehindBall_state, c.correction}, agent->ballState);
    situation(c.s.ball, c.s.me, c.s.heading, c.s.accuracy);
    EXPECT_EQ(std::string::npos, printedBy([this] { agent->doAction(); }).find("pushed nothing"));
    // The same two entries with their order exchanged: the correction is moved up, not pushed a
    // second time.
    EXPECT_EQ((States{c.correction, goBehindBall_state}), stack());
  }
}

// Facing the goal's side post from beside a ball on the goal line, the player
// turns to push the ball in along the goal's axis.
TEST_F(KickTest, GoBehindBallOnTheGoalLineTurnsToPushTheBallIn) {
  // The direction from the player to the aim (12, 0) is about 341.9 degrees, some 69 away from the
  // heading, so the turn wins although the ball is only 0.05 m off.
  situation({9, 1}, {8.95, 1}, 273, 0.4);
  fill(agent, {goBehindBall_state}, agent->ballState);
  EXPECT_EQ("dest to ball: 0.05 accuracy+0.2: 0.6\n", printedBy([this] { agent->goBehindBall(); }));
  EXPECT_EQ((States{turnToDeg_state, goBehindBall_state}), stack());
  EXPECT_NEAR(341.565051, agent->turnDest, 1e-6);
}

TEST_F(KickTest, GoBehindBallInPlacePopsItselfAndSaysWhatIsNext) {
  struct Case {
    States before;
    const char* printed;
    States after;
  };
  // The 4 is walk_state printed as a number, so a change to the order of the states changes this
  // text. In the last case the approach is not on top, and the stack must stay as it was.
  const Case cases[] = {
      {{goBehindBall_state, walk_state},
       "dest to ball: 0.4 accuracy+0.2: 0.6\ngobehindBall poped itself  4\n"
       "goBehindBall says I'm OK!\n",
       {walk_state}},
      {{goBehindBall_state},
       "dest to ball: 0.4 accuracy+0.2: 0.6\ngobehindBall poped itself  \n"
       "goBehindBall says I'm OK!\n",
       {}},
      {{walk_state, goBehindBall_state},
       "dest to ball: 0.4 accuracy+0.2: 0.6\neror action not compatible in goBehindBall function\n"
       "goBehindBall says I'm OK!\n",
       {walk_state, goBehindBall_state}},
  };
  // On the line, facing the goal and 0.4 m from the ball: no correction applies, so each case gets
  // to the pop.
  situation({0, 0}, {-0.4, 0}, 0, 0.4);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.printed);
    clearStack();
    fill(agent, c.before, agent->ballState);
    EXPECT_EQ(c.printed, printedBy([this] { agent->goBehindBall(); }));
    EXPECT_EQ(c.after, stack());
  }
}

TEST_F(KickTest, KickHandlerApproachesOrShoots) {
  struct Case {
    Situation s;
    bool walking;
    const char* printed;
    double accuracyAfter;
    bool approaches;  // pushed goBehindBall_state
    int slowKick;
  };
  // The shooting distance is exclusive: exactly 0.12 m still approaches. Within 0.4 m a player
  // that already has the near accuracy is not asked again whether it is behind the ball, so it
  // goes on even when facing away; with the far accuracy the same place fails the test. At 1 m a
  // near accuracy left over is first set back to far.
  const Case cases[] = {
      {{"0.12 m behind", {0, 0}, {-0.12, 0}, 0, 0.4},
       false, "isbehindball\nwalkdestAccuracy set to near\n", 0.12, true, 0},
      {{"0.12 m behind, already near", {0, 0}, {-0.12, 0}, 0, 0.12},
       false, "isbehindball\nwalkdestAccuracy set to near\n", 0.12, true, 0},
      {{"0.3 m away facing away, already near", {0, 0}, {-0.3, 0}, 180, 0.12},
       false, "isbehindball\nwalkdestAccuracy set to near\n", 0.12, true, 0},
      {{"0.3 m away facing away", {0, 0}, {-0.3, 0}, 180, 0.4},
       false, "!isbehindball\n", 0.4, true, 0},
      {{"1 m away, near accuracy left over", {0, 0}, {-1, 0}, 0, 0.12},
       false, "!isbehindball\n", 0.4, true, 0},
      {{"0.1 m behind", {0, 0}, {-0.1, 0}, 0, 0.12},
       false, "isbehindball\nshoot?\ngotta shoot    BallDistance= 0.1\n", 0.12, false, 1},
      {{"0.1 m behind while walking", {0, 0}, {-0.1, 0}, 0, 0.12},
       true, "isbehindball\nshoot?\nwalk stop\n", 0.12, false, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.s.what);
    // Ends the kick a shooting case has started, as its slowKick would otherwise carry over. It
    // comes before the situation is set, so that it cannot undo any of it.
    agent->restoreState();
    agent->setwalkDest(VecPosition(-9, 0));
    situation(c.s.ball, c.s.me, c.s.heading, c.s.accuracy);
    // Both flags are set together, since the check that the handler asked the walk to stop says
    // something only if shallWalk was true before.
    agent->walking = agent->shallWalk = c.walking;
    EXPECT_EQ(c.printed, printedBy([this] { agent->kickHandler(); }));
    EXPECT_EQ(c.accuracyAfter, agent->walkdestAccuracy);
    EXPECT_EQ(c.approaches ? States{goBehindBall_state} : States{}, stack());
    if (c.approaches) {
      // The fixed destination set before the call has been replaced by the ball.
      EXPECT_TRUE(agent->walkDestFollowsBall);
    }
    EXPECT_EQ(c.slowKick, agent->slowKick);
    if (c.walking) {
      EXPECT_FALSE(agent->shallWalk);
    }
  }
}

TEST_F(KickTest, KickFullKicksWithTheFootAwayFromTheLine) {
  struct Case {
    Situation s;
    int slowKick;
  };
  // A player left of the line has the ball towards its right foot, and a tie also goes to the
  // right. On the goal line the player's foot on the line is at y = 1.015, so with y = 1 it is to
  // the right and kicks with the left.
  const Case cases[] = {
      {{"left of the line", kBall, {2.963620, 1.560634}, 345, 0.12}, 1},
      {{"right of the line", kBall, {2.939366, 1.463620}, 346, 0.12}, 2},
      {{"on the line", {0, 0}, {-0.1, 0}, 0, 0.12}, 1},
      {{"ball on the goal line, right of its line in", {9, 1}, {8.95, 1}, 273, 0.12}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.s.what);
    // kick() sets slowKick only when its sequence is idle; without the reset the second case would
    // carry on the first one's kick.
    agent->restoreState();
    situation(c.s.ball, c.s.me, c.s.heading, c.s.accuracy);
    agent->kickFull();
    EXPECT_EQ(c.slowKick, agent->slowKick);
  }
}

// Kick file k sets its own joint to k; the sixth also sets the fifth's joint
// to 56, so that the order of the two shows, and the fifth a second joint,
// so that it shows at all.
class KickTimelineTest : public KickTest {
 protected:
  // File 5 reads "LER 5 LAR 5 MOVE 0.1" and file 6 "RER 6 LER 56 MOVE 0.1". Both are loaded in the
  // same call, so LER ends at 56 only if the sixth comes second.
  void writeKickFiles(const std::string& prefix) {
    const char* const keys[] = {"LSR", "RSR", "LEY", "REY", "LER", "RER", "LHR", "RHR"};
    for (int k = 1; k <= 8; ++k) {
      std::string content = std::string(keys[k - 1]) + " " + std::to_string(k);
      if (k == 5) content += " LAR 5";
      if (k == 6) content += " LER 56";
      writeFile(prefix + std::to_string(k) + ".txt", content + " MOVE 0.1");
    }
  }

  // Cycle at which each value first showed in the command table.
  std::map<int, int> loads;
  // Zero means not set yet, so the targets must be cleared before a run. The sign is dropped, and
  // only the first cycle of a value is kept, because a target stays in the table after its file
  // was loaded.
  void recordLoads(int cycle) {
    for (const jointsFlag& command : agent->jointCommands) {
      const int value = static_cast<int>(std::lround(std::fabs(command.target)));
      if (value != 0 && loads.count(value) == 0) loads[value] = cycle;
    }
  }
};

TEST_F(KickTimelineTest, EightFilesOnTheirScheduleThenTheEnd) {
  struct Case {
    const char* prefix;
    void (Agent::*kick)();
    int slowKick;
    MyState state;
    bool pushed;
    const char* endPrinted;
  };
  // The right kick runs without an entry on the stack and must complain at its end; the left one
  // has its entry on top and must remove it silently.
  const Case cases[] = {
      {"kickR", &Agent::kickR, 1, kickR_state, false,
       "eror action not compatible in kickR function\n"},
      {"kickL", &Agent::kickL, 2, kickL_state, true, ""},
  };
  // A file loads in the first cycle beyond start plus offset: 1000 + 9 gives 1010. The seventh, at
  // 1103, moves the start to 1001, so the eighth comes at 1107 instead of 1106.
  const std::map<int, int> schedule = {{1, 1010}, {2, 1060}, {3, 1085},  {4, 1100}, {5, 1102},
                                       {6, 1102}, {56, 1102}, {7, 1103}, {8, 1107}};
  // GCC 12 with -fsanitize=vptr miscompiles a member-pointer call on a member
  // of the (polymorphic) fixture; a local object pointer avoids it.
  Agent* player = agent;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.prefix);
    agent->restoreState();
    // Both feet use the same values, so targets left from the first run would be recorded at cycle
    // 1000 of the second.
    for (jointsFlag& command : agent->jointCommands) command.target = 0;
    loads.clear();
    writeKickFiles(c.prefix);
    if (c.pushed) fill(agent, {c.state}, agent->ballState);
    int end = 0;
    std::string endPrinted;
    for (int cycle = 1000; cycle < 1200 && end == 0; ++cycle) {
      world->cycle = cycle;
      std::string printed = printedBy([&] { (player->*c.kick)(); });
      recordLoads(cycle);
      // slowKick keeps the foot's number until the call that ends the kick, and until then nothing
      // may be printed.
      if (agent->slowKick == c.slowKick) {
        EXPECT_EQ("", printed);
        continue;
      }
      end = cycle;
      endPrinted = printed;
    }
    EXPECT_EQ(schedule, loads);
    // The shifted start counts for the end too: 1001 + 120 is 1121, and the next cycle finishes
    // the kick.
    EXPECT_EQ(1122, end);
    EXPECT_EQ(c.endPrinted, endPrinted);
    EXPECT_TRUE(agent->actionStack.empty());
    EXPECT_TRUE(agent->sequenceIdle);
  }
}

TEST_F(KickTimelineTest, OverduePhasesAllRunInOneCall) {
  writeKickFiles("kickR");
  agent->kickR();
  // Long past each offset, a single call has to load the files in their order and finish the kick
  // as well, as after a long gap between calls.
  world->cycle = 1300;
  printedBy([this] { agent->kickR(); });
  recordLoads(1300);
  // The values 1 to 8 and 56. The 5 survives only through LAR, since the sixth file has
  // overwritten LER.
  EXPECT_EQ(9u, loads.size());
  EXPECT_EQ(0, agent->slowKick);
  EXPECT_EQ(56, agent->jointCommands[9].target);  // LER: the sixth file after the fifth
}

}  // namespace
