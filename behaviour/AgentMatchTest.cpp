#include <cstdio>
#include <string>
#include <vector>

#include "body/BodyTestFixture.h"
#include "parser/SLangParser.h"

namespace {

using Frames = std::vector<std::string>;

const char* const kSync = "(syn)";

// A defender through a scripted start of a match: before kick-off until cycle
// 44, then play-on; from cycle 61 on it lies on its back.
class MatchTest : public BodyTest {
 protected:
  void SetUp() override {
    BodyTest::SetUp();
    agent->unum = 3;
    writeFile("back2.txt", "RER 0.2 MOVE 1");
    writeFile("back3.txt", "RER 0.3 MOVE 1");
    writeFile("back4.txt", "RER 0.4 MOVE 1");
  }

  // One pass of the main loop on the message of `cycle`: the frames sent
  // before the closing sync.
  Frames pass(int cycle) {
    const bool beforeKickOff = cycle < 45;
    const double accelerationY = cycle > 60 ? 9.81 : 0;
    char message[256];
    std::snprintf(message, sizeof message,
                  "((time (now %.2f))(GS (unum 3) (team left) (t %.2f) (pm %s))"
                  "(ACC (n torso) (a 0.00 %.2f %.2f)))",
                  4.0 + 0.02 * cycle, beforeKickOff ? 0.0 : 0.02 * (cycle - 45),
                  beforeKickOff ? "BeforeKickOff" : "PlayOn", accelerationY,
                  cycle > 60 ? 0.0 : 9.81);
    SLangParser::updateFromServerMsg(message);
    EXPECT_EQ(cycle, world->cycle);
    world->vision.setFlagPos(world->teamSide);
    agent->agentLoop();
    Connection::getSingleton()->PutMSG(kSync);
    Frames sent;
    std::string frame;
    while (server->readFrame(frame) && frame != kSync) sent.push_back(frame);
    return sent;
  }
};

bool startsWith(const std::string& text, const std::string& start) {
  return text.compare(0, start.size(), start) == 0;
}

TEST_F(MatchTest, RegistersBeamsScansAndGetsUp) {
  link();
  std::vector<int> fileLoads;
  std::string printed = printedBy([&] {
    for (int cycle = 1; cycle <= 350; ++cycle) {
      SCOPED_TRACE(cycle);
      Frames frames = pass(cycle);
      const bool says = cycle % 20 == 0;
      // The motion step says the position in its own message; a beam pass,
      // which has none, says it in a message of its own.
      const bool beamPass = cycle >= 20 && cycle < 45;
      if (cycle < 10 || (cycle > 10 && cycle < 20)) {
        EXPECT_EQ(1u, frames.size());
        EXPECT_EQ(kFill, frames.at(0));
      } else if (cycle == 10) {
        EXPECT_EQ((Frames{filled("(init (unum 3)(teamname Karvenlo))"), kFill}), frames);
      } else if (cycle < 45) {
        EXPECT_EQ(filled("(beam -6.15 0.50 -0)"), frames.at(0));
        EXPECT_EQ(says ? 2u : 1u, frames.size());
      } else if (cycle < 50 || cycle > 70 || cycle % 2 != 0) {  // scans until the fall is noticed
        EXPECT_EQ(1u, frames.size());
        EXPECT_FALSE(startsWith(frames.at(0), filled("(he1 ")));
      } else {
        EXPECT_EQ(2u, frames.size());
        EXPECT_TRUE(startsWith(frames.at(0), filled("(he1 ")));
      }
      // Without landmarks in view the position is where the beam put it,
      // from the pass after the first beam on.
      const std::string position = cycle == 20 ? "(say P,3,0,0)" : "(say P,3,-6.15,0.5)";
      if (says && beamPass) {
        EXPECT_EQ(filled(position), frames.back());
      } else if (says) {
        EXPECT_NE(std::string::npos, frames.back().find(position)) << frames.back();
        EXPECT_TRUE(startsWith(frames.back(), kFill)) << "the motion step's message";
      }
      if (agent->keyframeLoadCycle == cycle) fileLoads.push_back(cycle);
    }
  });
  EXPECT_EQ((std::vector<int>{181, 241, 341}), fileLoads);  // lying from 61, noticed at 70
  EXPECT_EQ(0.4, agent->jointCommands[5].target);
  EXPECT_EQ(1, agent->fallState);
  EXPECT_NE(std::string::npos, printed.find("BEAAM (beam -6.15 0.50 -0)\n"));
  EXPECT_EQ(printed.find("bodystate: 1\n"), printed.rfind("bodystate: 1\n"));
  EXPECT_NE(std::string::npos, printed.find("bodystate: 1\n"));
}

}  // namespace
