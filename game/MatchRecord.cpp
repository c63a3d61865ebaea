/*
 * Collects the time series of one team and the ball from monitor scenes. addScene adds samples and
 * creates a player's track when it first sees the robot; addReport pairs a position the player
 * stated with the true one, and depends on that track being there. Everything is stored in the
 * field's frame, so reports of the right team are turned on entry. saveCsv writes it all out.
 */
#include "game/MatchRecord.h"

#include <fstream>

#include "monitor/MonitorScene.h"

namespace {

/// The team's frame is the field's for the left team and turned half round for the right.
VecPosition toField(const VecPosition& p, bool leftTeam) {
  // Half a turn negates x and y and leaves the height: (3, 2) becomes (-3, -2).
  return leftTeam ? p : VecPosition(-p.getX(), -p.getY(), p.getZ());
}

}  // namespace

PlayerTrack* MatchRecord::track(int unum) {
  for (PlayerTrack& t : players) {
    if (t.unum == unum) return &t;
  }
  return nullptr;
}

const PlayerTrack* MatchRecord::track(int unum) const {
  // Shares the search of the other overload, which changes nothing itself.
  return const_cast<MatchRecord*>(this)->track(unum);
}

void MatchRecord::addScene(const MonitorScene& scene) {
  // Drops a scene with a repeated or older time, so the times in each series rise strictly.
  if (scene.time <= lastTime) return;
  lastTime = scene.time;
  // Stores a mode only when its name differs from the last one.
  if (playModes.empty() || playModes.back().name != scene.playModeName) {
    playModes.push_back({scene.time, scene.playModeName});
  }
  for (const RobotPose& robot : scene.robots) {
    if (robot.leftTeam != leftTeam) continue;
    PlayerTrack* t = track(robot.unum);
    if (t == nullptr) {
      players.push_back(PlayerTrack());
      t = &players.back();
      t->unum = robot.unum;
    }
    t->samples.push_back({scene.time, robot.torso.pos, robot.torso.heading, robot.torso.uprightness});
  }
  // An unknown ball leaves a gap in the series instead of a made-up position.
  if (scene.ballKnown) ball.push_back({scene.time, scene.ball});
}

void MatchRecord::addReport(int unum, const VecPosition& reported, const MonitorScene& scene) {
  const RobotPose* robot = scene.findRobot(unum, leftTeam);
  PlayerTrack* t = track(unum);
  // A report is dropped when the robot is missing from this scene or has no track yet.
  if (robot == nullptr || t == nullptr) return;
  VecPosition truth = robot->torso.pos;
  // Takes off the torso's height, leaving the point on the ground.
  truth.setZ(0);
  t->reports.push_back({scene.time, toField(reported, leftTeam), truth});
}

bool MatchRecord::saveCsv(const std::string& path) const {
  std::ofstream out(path);
  if (!out) return false;
  out << "time,unum,x,y,heading,uprightness\n";
  for (const PlayerTrack& t : players) {
    for (const TrackSample& s : t.samples) {
      out << s.time << "," << t.unum << "," << s.pos.getX() << "," << s.pos.getY() << ","
          << s.heading << "," << s.uprightness << "\n";
    }
  }
  for (const BallSample& b : ball) {
    // The second column tells the rows apart: a bare number for a track, "ball", or "P3" for a
    // report by player 3. The empty last fields keep six columns.
    out << b.time << ",ball," << b.pos.getX() << "," << b.pos.getY() << ",,\n";
  }
  for (const PlayerTrack& t : players) {
    for (const PositionReport& r : t.reports) {
      out << r.time << ",P" << t.unum << "," << r.reported.getX() << "," << r.reported.getY() << ",,\n";
    }
  }
  return static_cast<bool>(out);
}
