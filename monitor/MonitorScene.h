#ifndef VELMARK_MONITOR_MONITORSCENE_H
#define VELMARK_MONITOR_MONITORSCENE_H

#include <array>
#include <string>
#include <vector>

#include "geometry/VecPosition.h"

/// Where a body is in the world, as the monitor shows it.
struct BodyPose {
  VecPosition pos;     // metres, field frame
  double heading = 0;  // degrees, 0 along +x, counted as beam angles are
  double uprightness = 0;  // z component of the body's up axis: 1 upright, about 0 lying
  double forwardUp = 0;    // z component of its forward axis: about 1 lying on the back, -1 on the front
  double rightUp = 0;      // z component of its right axis: about 1 lying on the left side, -1 on the right
};

/// One robot's torso.
struct RobotPose {
  int unum = 0;
  bool leftTeam = true;
  BodyPose torso;
};

/// The ground truth of the real server's monitor port: the scene graph of the
/// last full scene, kept up to date by the change messages, with the ball, the
/// robots' torsos, the play mode, the score and the game time read from it.
class MonitorScene {
 public:
  /// Takes one monitor message, full ("RSG") or change ("RDS"). False when the
  /// message is malformed or its scene cannot be applied; a change whose nodes
  /// do not match the last full scene (or that comes before any) sets
  /// needsFullScene, and the caller then asks for a full scene. A full scene
  /// clears it. The game state predicates are taken in either case.
  bool read(const std::string& message);

  /// The robot of this number and side, or null when the scene has none.
  const RobotPose* findRobot(int unum, bool leftTeam) const;
  /// The name of play mode `index` from the mode list of the first message, or "".
  std::string playModeNameOf(int index) const;

  bool needsFullScene = true;
  double time = 0;  // game time, seconds
  int half = 1;
  int playMode = 0;
  std::string playModeName;
  int scoreLeft = 0, scoreRight = 0;
  int pushes = 0;  // robots pushed so far: the practice server's own count, never the real server's
  std::string teamLeft, teamRight;
  bool ballKnown = false;
  VecPosition ball;
  std::vector<RobotPose> robots;
  std::vector<std::string> playModes;

  /// One node of the scene graph, in the depth-first order of the full scene.
  struct Node {
    int parent = -1;
    std::array<double, 16> local;  // column-major, translation in 12..14
    std::string mesh;              // the mesh it loads, or ""
    std::vector<std::string> materials;
  };
  std::vector<Node> nodes;

 private:
  void updateBodies();
};

#endif
