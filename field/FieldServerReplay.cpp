// The practice server's game as the viewer's replay.
#include "field/FieldServer.h"
#include "field/Summary.h"
#include "viewer/ReplayWriter.h"

void FieldServer::recordReplay(const std::vector<const Robot*>& list) {
  if (!replay_.isOpen() || cycle_ % kMonitorCycles != 0) return;
  // The server's clock, not the game's: that one stands still before the
  // kick-off and after a goal, when the robots are beamed and walk back.
  frame_.time = now_;
  frame_.playMode = game_.playMode();
  frame_.scoreLeft = game_.scoreLeft();
  frame_.scoreRight = game_.scoreRight();
  frame_.teamLeft = teams_[0];
  frame_.teamRight = teams_[1];
  frame_.ballX = ball.x;
  frame_.ballY = ball.y;
  frame_.robots.clear();
  for (const Robot* r : list) {
    if (!r->initialised) continue;
    frame_.robots.push_back({r->side != Side::Right, r->unum, r->position.x, r->position.y, r->heading, r->lying()});
  }
  replay_.add(frame_);
}

void FieldServer::finishReplay(std::ostream& out) {
  if (!replay_.isOpen()) return;
  ReplaySummary summary;
  summary.columns = {"walked_m", "falls", "get_ups", "lying_at_end", "reports", "err_median"};
  for (const PlayerRecord& r : records) {
    if (!r.initialised) continue;
    summary.rows.push_back({r.side != Side::Right, r.unum,
                            {ReplayWriter::fixed(r.walked, 2), std::to_string(r.falls), std::to_string(r.getUps),
                             r.lying ? "yes" : "no", std::to_string(r.reportErrors.size()),
                             r.reportErrors.empty() ? "-" : ReplayWriter::fixed(Summary::median(r.reportErrors), 3)}});
  }
  if (!replay_.finish(summary)) {
    say(replay_.error);
    return;
  }
  out << "replay: " << replay_.path << "\npage: " << GameRecorder::pagePath(replay_.path) << "\n";
}
