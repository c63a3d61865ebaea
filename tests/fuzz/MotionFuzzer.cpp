// Fuzzes both motion-file readers with the input as the file: first as a
// keyframe file (BasicAgent::loadMoveFromFile(const char*)) with a few motion
// steps, then as an action file read frame by frame (loadMoveFromFile()) with
// a motion step after each frame, until the file ends. Fresh player per input;
// the commands go to a link whose frames go nowhere.

#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "behaviour/Agent.h"
#include "tests/support/LoopbackPeer.h"
#include "world/WorldModel.h"

namespace {

const char* const kFileName = "motion.txt";
const int kKeyframeSteps = 3;
// Far enough from the keyframe load that action frames are read at once.
const int kActionStartCycle = 1000;

// In the build folder, where a run that ends on a finding leaves it behind.
char dir[] = VELMARK_FUZZ_SCRATCH "/motion-XXXXXX";

void removeDir() {
  std::remove(kFileName);
  rmdir(dir);
}

LoopbackPeer peer;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  if (mkdtemp(dir) == nullptr || chdir(dir) != 0) std::abort();
  std::atexit(removeDir);
  if (!peer.link()) std::abort();
  peer.discard();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FILE* file = std::fopen(kFileName, "wb");
  if (file == nullptr || std::fwrite(data, 1, size, file) != size || std::fclose(file) != 0) {
    std::abort();
  }
  Agent* agent = Agent::getSingleton();
  WorldModel* world = WorldModel::getSingleton();

  agent->loadMoveFromFile(kFileName);
  for (int step = 0; step < kKeyframeSteps; ++step) {
    ++world->cycle;
    agent->move();
  }

  world->cycle = kActionStartCycle;
  agent->actionFile.open(kFileName);
  agent->actionFileActive = true;
  agent->actionFileName = kFileName;
  // Every frame but the last ends with a "move" pair, so there are fewer
  // frames than bytes.
  for (size_t frame = 0; frame <= size && agent->actionFileActive; ++frame) {
    ++world->cycle;
    agent->loadMoveFromFile();
    agent->move();
  }
  if (agent->actionFileActive) __builtin_trap();

  Agent::freeSingleton();
  WorldModel::freeSingleton();
  return 0;
}
