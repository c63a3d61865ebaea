/*
 * Turns a two-team game into a printed summary, a picture, two ground truth files and a
 * GameResult. Each team has its own record: the left team's also supplies the goals and the ball's
 * path, the right team's only its own players. All figures cover the same span, from the kick-off
 * to the end of play. File paths enter the result only once the files have been saved.
 */
#include "game/TwoTeamReport.h"

#include <cstdio>

#include "field/SvgPicture.h"
#include "game/GameSummary.h"
#include "game/RealGame.h"

namespace {

std::vector<std::string> endsOf(const TeamLauncher& team) {
  // Seven entries, so that uniform numbers 1 to 6 index directly; entry 0 stays empty.
  std::vector<std::string> ends(7);
  for (int unum = 1; unum <= 6; ++unum) ends[unum] = team.endOf(unum);
  return ends;
}

void printGoals(const std::vector<Goal>& goals, const GameResult& r, std::ostream& out) {
  out << "goals:";
  if (goals.empty()) out << " none";
  char item[96];
  for (const Goal& g : goals) {
    std::snprintf(item, sizeof(item), " %.1fs %s", g.time, (g.left ? r.left.name : r.right.name).c_str());
    out << item;
  }
  out << "\n";
}

}  // namespace

std::string TwoTeamReport::rightTruthPath(const std::string& truth) {
  const std::string csv = ".csv";
  // "truth.csv" has 9 characters, so the first 5 are kept and the result is "truth-right.csv". A
  // bare ".csv" is not longer than the suffix and becomes ".csv-right".
  bool hasCsv = truth.size() > csv.size() && truth.compare(truth.size() - csv.size(), csv.size(), csv) == 0;
  return hasCsv ? truth.substr(0, truth.size() - csv.size()) + "-right" + csv : truth + "-right";
}

GameResult TwoTeamReport::report(RealGame& game, const std::string& playersEnded, const std::string& svg,
                                 const std::string& truth, std::ostream& out) {
  // endOfPlay is negative until the game is being stopped; until then the last recorded time
  // closes the span.
  double from = game.kickOffTime, to = game.endOfPlay >= 0 ? game.endOfPlay : game.record.lastTime;
  GameResult r;
  r.seconds = to - from;
  r.left.name = game.options().teamName;
  r.left.what = "this build";
  r.right.name = game.opponent.setup.name;
  r.right.what = game.opponent.setup.what;
  r.left.goals = game.scene.scoreLeft;
  r.right.goals = game.scene.scoreRight;
  r.goals = GameResult::goalsOf(game.record, from, to);
  r.leftKickedOff = game.options().leftKicksOff;
  r.playersEnded = playersEnded;
  // Reaping comes before endsOf(), so that the ends read there include the players reaped here.
  game.team.reap();
  game.opponent.team.reap();
  std::vector<std::string> leftEnds = endsOf(game.team), rightEnds = endsOf(game.opponent.team);
  GameResult::addPlayers(game.record, from, to, leftEnds, r.left);
  GameResult::addPlayers(game.opponent.record, from, to, rightEnds, r.right);

  out << "left:  " << r.left.name << " (" << r.left.what << ")\nright: " << r.right.name << " (" << r.right.what
      << ")\n";
  char line[160];
  std::snprintf(line, sizeof(line), "score: %s %d : %d %s\n", r.left.name.c_str(), r.left.goals, r.right.goals,
                r.right.name.c_str());
  out << line;
  out << "kick-off: " << (r.leftKickedOff ? r.left.name : r.right.name) << "\n";
  printGoals(r.goals, r, out);
  if (!playersEnded.empty()) out << "ended during the game: " << playersEnded << "\n";
  out << "left team " << r.left.name << ":\n";
  GameSummary::print(game.record, from, to, r.left.goals, r.right.goals, leftEnds, out);
  out << "right team " << r.right.name << ":\n";
  // Players only, since the summary of the game as a whole is printed once, from the left team's
  // record.
  GameSummary::printPlayers(game.opponent.record, from, to, rightEnds, out);

  std::vector<SvgTrack> tracks = GameSummary::tracks(game.record, from, to);
  std::vector<SvgTrack> theirs = GameSummary::tracks(game.opponent.record, from, to);
  tracks.insert(tracks.end(), theirs.begin(), theirs.end());
  if (SvgPicture::saveTracks(svg, tracks, GameSummary::ballPath(game.record, from, to))) {
    out << "picture: " << svg << "\n";
    r.picture = svg;
  }
  std::string rightTruth = rightTruthPath(truth);
  // The right file is tried only after the left one was saved, and r.truth is set only when both
  // were.
  if (game.record.saveCsv(truth) && game.opponent.record.saveCsv(rightTruth)) {
    out << "ground truth: " << truth << " (left), " << rightTruth << " (right)\n";
    r.truth = truth;
  }
  return r;
}
