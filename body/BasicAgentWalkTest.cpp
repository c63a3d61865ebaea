#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "body/BodyTestFixture.h"
#include "walk/WalkEngine.h"

namespace {

using Frames = std::vector<std::string>;

// A player made afresh, after the test has written its walk.txt, with the
// walk engine asked for.
class WalkTest : public BodyTest {
 protected:
  void TearDown() override {
    setenv("VELMARK_WALK", "files", 1);
    BodyTest::TearDown();
  }

  /// What a fresh player prints on standard error as it chooses its walk.
  std::string remake(const char* mode) {
    Agent::freeSingleton();
    setenv("VELMARK_WALK", mode, 1);
    testing::internal::CaptureStderr();
    agent = Agent::getSingleton();
    return testing::internal::GetCapturedStderr();
  }

  void writeParameters(const std::string& change = "") {
    std::ifstream committed(std::string(VELMARK_MOTIONS_DIR) + "/walk.txt");
    std::string text((std::istreambuf_iterator<char>(committed)), std::istreambuf_iterator<char>());
    writeFile("walk.txt", text + change);
  }
};

TEST_F(WalkTest, WalksWithTheEngineByDefault) {
  writeParameters();
  EXPECT_EQ("", remake(""));
  EXPECT_NE(nullptr, agent->walkEngine);
  EXPECT_EQ("", remake("engine"));
  EXPECT_NE(nullptr, agent->walkEngine);
}

TEST_F(WalkTest, WalksWithTheActionFilesWhenAsked) {
  writeParameters();
  EXPECT_EQ("", remake("files"));
  EXPECT_EQ(nullptr, agent->walkEngine);
}

struct Unusable {
  const char* what;
  const char* change;  // appended to the committed file; null: no file
  const char* said;
};

class WalkUnusableTest : public WalkTest, public ::testing::WithParamInterface<Unusable> {};

TEST_P(WalkUnusableTest, SaysSoInOneLineAndWalksWithTheActionFiles) {
  if (GetParam().change != nullptr) writeParameters(GetParam().change);
  const std::string said = remake("engine");
  EXPECT_EQ(nullptr, agent->walkEngine);
  EXPECT_EQ(std::string("walk parameters: ") + GetParam().said + "; walking with the action files\n", said);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WalkUnusableTest,
    ::testing::Values(Unusable{"missing", nullptr, "walk.txt: cannot be read"},
                      Unusable{"unknown", "stride 0.1\n", "walk.txt:29: unknown key \"stride\""},
                      Unusable{"repeated", "# again\nsway 9\n", "walk.txt:30: \"sway\" given twice"}),
    [](const ::testing::TestParamInfo<Unusable>& info) { return std::string(info.param.what); });

TEST_F(WalkTest, AnUnknownModeIsSaidAndTheEngineWalks) {
  writeParameters();
  EXPECT_EQ("VELMARK_WALK=fast is neither files nor engine; walking with the engine\n", remake("fast"));
  EXPECT_NE(nullptr, agent->walkEngine);
}

// Asked to walk, the engine sends the legs' and arms' speeds in the motion
// step's message, with the position message the step carries; the head's are
// left to the head.
TEST_F(WalkTest, SendsItsSpeedsInTheMotionStepsMessage) {
  writeParameters();
  remake("engine");
  link("127.0.0.92");
  agent->motionSay = "P,4,1,2";
  const Frames idle = bodyCycle(30);
  EXPECT_EQ(Frames{filled("(say P,4,1,2)")}, idle);
  agent->motionSay = "P,4,1,2";
  agent->walkRequest.walk = true;
  agent->walkRequest.velocity.forward = 0.5;
  const Frames walking = bodyCycle(31);
  ASSERT_EQ(1u, walking.size());
  EXPECT_EQ(0u, walking[0].find(filled("(say P,4,1,2)(rae1 ")));
  for (const char* effector : {"(rle1 ", "(rle6 ", "(lle3 ", "(lae4 "}) {
    EXPECT_NE(std::string::npos, walking[0].find(effector)) << effector;
  }
  EXPECT_EQ(std::string::npos, walking[0].find("(he1 "));
  EXPECT_EQ(WalkEngine::State::kStarting, agent->walkEngine->state());
}

// A fall hands the legs to the get-up at once, and the walk starts again
// from the pose it then finds.
TEST_F(WalkTest, AFallTakesTheLegsFromTheWalk) {
  writeParameters();
  remake("engine");
  link("127.0.0.93");
  agent->walkRequest.walk = true;
  bodyCycle(40);
  EXPECT_EQ(WalkEngine::State::kStarting, agent->walkEngine->state());
  agent->fallState = 1;
  EXPECT_FALSE(agent->walkEngineStep());
  EXPECT_EQ(WalkEngine::State::kIdle, agent->walkEngine->state());
  EXPECT_TRUE(agent->walkAtRest());
}

}  // namespace
