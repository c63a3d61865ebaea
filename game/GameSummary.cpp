/*
 * Works out the figures and the text printed after a game from the samples in a match record.
 * print() writes the score, then the player table, the legend, the play modes and the ball's part,
 * which in turn draws on ballPath(), ballTravel() and firstReach(). tracks() and ballPath() also
 * supply the points for the picture. Times are printed relative to the start of the window. The
 * samples are expected in time order.
 */
#include "game/GameSummary.h"

#include <cmath>
#include <cstdio>

#include "game/PlayerFigures.h"

namespace {

// The names are as wide as the fields of the format in printPlayers(), so a change to one needs
// the other.
const char* const kHeader =
    "unum walked_m falls getups down_s longest_down_s reports err_median err_walking err_max ended\n";

const char* const kLegend =
    "walked_m: metres the torso moved along the ground while upright (points 0.5 s apart);\n"
    "falls, getups: lying (torso up axis below 0.5 upright) and standing again (above 0.8);\n"
    "down_s, longest_down_s: seconds lying in all and at the longest; reports: the position\n"
    "messages it said (\"P,unum,x,y\"); err_*: metres between a reported position and the\n"
    "truth, median, median while it walked (upright, over 0.03 m/s), largest.\n";

const double kBallPathStep = 10;  // seconds between the printed points of the ball's path

}  // namespace

double GameSummary::ballTravel(const MatchRecord& record, double from, double to) {
  double travel = 0;
  const BallSample* anchor = nullptr;
  for (const BallSample& b : record.ball) {
    if (b.time < from || b.time > to) continue;
    // Only points at least kStride apart are joined, so small shaking between close samples does
    // not add up as rolling. What follows the last such point is not counted.
    if (anchor != nullptr && b.time - anchor->time < PlayerFigures::kStride) continue;
    if (anchor != nullptr) travel += (b.pos - anchor->pos).getMagnitude();
    anchor = &b;
  }
  return travel;
}

namespace {

// The first time in [from, to] the track's torso came within the reach of
// the ball from farther away, with the ball as last seen at or before the
// torso's sample; a negative number when never. Being within reach at the
// start does not count: the kick-off taker stands at the ball, and a ball
// put elsewhere at the kick-off is seen at the centre spot first.
double reachTime(const PlayerTrack& track, const std::vector<BallSample>& ball, double from, double to) {
  // Moves forward only, across all the torso samples, which makes one pass over both lists enough.
  size_t b = 0;
  bool wasAway = false;
  for (const TrackSample& s : track.samples) {
    if (s.time < from || s.time > to) continue;
    while (b + 1 < ball.size() && ball[b + 1].time <= s.time) ++b;
    if (ball.empty() || ball[b].time > s.time) continue;
    const double d = std::hypot(s.pos.getX() - ball[b].pos.getX(), s.pos.getY() - ball[b].pos.getY());
    if (d < GameSummary::kReach && wasAway) return s.time;
    // A player 0.1 m from the ball at the start sets nothing here; once the ball lies 3 m off, the
    // next approach below 0.3 m counts.
    wasAway = wasAway || d >= GameSummary::kReach;
  }
  return -1;
}

}  // namespace

BallReach GameSummary::firstReach(const MatchRecord& record, double from, double to) {
  BallReach first;
  for (const PlayerTrack& t : record.players) {
    const double time = reachTime(t, record.ball, from, to);
    // An equal time does not replace the first, so a tie goes to the player listed earlier. With
    // arrivals 4.4 s and then 2.4 s after from, the second player takes over.
    if (time < 0 || (first.unum >= 0 && time - from >= first.seconds)) continue;
    first.unum = t.unum;
    first.seconds = time - from;
  }
  return first;
}

std::vector<VecPosition> GameSummary::ballPath(const MatchRecord& record, double from, double to) {
  std::vector<VecPosition> path;
  for (const BallSample& b : record.ball) {
    if (b.time >= from && b.time <= to) path.push_back(b.pos);
  }
  return path;
}

