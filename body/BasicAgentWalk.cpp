#include <cstdlib>
#include <cstring>
#include <iostream>

#include "body/BasicAgent.h"
#include "geometry/Angles.h"
#include "walk/WalkEngine.h"
#include "world/WorldModel.h"

namespace {

const char* const kWalkParametersFile = "walk.txt";
const char* const kWalkModeVariable = "VELMARK_WALK";
const char* const kFilesMode = "files";
const char* const kEngineMode = "engine";

// The command-table entries of the legs: hip yaw-pitch of the right leg on.
const int kFirstLegJoint = 10;

// The torso's up axis more than 60 degrees from the vertical (gravity's share
// along it below g cos 60) for BasicAgent::kTippedCycles: a fall the steps cannot
// catch. A walk that stepped on would keep the body from coming to rest, and
// the fall detection, which waits for rest, would never see it lying.
const double kTippedUpAcceleration = 4.9;

}  // namespace

void BasicAgent::chooseWalk() {
  const char* mode = std::getenv(kWalkModeVariable);
  if (mode != nullptr && std::strcmp(mode, kFilesMode) == 0) return;
  if (mode != nullptr && *mode != '\0' && std::strcmp(mode, kEngineMode) != 0) {
    std::cerr << kWalkModeVariable << "=" << mode << " is neither " << kFilesMode << " nor " << kEngineMode
              << "; walking with the " << kEngineMode << std::endl;
  }
  WalkParameters parameters;
  std::string error;
  if (!WalkParameters::read(kWalkParametersFile, parameters, error)) {
    std::cerr << "walk parameters: " << error << "; walking with the action files" << std::endl;
    return;
  }
  walkEngine = std::make_unique<WalkEngine>(parameters);
}

bool BasicAgent::walkAtRest() const {
  return walkEngine == nullptr || walkEngine->standing() || walkEngine->state() == WalkEngine::State::kIdle;
}

bool BasicAgent::legPosePlaying() const {
  if (moveCyclesLeft < 1) return false;
  for (int k = kFirstLegJoint; k < kJointCount; ++k) {
    if (jointCommands[k].active) return true;
  }
  return false;
}

void BasicAgent::countTipped() { tippedCycles_ = accelerometer.z < kTippedUpAcceleration ? tippedCycles_ + 1 : 0; }

bool BasicAgent::torsoTipped() const { return tippedCycles_ >= kTippedCycles; }

bool BasicAgent::walkEngineStep() {
  if (walkEngine == nullptr) return false;
  const int cycle = WorldModel::getSingleton()->cycle;
  // Tipped over, the walk lets go, and the body's message of zero speeds
  // stops its joints.
  countTipped();
  const bool tipped = torsoTipped();
  // Whatever else moved the legs since the walk's last cycle (a beam's pose,
  // a dive, a get-up, a kick, an action file) leaves them where the walk's
  // plan no longer is.
  const bool legsTaken =
      tipped || fallState != 0 || slowKick != 0 || actionFileActive || !sequenceIdle || legPosePlaying();
  if (legsTaken || lastWalkCycle_ != cycle - 1) walkEngine->release();
  if (legsTaken) return false;
  if (walkEngine->state() == WalkEngine::State::kIdle && !walkRequest.walk) return false;
  // A pose of other joints (the head turned to the ball) goes on beside the walk.
  if (moveCyclesLeft > 0) move();
  WalkSensors sensors;
  for (int k = 0; k < kJointCount; ++k) sensors.angles[k] = Deg2Rad(commandJoints_[k]->angle);
  sensors.gyroX = Deg2Rad(gyro.x);
  sensors.gyroY = Deg2Rad(gyro.y);
  sensors.gyroZ = Deg2Rad(gyro.z);
  sensors.accX = accelerometer.x;
  sensors.accY = accelerometer.y;
  sensors.accZ = accelerometer.z;
  sensors.leftFootForce = leftFootForce.z;
  sensors.rightFootForce = rightFootForce.z;
  walkEngine->cycle(sensors, walkRequest.velocity, walkRequest.walk);
  startMotionText(walkText_);
  for (int k = 0; k < kJointCount; ++k) {
    if (walkEngine->driven[k]) appendSpeed(walkText_, jointCommands[k].effectorName, walkEngine->speeds[k]);
  }
  sendCommand(walkText_);
  lastMoveCycle = cycle;
  lastWalkCycle_ = cycle;
  return true;
}
