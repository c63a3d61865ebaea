#!/usr/bin/env bash
# The team's game on the real server and on the practice server with physics,
# side by side; `bash scripts/lab.sh --compare --game [--games=N] [--seconds=S]`
# builds and runs it. Each server plays N games (default 5) of the six players
# alone, S seconds of game time after the kick-off (default 90), through
# build/velmark-game in lock-step: once with the real server (found as the lab
# finds it), once with the practice server in its place (scripts/field-server.sh),
# VELMARK_LAB_JOBS games at a time (default 4), each on addresses of its own.
# It prints per game where the kick-off sent the ball, each player's metres
# walked and the goals, then the means of both servers and whether the practice
# server's game is the real one's: the kick-off ball's mean resting place within
# 0.5 m, each player's mean metres within 15 % (or 0.5 m), and a goal in as
# many games. Summaries, logs, pictures and ground truth go to logs/game-compare/.
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
game="$top/build/velmark-game"

games=5
seconds=90
for arg in "$@"; do
  case "$arg" in
    --games=*) games="${arg#--games=}" ;;
    --seconds=*) seconds="${arg#--seconds=}" ;;
    *) echo "usage: bash scripts/lab.sh --compare --game [--games=N] [--seconds=S]" >&2; exit 2 ;;
  esac
done
[[ "$games" =~ ^[0-9]+$ ]] && [ "$games" -gt 0 ] || { echo "game-compare.sh: --games takes a whole number above 0" >&2; exit 2; }
[[ "$seconds" =~ ^[0-9]+$ ]] && [ "$seconds" -gt 0 ] || { echo "game-compare.sh: --seconds takes a whole number above 0" >&2; exit 2; }

out="$top/logs/game-compare"
rm -rf "$out"
mkdir -p "$out"
jobs="${VELMARK_LAB_JOBS:-4}"

# One game of `server` (real or field) into $out/SERVER-N/.
play() {
  local server="$1" n="$2" dir="$out/$1-$2"
  mkdir -p "$dir"
  local -a practice=()
  [ "$server" = field ] && practice=(env SIMSPARK_SERVER="bash $top/scripts/field-server.sh")
  if ! "${practice[@]}" "$game" --lock-step --seconds="$seconds" --player="$top/build/velmark" \
      --motions="$top/motions" --logs="$dir" --svg="$dir/game.svg" --truth="$dir/truth.csv" \
      > "$dir/summary.txt" 2> "$dir/error.txt"; then
    echo "game-compare.sh: the $server game $n failed: $(cat "$dir/error.txt")" >&2
    return 1
  fi
}

status=0
for server in real field; do
  for n in $(seq "$games"); do
    play "$server" "$n" &
    while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n || status=1; done
    [ -t 2 ] && printf '\r%s game %d of %d started' "$server" "$n" "$games" >&2
  done
done
while [ "$(jobs -rp | wc -l)" -gt 0 ]; do wait -n || status=1; done
[ -t 2 ] && printf '\n' >&2
[ "$status" -eq 0 ] || exit 1

for server in real field; do
  for n in $(seq "$games"); do
    echo "$server $n $out/$server-$n/summary.txt"
  done
done | awk -v games="$games" '
  function abs(v) { return v < 0 ? -v : v }
  function within(a, b) { return abs(a - b) <= 0.5 || abs(a - b) <= 0.15 * abs(a) }
  {
    server = $1; n = $2; file = $3
    total = 0; bx = ""; by = ""
    while ((getline line < file) > 0) {
      if (line ~ /s of play after the kick-off; score/) {
        split(line, s, "score "); split(s[2], g, " : "); total = g[1] + g[2]
      } else if (line ~ /^ *[1-6] +[0-9.]+ /) {
        split(line, f, " +"); i = (f[1] == "" ? 2 : 1)
        walked[server, n, f[i]] = f[i + 1]
      } else if (line ~ /^kick-off ball: rests at/) {
        sub(/^kick-off ball: rests at \(/, "", line); split(line, p, /[,)]/)
        bx = p[1] + 0; by = p[2] + 0
      }
    }
    close(file)
    goal[server, n] = total
    ballx[server, n] = bx; bally[server, n] = by
  }
  END {
    printf "%-6s %-4s %-16s %s  %s\n", "server", "game", "kick-off ball", "walked m: 1 2 3 4 5 6", "goals"
    for (si = 1; si <= 2; ++si) {
      server = si == 1 ? "real" : "field"
      for (n = 1; n <= games; ++n) {
        ball = ballx[server, n] == "" ? "not played" : sprintf("(%.2f, %.2f)", ballx[server, n], bally[server, n])
        printf "%-6s %-4d %-16s", server, n, ball
        for (u = 1; u <= 6; ++u) printf " %6.2f", walked[server, n, u]
        printf "  %d\n", goal[server, n]
        if (ballx[server, n] != "") { sx[server] += ballx[server, n]; sy[server] += bally[server, n]; nb[server]++ }
        for (u = 1; u <= 6; ++u) mean[server, u] += walked[server, n, u] / games
        goals[server] += goal[server, n]; scored[server] += goal[server, n] > 0
      }
    }
    print ""
    ok = 1
    for (si = 1; si <= 2; ++si) {
      server = si == 1 ? "real" : "field"
      if (nb[server] > 0) { mx[server] = sx[server] / nb[server]; my[server] = sy[server] / nb[server] }
    }
    if (nb["real"] > 0 && nb["field"] > 0) {
      d = sqrt((mx["real"] - mx["field"]) ^ 2 + (my["real"] - my["field"]) ^ 2)
      printf "kick-off ball, mean resting place: real (%.2f, %.2f) in %d games, field (%.2f, %.2f) in %d games: %.2f m apart  %s\n", \
        mx["real"], my["real"], nb["real"], mx["field"], my["field"], nb["field"], d, d <= 0.5 ? "within" : "NO"
      ok = ok && d <= 0.5
    } else {
      printf "kick-off ball played to a rest: real in %d games, field in %d games  %s\n", nb["real"], nb["field"], \
        nb["real"] == nb["field"] ? "within" : "NO"
      ok = ok && nb["real"] == nb["field"]
    }
    printf "mean metres walked, real/field:"
    walkedOk = 1
    for (u = 1; u <= 6; ++u) {
      printf "  %d %.2f/%.2f", u, mean["real", u], mean["field", u]
      walkedOk = walkedOk && within(mean["real", u], mean["field", u])
    }
    printf "  %s\n", walkedOk ? "within" : "NO"
    printf "goals: real %d in %d of %d games, field %d in %d of %d games  %s\n", goals["real"], scored["real"], games, \
      goals["field"], scored["field"], games, scored["real"] == scored["field"] ? "within" : "NO"
    ok = ok && walkedOk && scored["real"] == scored["field"]
    print ok ? "the practice server plays the real game" : "the practice server does NOT play the real game"
  }'
echo "summaries, logs, pictures and ground truth in $out/"
