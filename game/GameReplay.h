#ifndef VELMARK_GAME_GAMEREPLAY_H
#define VELMARK_GAME_GAMEREPLAY_H

#include "game/MatchRecord.h"
#include "viewer/ReplayFrame.h"

class MonitorScene;

/// The real server's ground truth as the viewer's frames and summary.
namespace GameReplay {

/// The scene's moment into `frame`, reusing its storage.
void fill(const MonitorScene& scene, ReplayFrame& frame);
/// The per-player figures of the summary table between game times `from` and `to`.
ReplaySummary summary(const MatchRecord& record, double from, double to);

}  // namespace GameReplay

#endif
