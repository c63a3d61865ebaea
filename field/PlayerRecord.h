#ifndef VELMARK_FIELD_PLAYERRECORD_H
#define VELMARK_FIELD_PLAYERRECORD_H

#include <string>
#include <vector>

#include "field/Robot.h"
#include "geometry/VecPosition.h"

/// What the practice server keeps about one connected player, for the summary
/// and the picture; it outlives the connection.
struct PlayerRecord {
  int client = 0;  // connection number, from 1
  bool robot = false;  // sent the scene command
  bool initialised = false;
  std::string initProblem;  // why an init was refused
  long initCycle = 0;  // perception messages it had received when its init came
  std::string team;
  int unum = 0;
  Side side = Side::None;

  int beams = 0;  // beams carried out
  double beamX = 0, beamY = 0, beamRotation = 0;  // the last one, team frame

  std::vector<double> reportErrors;     // metres, one per position message
  std::vector<VecPosition> reported;    // the reported positions, field frame
  long messages = 0;
  long bytes = 0;
  long cycles = 0;  // perception messages sent to it
  std::string ended;  // how its connection ended; empty while connected

  VecPosition position;  // last true position, field frame
  double heading = 0;
  bool lying = false;
  int falls = 0;         // times it came to lie
  int getUps = 0;        // times it stood up again
  double walked = 0;     // metres its torso covered in play, sampled every half second
  std::vector<VecPosition> track;  // those samples, field frame
};

#endif