std::vector<SvgTrack> GameSummary::tracks(const MatchRecord& record, double from, double to) {
  std::vector<SvgTrack> tracks;
  for (const PlayerTrack& t : record.players) {
    SvgTrack track;
    track.unum = t.unum;
    track.leftTeam = record.leftTeam;
    bool down = false;
    for (const TrackSample& s : t.samples) {
      if (s.time < from || s.time > to) continue;
      track.points.push_back(s.pos);
      track.heading = s.heading;
      // Here down still holds the state before this sample, so only the step from up to lying
      // marks a fall. A player already lying at the first sample in the window gets one too.
      if (!down && s.uprightness < PlayerFigures::kDown) track.falls.push_back(s.pos);
      // Two thresholds keep a wobble from counting twice: with 0.5 and 0.8, uprightness 0.4, 0.7,
      // 0.4 is one fall, and only a value above 0.8 ends it.
      down = down ? s.uprightness <= PlayerFigures::kUp : s.uprightness < PlayerFigures::kDown;
    }
    track.lying = down;
    tracks.push_back(track);
  }
  return tracks;
}

void GameSummary::print(const MatchRecord& record, double from, double to, int scoreLeft,
                        int scoreRight, const std::vector<std::string>& ends, std::ostream& out) {
  char line[256];
  std::snprintf(line, sizeof(line), "%.1f s of play after the kick-off; score %d : %d\n", to - from,
                scoreLeft, scoreRight);
  out << line;
  printPlayers(record, from, to, ends, out);
  out << kLegend << "play modes:";
  for (const PlayModeChange& change : record.playModes) {
    // Modes before from are printed too, with a negative time: one at 5 with from = 10 shows as
    // -5.0s.
    if (change.time > to) break;
    std::snprintf(line, sizeof(line), " %.1fs %s", change.time - from, change.name.c_str());
    out << line;
  }
  out << "\n";
  printBall(record, from, to, out);
}

void GameSummary::printPlayers(const MatchRecord& record, double from, double to,
                               const std::vector<std::string>& ends, std::ostream& out) {
  char line[256];
  out << kHeader;
  for (const PlayerTrack& t : record.players) {
    PlayerFigures f = PlayerFigures::of(t, from, to);
    std::string ended = t.unum >= 0 && size_t(t.unum) < ends.size() && !ends[t.unum].empty()
                            ? ends[t.unum]
                            : "running";
    std::snprintf(line, sizeof(line), "%4d %8.2f %5d %6d %6.1f %14.1f %7zu %10.3f %11.3f %7.3f %s%s\n",
                  t.unum, f.walked, f.falls, f.getUps, f.secondsDown, f.longestDown, f.reports,
                  f.errMedian, f.errMedianWalking, f.errMax, ended.c_str(),
                  f.downAtEnd ? " (lying at the end)" : "");
    out << line;
  }
}

void GameSummary::printBall(const MatchRecord& record, double from, double to, std::ostream& out) {
  char line[256];
  std::vector<VecPosition> path = ballPath(record, from, to);
  if (path.empty()) {
    out << "ball: not seen\n";
    return;
  }
  std::snprintf(line, sizeof(line), "ball: rolled %.2f m, from (%.2f, %.2f) to (%.2f, %.2f); path:",
                ballTravel(record, from, to), path.front().getX(), path.front().getY(),
                path.back().getX(), path.back().getY());
  out << line;
  double next = from;
  for (const BallSample& b : record.ball) {
    if (b.time < next || b.time > to) continue;
    std::snprintf(line, sizeof(line), " %.0fs (%.2f, %.2f)", b.time - from, b.pos.getX(), b.pos.getY());
    out << line;
    // The step is added to the planned time, not to the sample's, so small delays do not pile up
    // and the points stay near 0, 10, 20 s.
    next += kBallPathStep;
  }
  out << "\n";
  const BallReach reach = firstReach(record, from, to);
  if (reach.unum < 0) {
    out << "ball: nobody came within " << kReach << " m of it\n";
    return;
  }
  std::snprintf(line, sizeof(line), "ball: first reached by player %d after %.1f s\n", reach.unum,
                reach.seconds);
  out << line;
}
