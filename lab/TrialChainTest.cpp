#include "lab/TrialChain.h"

#include <gtest/gtest.h>

#include "lab/TrialPlan.h"

namespace {

// Plays a chain and writes down what the player was asked for. Like the
// player, a motion asked for while a walk is wanted only ends that walk.
class RecordingPlayer : public ChainPlayer {
 public:
  void walk(bool shallWalk) override {
    wanted = shallWalk;
    calls += shallWalk ? "walk " : "walkend ";
  }
  bool walkWanted() const override { return wanted; }
  void start(const std::string& motion) override {
    if (wanted) {
      wanted = false;
      calls += "(" + motion + " ends the walk) ";
      return;
    }
    calls += motion + " ";
  }

  std::string play(TrialChain& chain) {
    for (int i = 0; i < 100; ++i) {
      if (chain.advance(*this)) return calls;
    }
    return calls + "... never ends";
  }

  bool wanted = false;
  std::string calls;
};

TEST(TrialChain, AsksForEachFileInTurn) {
  struct Case {
    const char* steps;
    int loops;
    const char* calls;
  };
  const Case cases[] = {
      {"walk walkend", 2, "walk walk walk walkend "},
      {"walk walkend", 0, "walk walkend "},
      {"sideL sideL", 8, "sideL sideL "},
      {"walk walkend turnL40 walk walkend", 1, "walk walk walkend turnL40 walk walk walkend "},
      // Asked for during the walk: the walk ends the player's way, then the
      // motion is asked for again and plays.
      {"walk turnL40 walk walkend", 1, "walk walk (turnL40 ends the walk) turnL40 walk walk walkend "},
      {"walk sideL sideL", 1, "walk walk (sideL ends the walk) sideL sideL "},
      {"", 3, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.steps);
    TrialChain chain(c.steps, c.loops);
    RecordingPlayer player;
    EXPECT_EQ(c.calls, player.play(chain));
    // Through once, it stays through.
    EXPECT_TRUE(chain.advance(player));
  }
}

TEST(TrialChain, CountsItsWalks) {
  EXPECT_EQ(2, TrialChain("walk walkend turnL40  walk walkend", 4).walks());
  EXPECT_EQ(0, TrialChain("sideL sideL", 4).walks());
  EXPECT_EQ((std::vector<std::string>{"walk", "walkend", "sideL"}), TrialChain::words(" walk\twalkend sideL "));
}

// Every chain trial names only the walk's steps and motions the player knows,
// and the seams the behaviour plays have trials.
TEST(TrialChain, ChainTrialsNameKnownMotions) {
  const std::vector<std::string> known = {"walk", "walkend", "sideL", "sideR", "sideLm", "sideRm",
                                          "turnL15", "turnR15", "turnL40", "turnR40", "turnL60", "turnR60"};
  int chains = 0;
  for (const TrialPlan& plan : TrialPlan::all()) {
    if (plan.kind != TrialKind::kChain) continue;
    ++chains;
    SCOPED_TRACE(plan.name);
    const std::vector<std::string> steps = TrialChain::words(plan.motion);
    EXPECT_FALSE(steps.empty());
    for (const std::string& step : steps) {
      EXPECT_NE(std::find(known.begin(), known.end(), step), known.end()) << step;
    }
  }
  EXPECT_GT(chains, 1);
  for (const char* seam : {"walk", "walkTurnWalk", "walkIntoTurn", "walkSideL", "walkSideR", "sideLs", "sideRs"}) {
    const TrialPlan* plan = TrialPlan::find(seam);
    ASSERT_NE(nullptr, plan) << seam;
    EXPECT_EQ(TrialKind::kChain, plan->kind) << seam;
  }
}

}  // namespace
