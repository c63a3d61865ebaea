#ifndef VELMARK_VIEWER_REPLAYFRAME_H
#define VELMARK_VIEWER_REPLAYFRAME_H

#include <string>
#include <vector>

/// One robot at one moment, field frame (metres, heading in degrees, 0 = +x).
struct ReplayRobot {
  bool leftTeam = true;
  int unum = 0;
  double x = 0, y = 0;
  double heading = 0;
  bool lying = false;
};

/// What a viewer shows at one moment of a game.
struct ReplayFrame {
  double time = 0;  // game seconds
  std::string playMode;
  int scoreLeft = 0, scoreRight = 0;
  std::string teamLeft, teamRight;  // "" while a side has none
  double ballX = 0, ballY = 0;
  std::vector<ReplayRobot> robots;
};

/// The per-player figures of a game's summary: named columns, a row per robot.
struct ReplaySummary {
  struct Row {
    bool leftTeam = true;
    int unum = 0;
    std::vector<std::string> values;  // one per column
  };
  std::vector<std::string> columns;
  std::vector<Row> rows;
};

#endif
