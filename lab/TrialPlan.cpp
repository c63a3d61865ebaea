/*
 * Holds a fixed table of trials and looks them up by name. A row is plain data: its kind decides
 * how TrialRunner reads its motion text, as an action file, a chain of steps, a kick foot, a dive
 * or a walk schedule, so the two columns must fit each other. The table is built on first use and
 * shared from then on, and lookups hand out pointers into it. The order of the rows is the order
 * callers see, so a new row's position matters.
 */
#include "lab/TrialPlan.h"

namespace {

// The approach stops with the ball less than 0.12 m from the torso and within
// 0.08 m of the ball-goal line; the kicking foot stands 0.055 m beside the
// torso's centre, so the ball lies 0.05 m to that side.
const double kKickSide = 0.05;

// TrialRunner gives this number to the agent and also finds the robot on the monitor by it.
const int kFieldPlayer = 2;
const int kGoalkeeper = 1;

std::vector<TrialPlan> makeTrials() {
  using K = TrialKind;
  using F = FallSide;
  // The rows fill TrialPlan by position: name, kind, motion, fall, unum, ball, ballLeft, summary.
  // A field added in the middle of the struct shifts the values after it in every table here.
  std::vector<TrialPlan> trials = {
      {"walk", K::kChain, "walk walkend", F::kNone, kFieldPlayer, false, 0, "walkstart, --loops walk loop files in turn, walkend"},
      {"back", K::kMotion, "backward", F::kNone, kFieldPlayer, false, 0, "back.txt: steps backwards"},
      {"sideL", K::kMotion, "sideL", F::kNone, kFieldPlayer, false, 0, "sideL.txt: a side step to the left"},
      {"sideR", K::kMotion, "sideR", F::kNone, kFieldPlayer, false, 0, "sideR.txt: a side step to the right"},
      {"sideLm", K::kMotion, "sideLm", F::kNone, kFieldPlayer, false, 0, "sideLm.txt: a short side step to the left"},
      {"sideRm", K::kMotion, "sideRm", F::kNone, kFieldPlayer, false, 0, "sideRm.txt: a short side step to the right"},
  };
  // The steps are split by spaces and played in turn. Leaving out walkend is deliberate: "walk
  // turnL40" asks for the turn while the robot still walks, whereas "walk walkend turnL40" ends
  // the walk first, so the two measure different transitions.
  const std::vector<TrialPlan> chains = {
      {"sideLs", K::kChain, "sideL sideL sideL sideL", F::kNone, kFieldPlayer, false, 0, "four side steps to the left in a row"},
      {"sideRs", K::kChain, "sideR sideR sideR sideR", F::kNone, kFieldPlayer, false, 0, "four side steps to the right in a row"},
      {"walkTurnWalk", K::kChain, "walk walkend turnL40 walk walkend", F::kNone, kFieldPlayer, false, 0,
       "a walk, turnL40, a walk again"},
      {"walkIntoTurn", K::kChain, "walk turnL40 walk walkend", F::kNone, kFieldPlayer, false, 0,
       "a walk, turnL40 asked for while walking (the player ends the walk its way), a walk again"},
      {"walkSideL", K::kChain, "walk walkend sideL sideL", F::kNone, kFieldPlayer, false, 0, "a walk, then two side steps to the left"},
      {"walkSideR", K::kChain, "walk walkend sideR sideR", F::kNone, kFieldPlayer, false, 0, "a walk, then two side steps to the right"},
      {"walkIntoSideL", K::kChain, "walk sideL sideL", F::kNone, kFieldPlayer, false, 0,
       "a walk, sideL asked for while walking (the player ends the walk its way), sideL again"},
  };
  trials.insert(trials.end(), chains.begin(), chains.end());
  // Each text serves as both trial name and motion name, so it must be a motion that doActionFile4
  // can start.
  const char* const turns[] = {"turnL9", "turnR9", "turnL15", "turnR15", "turnL40",
                               "turnR40", "turnL60", "turnR60", "turnL180", "turnR180"};
  for (const char* turn : turns) {
    trials.push_back({turn, K::kMotion, turn, F::kNone, kFieldPlayer, false, 0, "a turn file on the spot"});
  }
  // The sign of ballLeft picks the side: 0.05 puts the ball to the robot's left, -0.05 to its
  // right. It still counts when the command line places the ball, since an `out` of 0.06 becomes
  // -0.06 for kickR. The ball flag also lengthens the recording after the motion from 50 to 200
  // cycles. Kick and dive rows need exact motion texts, because the runner takes anything but
  // "kickL" or "JumpL" as the right side. Get-up rows leave the motion empty and choose their
  // tipping pose by the fall side.
  const std::vector<TrialPlan> rest = {
      {"kickL", K::kKick, "kickL", F::kNone, kFieldPlayer, true, kKickSide, "kickL1-8 on the kick timeline, ball before the left foot"},
      {"kickR", K::kKick, "kickR", F::kNone, kFieldPlayer, true, -kKickSide, "kickR1-8 on the kick timeline, ball before the right foot"},
      {"walkKickL", K::kWalkKick, "kickL", F::kNone, kFieldPlayer, true, kKickSide,
       "a walk, cut --phase cycles into its last loop file for kickL, the ball put before the left foot"},
      {"walkKickR", K::kWalkKick, "kickR", F::kNone, kFieldPlayer, true, -kKickSide,
       "a walk, cut --phase cycles into its last loop file for kickR, the ball put before the right foot"},
      {"shoot", K::kMotion, "shoot", F::kNone, kFieldPlayer, true, -kKickSide, "shoot.txt, ball before the right foot"},
      {"getupBack", K::kGetUp, "", F::kBack, kFieldPlayer, false, 0, "tipped onto the back; the player's get-up"},
      {"getupFront", K::kGetUp, "", F::kFront, kFieldPlayer, false, 0, "tipped onto the front; the player's get-up"},
      {"getupLeft", K::kGetUp, "", F::kLeft, kFieldPlayer, false, 0, "tipped onto the left side; roll, then the get-up"},
      {"getupRight", K::kGetUp, "", F::kRight, kFieldPlayer, false, 0, "tipped onto the right side; roll, then the get-up"},
      {"diveL", K::kDive, "JumpL", F::kNone, kGoalkeeper, false, 0, "the goalkeeper's dive to the left, roll and get-up"},
      {"diveR", K::kDive, "JumpR", F::kNone, kGoalkeeper, false, 0, "the goalkeeper's dive to the right, roll and get-up"},
      {"engineForward", K::kWalkEngine, "forward", F::kNone, kFieldPlayer, false, 0,
       "the walk engine: forward as fast as it goes for 10 s from a stop, then a stand"},
      {"engineBackward", K::kWalkEngine, "backward", F::kNone, kFieldPlayer, false, 0,
       "the walk engine: backward as fast as it goes for 10 s, then a stand"},
      {"engineLeft", K::kWalkEngine, "left", F::kNone, kFieldPlayer, false, 0,
       "the walk engine: sideways to the left as fast as it goes for 10 s, then a stand"},
      {"engineRight", K::kWalkEngine, "right", F::kNone, kFieldPlayer, false, 0,
       "the walk engine: sideways to the right as fast as it goes for 10 s, then a stand"},
      {"engineTurnL", K::kWalkEngine, "turnLeft", F::kNone, kFieldPlayer, false, 0,
       "the walk engine: turning left on the spot as fast as it goes for 5 s, then a stand"},
      {"engineTurnR", K::kWalkEngine, "turnRight", F::kNone, kFieldPlayer, false, 0,
       "the walk engine: turning right on the spot as fast as it goes for 5 s, then a stand"},
      {"engineDiagonal", K::kWalkEngine, "diagonal", F::kNone, kFieldPlayer, false, 0,
       "the walk engine: forward and to the left at once, as fast as it goes for 10 s, then a stand"},
      {"engineArc", K::kWalkEngine, "arc", F::kNone, kFieldPlayer, false, 0,
       "the walk engine: 0.4 m/s forward while turning 45 degrees/s for 8 s, then a stand"},
      {"engineStopGo", K::kWalkEngine, "stopAndGo", F::kNone, kFieldPlayer, false, 0,
       "the walk engine: 3 s forward, a stand for 2 s, 3 s forward, then a stand"},
      {"engineZigzag", K::kWalkEngine, "zigzag", F::kNone, kFieldPlayer, false, 0,
       "the walk engine: walking while turning hard, left and right in turn every second for 8 s, then a stand"},
      {"engineDither", K::kWalkEngine, "dither", F::kNone, kFieldPlayer, false, 0,
       "the walk engine: slow steps with hard turns that flip, stops and starts within a few steps, for 4.4 s"},
  };
  trials.insert(trials.end(), rest.begin(), rest.end());
  return trials;
}

}  // namespace

const std::vector<TrialPlan>& TrialPlan::all() {
  // A local static is built once, at the first call, even with several threads, and stays
  // unchanged until the program ends. That keeps the pointers from find valid.
  static const std::vector<TrialPlan> trials = makeTrials();
  return trials;
}

const TrialPlan* TrialPlan::find(const std::string& name) {
  for (const TrialPlan& trial : all()) {
    // The loop variable must stay a reference, or this would return the address of a copy that is
    // gone after the loop. The match is exact and case-sensitive, so "turnL" does not find
    // "turnL9", and a duplicate name would hide the later row.
    if (name == trial.name) return &trial;
  }
  return nullptr;
}
