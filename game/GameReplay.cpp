/*
 * Turns ground truth into what the replay viewer shows: one scene into one frame, and a match
 * record into the summary table.
 */
#include "game/GameReplay.h"

#include "game/PlayerFigures.h"
#include "monitor/MonitorScene.h"
#include "viewer/ReplayWriter.h"

void GameReplay::fill(const MonitorScene& scene, ReplayFrame& frame) {
  frame.time = scene.time;
  frame.playMode = scene.playModeName;
  frame.scoreLeft = scene.scoreLeft;
  frame.scoreRight = scene.scoreRight;
  frame.teamLeft = scene.teamLeft;
  frame.teamRight = scene.teamRight;
  frame.ballX = scene.ball.getX();
  frame.ballY = scene.ball.getY();
  frame.robots.resize(scene.robots.size());
  for (size_t i = 0; i < scene.robots.size(); ++i) {
    const RobotPose& r = scene.robots[i];
    // Lying is judged from this moment alone, so a robot between kDown and kUp while getting up is
    // not lying here, though GameSummary::tracks still counts it as down.
    frame.robots[i] = {r.leftTeam, r.unum, r.torso.pos.getX(), r.torso.pos.getY(), r.torso.heading,
                       r.torso.uprightness < PlayerFigures::kDown};
  }
}

ReplaySummary GameReplay::summary(const MatchRecord& record, double from, double to) {
  ReplaySummary s;
  s.columns = {"walked_m", "falls", "getups", "down_s", "reports", "err_median"};
  for (const PlayerTrack& t : record.players) {
    PlayerFigures f = PlayerFigures::of(t, from, to);
    // The values stand in the order of the columns above; one record covers one team, so every row
    // takes its side.
    s.rows.push_back({record.leftTeam, t.unum,
                      {ReplayWriter::fixed(f.walked, 2), std::to_string(f.falls), std::to_string(f.getUps),
                       ReplayWriter::fixed(f.secondsDown, 1), std::to_string(f.reports), ReplayWriter::fixed(f.errMedian, 3)}});
  }
  return s;
}
