/*
 * Turns a list of game results into totals and prints them as a table or as a running progress
 * line. Both printers call of() afresh on the results they are given, so no sums are kept between
 * calls. One test, played(), decides in the sums and in the printed lines whether a game counts,
 * which keeps the two in agreement. Games that do not count are still listed, with their error.
 */
#include "game/BatchSummary.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace {

// A game cut short (interrupted, its server gone) would weigh as a whole one.
bool played(const GameResult& r) { return r.seconds > 0 && r.error.empty(); }

// A team without any playing time gets a rate of 0 instead of a division by zero.
double perPlayerMinute(int falls, double playerMinutes) { return playerMinutes > 0 ? falls / playerMinutes : 0; }

// Goals at 12.5 s for the left and 70 s for the right give "12s L, 70s R"; %.0f rounds an exact
// half to the even number. A game without goals gives "-", so the column is not left blank.
std::string goalTimes(const GameResult& r) {
  std::string text;
  char item[48];
  for (const Goal& g : r.goals) {
    std::snprintf(item, sizeof(item), "%s%.0fs %s", text.empty() ? "" : ", ", g.time, g.left ? "L" : "R");
    text += item;
  }
  return text.empty() ? "-" : text;
}

}  // namespace

// Divides by n - 1, so fewer than two values must return early. For {0, 2} the mean is 1 and the
// squares sum to 2; sqrt(2 / 1) over sqrt(2) gives 1.
double BatchSummary::standardErrorOf(const std::vector<double>& values) {
  size_t n = values.size();
  if (n < 2) return 0;
  double mean = 0;
  for (double v : values) mean += v;
  mean /= static_cast<double>(n);
  double squares = 0;
  for (double v : values) squares += (v - mean) * (v - mean);
  return std::sqrt(squares / static_cast<double>(n - 1)) / std::sqrt(static_cast<double>(n));
}

// One pass over the results. A game that does not count only raises `failed`: its goals, falls and
// minutes stay out of every sum.
BatchSummary BatchSummary::of(const std::vector<GameResult>& results) {
  BatchSummary s;
  std::vector<double> differences;
  int leftFalls = 0, rightFalls = 0;
  double leftMinutes = 0, rightMinutes = 0;
  for (const GameResult& r : results) {
    if (!played(r)) {
      ++s.failed;
      continue;
    }
    ++s.games;
    int difference = r.left.goals - r.right.goals;
    differences.push_back(difference);
    // Each comparison adds 0 or 1, and exactly one of the three holds for a game, so wins, draws
    // and losses add up to `games`.
    s.wins += difference > 0;
    s.draws += difference == 0;
    s.losses += difference < 0;
    s.goalsFor += r.left.goals;
    s.goalsAgainst += r.right.goals;
    leftFalls += r.left.falls();
    rightFalls += r.right.falls();
    leftMinutes += r.left.playerMinutes;
    rightMinutes += r.right.playerMinutes;
  }
  // The totals give the same mean as the list of differences would. The cast keeps the fraction: 2
  // goals to 1 over two games is 0.5.
  if (s.games > 0) s.meanDifference = static_cast<double>(s.goalsFor - s.goalsAgainst) / s.games;
  s.standardError = standardErrorOf(differences);
  // Falls and minutes are summed first and divided once, so a long game weighs more than a short
  // one; this is not the mean of the games' own rates.
  s.leftFallsPerPlayerMinute = perPlayerMinute(leftFalls, leftMinutes);
  s.rightFallsPerPlayerMinute = perPlayerMinute(rightFalls, rightMinutes);
  return s;
}

void BatchSummary::print(const std::vector<GameResult>& results, std::ostream& out) {
  if (results.empty()) return;
  // The heading takes the team names from the first result alone, so the list should hold games of
  // the same two teams.
  const GameResult& first = results.front();
  out << "left:  " << first.left.name << " (" << first.left.what << ")\n"
      << "right: " << first.right.name << " (" << first.right.what << ")\n"
      << "game score  kick-off falls_L falls_R goals (s after the kick-off, by side)\n";
  char line[512];
  for (const GameResult& r : results) {
    if (!played(r)) {
      // The score at the break is shown for information; of() leaves it out of the sums printed
      // below.
      std::snprintf(line, sizeof(line), "%4d not counted (%d : %d after %.0f s): %s\n", r.game, r.left.goals,
                    r.right.goals, r.seconds, r.error.c_str());
      out << line;
      continue;
    }
    std::snprintf(line, sizeof(line), "%4d %2d : %-2d %-8s %7d %7d %s%s%s\n", r.game, r.left.goals, r.right.goals,
                  r.leftKickedOff ? "left" : "right", r.left.falls(), r.right.falls(), goalTimes(r).c_str(),
                  r.playersEnded.empty() ? "" : "; ended during the game: ", r.playersEnded.c_str());
    out << line;
  }
  BatchSummary s = of(results);
  std::snprintf(line, sizeof(line),
                "%d games (%d more failed or cut short): left won %d, drew %d, lost %d; goals %d : %d\n"
                "goal difference per game (left - right): %+.2f, standard error %.2f\n"
                "falls per player-minute: left %.3f, right %.3f\n",
                s.games, s.failed, s.wins, s.draws, s.losses, s.goalsFor, s.goalsAgainst, s.meanDifference,
                s.standardError, s.leftFallsPerPlayerMinute, s.rightFallsPerPlayerMinute);
  out << line << "each game's logs, truth and picture:\n";
  // Games that were not counted are listed here too, since their logs tell what went wrong.
  for (const GameResult& r : results) {
    out << "  game " << r.game << ": " << r.logs;
    if (!r.truth.empty()) out << ", " << r.truth;
    if (!r.picture.empty()) out << ", " << r.picture;
    out << "\n";
  }
}

// `sofar` must already hold `result`, or the totals lag one game behind. After a game that does
// not count, the totals repeat unchanged.
void BatchSummary::printProgress(const GameResult& result, int total, const std::vector<GameResult>& sofar,
                                 std::ostream& out) {
  BatchSummary s = of(sofar);
  char line[512];
  if (played(result)) {
    std::snprintf(line, sizeof(line), "game %d of %d: %d : %d", result.game, total, result.left.goals,
                  result.right.goals);
  } else {
    std::snprintf(line, sizeof(line), "game %d of %d not counted: %s", result.game, total, result.error.c_str());
  }
  // Written out before the same buffer is filled again for the second half of the line.
  out << line;
  std::snprintf(line, sizeof(line), "; so far W %d D %d L %d, goals %d : %d\n", s.wins, s.draws, s.losses,
                s.goalsFor, s.goalsAgainst);
  out << line << std::flush;
}
