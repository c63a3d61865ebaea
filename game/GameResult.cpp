/*
 * Builds the result of one game from a match record and carries it through JSON and back.
 * goalsOf() and addPlayers() take their figures from a window of game time; toJson() and
 * fromJson() hand teams and players to the helpers below. The writing and the reading helper of
 * each pair must agree on the keys, because a key that is missing on reading makes the whole text
 * fail.
 */
#include "game/GameResult.h"

#include <nlohmann/json.hpp>

using nlohmann::json;

namespace {

const char* const kGoalLeft = "Goal_Left";
const char* const kGoalRight = "Goal_Right";

json playerJson(const PlayerResult& p) {
  const PlayerFigures& f = p.figures;
  return {{"unum", p.unum},       {"walked_m", f.walked},       {"falls", f.falls},
          {"getups", f.getUps},   {"down_s", f.secondsDown},    {"longest_down_s", f.longestDown},
          {"reports", f.reports}, {"err_median", f.errMedian},  {"err_walking", f.errMedianWalking},
          {"err_max", f.errMax},  {"lying_at_end", f.downAtEnd}, {"ended", p.ended}};
}

// at() throws when a key is missing and get() when the type does not convert; fromJson() catches
// both, so there is no check here.
PlayerResult playerOf(const json& j) {
  PlayerResult p;
  PlayerFigures& f = p.figures;
  p.unum = j.at("unum").get<int>();
  f.walked = j.at("walked_m").get<double>();
  f.falls = j.at("falls").get<int>();
  f.getUps = j.at("getups").get<int>();
  f.secondsDown = j.at("down_s").get<double>();
  f.longestDown = j.at("longest_down_s").get<double>();
  f.reports = j.at("reports").get<size_t>();
  f.errMedian = j.at("err_median").get<double>();
  f.errMedianWalking = j.at("err_walking").get<double>();
  f.errMax = j.at("err_max").get<double>();
  f.downAtEnd = j.at("lying_at_end").get<bool>();
  p.ended = j.at("ended").get<std::string>();
  return p;
}

// The falls total is written for readers of the JSON only: teamOf() skips it, and falls() adds it
// up again from the players.
json teamJson(const TeamResult& t) {
  json players = json::array();
  for (const PlayerResult& p : t.players) players.push_back(playerJson(p));
  return {{"name", t.name},   {"what", t.what},         {"goals", t.goals},
          {"falls", t.falls()}, {"player_minutes", t.playerMinutes}, {"players", players}};
}

TeamResult teamOf(const json& j) {
  TeamResult t;
  t.name = j.at("name").get<std::string>();
  t.what = j.at("what").get<std::string>();
  t.goals = j.at("goals").get<int>();
  t.playerMinutes = j.at("player_minutes").get<double>();
  for (const json& p : j.at("players")) t.players.push_back(playerOf(p));
  return t;
}

}  // namespace

int TeamResult::falls() const {
  int sum = 0;
  for (const PlayerResult& p : players) sum += p.figures.falls;
  return sum;
}

std::vector<Goal> GameResult::goalsOf(const MatchRecord& record, double from, double to) {
  std::vector<Goal> goals;
  for (const PlayModeChange& change : record.playModes) {
    // Both ends count. With from = 10 and to = 190, a goal mode at 40 gives a time of 30, and one
    // at 200 is left out.
    if (change.time < from || change.time > to) continue;
    if (change.name == kGoalLeft || change.name == kGoalRight) {
      goals.push_back({change.time - from, change.name == kGoalLeft});
    }
  }
  return goals;
}

void GameResult::addPlayers(const MatchRecord& record, double from, double to,
                            const std::vector<std::string>& ends, TeamResult& team) {
  for (const PlayerTrack& t : record.players) {
    PlayerResult p;
    p.unum = t.unum;
    p.figures = PlayerFigures::of(t, from, to);
    // The sign is tested before the cast, as a negative number would turn into a huge size_t. A
    // number past the end of ends, or an empty entry, is reported as still running.
    bool known = t.unum >= 0 && size_t(t.unum) < ends.size() && !ends[t.unum].empty();
    p.ended = known ? ends[t.unum] : "running";
    team.players.push_back(p);
  }
  // Six players over 180 s make 180 / 60 * 6 = 18 player minutes.
  team.playerMinutes = (to - from) / 60 * static_cast<double>(record.players.size());
}

std::string GameResult::toJson() const {
  json goalList = json::array();
  for (const Goal& g : goals) goalList.push_back({{"time", g.time}, {"team", g.left ? "left" : "right"}});
  json j = {{"game", game},           {"seconds", seconds},
            {"kick_off", leftKickedOff ? "left" : "right"},
            {"left", teamJson(left)}, {"right", teamJson(right)},
            {"goals", goalList},      {"players_ended", playersEnded},
            {"logs", logs},           {"truth", truth},
            {"picture", picture},     {"server_log", serverLog},
            {"error", error}};
  return j.dump();
}

bool GameResult::fromJson(const std::string& text, GameResult& result, std::string& error) {
  // With exceptions switched off, bad text comes back as a discarded value instead of a throw.
  json j = json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    error = "not a JSON object";
    return false;
  }
  try {
    // Filled apart and copied at the end, so a failure halfway leaves the caller's result as it
    // was.
    GameResult r;
    r.game = j.at("game").get<int>();
    r.seconds = j.at("seconds").get<double>();
    r.leftKickedOff = j.at("kick_off").get<std::string>() == "left";
    r.left = teamOf(j.at("left"));
    r.right = teamOf(j.at("right"));
    for (const json& g : j.at("goals")) r.goals.push_back({g.at("time").get<double>(), g.at("team") == "left"});
    r.playersEnded = j.at("players_ended").get<std::string>();
    r.logs = j.at("logs").get<std::string>();
    r.truth = j.at("truth").get<std::string>();
    r.picture = j.at("picture").get<std::string>();
    r.serverLog = j.at("server_log").get<std::string>();
    r.error = j.at("error").get<std::string>();
    result = r;
  } catch (const json::exception& e) {
    error = e.what();
    return false;
  }
  return true;
}
