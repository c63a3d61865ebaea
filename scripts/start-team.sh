#!/usr/bin/env bash
# Starts team Karvenlo's six players against the server at HOST, one at a time:
#   bash scripts/start-team.sh HOST
# A real server drops every new robot at one spawn point, so robots connected
# at the same moment knock each other over: each player gets about a second to
# register before the next starts. Each runs in logs/player-N/ (links to the
# motion files), prints to logs/player-N.log; the process ids go to
# logs/team.pids for scripts/stop-team.sh.
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
host="${1:-}"
[ -n "$host" ] && [ $# -eq 1 ] || { echo "usage: bash scripts/start-team.sh HOST" >&2; exit 2; }
player="$top/build/velmark"
[ -x "$player" ] || { echo "start-team.sh: no $player; build first (bash scripts/test.sh)" >&2; exit 1; }
logs="$top/logs"
pids="$logs/team.pids"
mkdir -p "$logs"
if [ -f "$pids" ]; then
  while read -r pid unum; do
    if kill -0 "$pid" 2>/dev/null; then
      echo "start-team.sh: a team is running already ($pids); stop it with bash scripts/stop-team.sh" >&2
      exit 1
    fi
  done < "$pids"
fi
: > "$pids"

for unum in 1 2 3 4 5 6; do
  folder="$logs/player-$unum"
  mkdir -p "$folder"
  if [ -d "$top/motions" ]; then
    for file in "$top/motions"/*; do
      [ -f "$file" ] && ln -sf "$file" "$folder/"
    done
  fi
  log="$logs/player-$unum.log"
  (cd "$folder" && exec "$player" --host="$host" --unum="$unum") > "$log" 2>&1 &
  pid=$!
  echo "$pid $unum" >> "$pids"
  # The player registers at its tenth cycle, 0.2 s after it connected.
  for _ in $(seq 10); do
    grep -q "connected successfully!" "$log" 2>/dev/null && break
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  if ! kill -0 "$pid" 2>/dev/null; then
    echo "start-team.sh: player $unum ended at once; its log ($log):" >&2
    tail -n 5 "$log" >&2
    bash "$top/scripts/stop-team.sh"
    exit 1
  fi
  sleep 1
  echo "player $unum started (process $pid, log $log)"
done
