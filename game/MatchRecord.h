#ifndef VELMARK_GAME_MATCHRECORD_H
#define VELMARK_GAME_MATCHRECORD_H

#include <string>
#include <vector>

#include "geometry/VecPosition.h"

class MonitorScene;

/// One moment of a robot's torso as the monitor showed it.
struct TrackSample {
  double time;  // game seconds
  VecPosition pos;
  double heading;
  double uprightness;
};

/// A position a player said ("P,unum,x,y") and where its robot truly was then.
struct PositionReport {
  double time;
  VecPosition reported;  // field frame
  VecPosition truth;
};

struct PlayerTrack {
  int unum = 0;
  std::vector<TrackSample> samples;
  std::vector<PositionReport> reports;
};

struct BallSample {
  double time;
  VecPosition pos;
};

struct PlayModeChange {
  double time;
  std::string name;
};

/// The ground truth of one game of one team: every robot's track, the ball's
/// path and the players' position reports against the truth.
class MatchRecord {
 public:
  /// Takes the team's robots and the ball from a scene whose game time moved on.
  void addScene(const MonitorScene& scene);
  /// A report said by the player `unum` in its team's frame, with the truth of `scene`.
  void addReport(int unum, const VecPosition& reported, const MonitorScene& scene);
  /// Writes "time,unum,x,y,heading,uprightness" rows of every track, then
  /// "time,ball,x,y" rows, then "time,P<unum>,x,y" rows of the position
  /// reports; false when the file cannot be written.
  bool saveCsv(const std::string& path) const;

  PlayerTrack* track(int unum);
  const PlayerTrack* track(int unum) const;

  bool leftTeam = true;  // the side of the team recorded
  std::vector<PlayerTrack> players;  // in the order they first appeared
  std::vector<BallSample> ball;
  std::vector<PlayModeChange> playModes;
  double lastTime = -1;
};

#endif
