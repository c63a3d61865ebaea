#include <cmath>
#include <iostream>

#include "body/BasicAgent.h"
#include "world/WorldModel.h"

// A get-up sequence: a first pose set directly, three keyframe files, then the
// robot counts as upright. Offsets are cycles after the sequence's start; a
// step is done in the first call after its offset has passed.
struct GetUpSequence {
  int firstPoseAfter;
  double shoulderPitchTarget;  // radians, both shoulder pitches
  int firstPoseCycles;
  int fileAfter[3];
  const char* files[3];
  int uprightAfter;
};

namespace {

const GetUpSequence kFromBack = {
    49, -1.57, 45, {109, 169, 269}, {"back2.txt", "back3.txt", "back4.txt"}, 499};
const GetUpSequence kFromFront = {
    9, 0.0, 20, {109, 159, 239}, {"front2.txt", "front3.txt", "front4.txt"}, 349};

// A lying robot measures gravity along its torso's y (back or front) or x
// (side) axis, m/s².
const double kLyingAcceleration = 6;

// A fall is read only once the body has come to rest on one side: while it
// falls and hits the ground the reading swings through every direction (a
// fall backwards first reads as one forwards), so the side is taken after this
// many readings in a row of that side with about g in all.
const int kLyingReadings = 10;
const double kGravity = 9.81;
const double kRestTolerance = 3;  // m/s²

// Command-table entries of the first get-up pose.
const int kLShoulderPitch = 6;
const int kRShoulderPitch = 2;
const int kLAnklePitch = 20;
const int kRAnklePitch = 14;

// A roll from the side waits this long after the start of a dive.
const int kRollAfterDiveCycles = 99;

int currentCycle() { return WorldModel::getSingleton()->cycle; }

}  // namespace

namespace {

// The side the accelerometer reads: 0 upright, else as fallState counts.
int lyingSide(const VecPosition& a) {
  if (a.y > kLyingAcceleration) return 1;
  if (a.y < -kLyingAcceleration) return 2;
  if (a.x < -kLyingAcceleration) return 3;
  if (a.x > kLyingAcceleration) return 4;
  return 0;
}

bool atRest(const VecPosition& a) {
  return std::fabs(a.getMagnitude() - kGravity) <= kRestTolerance;
}

}  // namespace

void BasicAgent::checkBodyState() {
  const int side = atRest(accelerometer) ? lyingSide(accelerometer) : 0;
  lyingSideReadings = side != 0 && side == lastLyingSide ? lyingSideReadings + 1 : 1;
  lastLyingSide = side;
  fallState = side != 0 && lyingSideReadings >= kLyingReadings ? side : 0;
  if (fallState == 0) return;
  std::cout << "bodystate: " << fallState << std::endl;
}

void BasicAgent::startSequence() {
  if (!sequenceIdle) return;
  for (int step = 0; step < 5; ++step) sequenceFlags[step] = true;
  sequenceIdle = false;
  sequenceStartCycle = currentCycle();
}

void BasicAgent::runGetUp(const GetUpSequence& sequence) {
  startSequence();
  const int s = sequenceStartCycle;
  const int t = currentCycle();
  if (t > s + sequence.firstPoseAfter && sequenceFlags[0]) {
    sequenceFlags[0] = false;
    zeroJoints();  // also sets the get-up gains
    const int entries[] = {kLShoulderPitch, kRShoulderPitch, kLAnklePitch, kRAnklePitch};
    const double targets[] = {sequence.shoulderPitchTarget, sequence.shoulderPitchTarget, 0, 0};
    for (int k = 0; k < 4; ++k) {
      jointCommands[entries[k]].active = true;
      jointCommands[entries[k]].target = targets[k];
    }
    startPose(sequence.firstPoseCycles);
  }
  for (int file = 0; file < 3; ++file) {
    if (t > s + sequence.fileAfter[file] && sequenceFlags[file + 1]) {
      sequenceFlags[file + 1] = false;
      loadMoveFromFile(sequence.files[file]);
    }
  }
  if (t > s + sequence.uprightAfter && sequenceFlags[4]) {
    sequenceIdle = true;
    sequenceFlags[4] = false;
    fallState = 0;
  }
}

void BasicAgent::Back() { runGetUp(kFromBack); }

void BasicAgent::Front() { runGetUp(kFromFront); }

void BasicAgent::Right2Back() {
  if (currentCycle() <= jumpCycle + kRollAfterDiveCycles) return;
  loadMoveFromFile("JumpR2.txt");
  fallState = 1;
}

void BasicAgent::Left2Back() {
  if (currentCycle() <= jumpCycle + kRollAfterDiveCycles) return;
  loadMoveFromFile("JumpL2.txt");
  fallState = 1;
}

void BasicAgent::JumpR() {
  loadMoveFromFile("JumpR1.txt");
  jumpCycle = currentCycle();
}

void BasicAgent::JumpL() {
  loadMoveFromFile("JumpL1.txt");
  jumpCycle = currentCycle();
}

void BasicAgent::GetUP() {
  switch (fallState) {
    case 1:
      Back();
      break;
    case 2:
      Front();
      break;
    case 3:
      Right2Back();
      break;
    case 4:
      Left2Back();
      break;
    default:
      break;
  }
  if (fallState == 0) checkBodyState();
}
