#!/usr/bin/env bash
# Stops the players that scripts/start-team.sh started, by the process ids it
# wrote to logs/team.pids: an interrupt first (each ends after its current
# pass), SIGKILL for any still running after five seconds: SIGTERM would only
# interrupt it again, and a player still running then waits on a silent server.
set -uo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
pids="$top/logs/team.pids"
[ -f "$pids" ] || { echo "stop-team.sh: no team running (no $pids)"; exit 0; }

# Only a process that still runs the player counts: a process id may have
# been reused since.
ours() {
  [ -r "/proc/$1/cmdline" ] && tr '\0' ' ' < "/proc/$1/cmdline" | grep -q "/velmark "
}

running=()
while read -r pid unum; do
  if ours "$pid"; then
    kill -INT "$pid" 2>/dev/null && running+=("$pid:$unum")
  fi
done < "$pids"

for _ in $(seq 50); do
  left=()
  for entry in "${running[@]}"; do
    ours "${entry%%:*}" && left+=("$entry")
  done
  running=("${left[@]}")
  [ ${#running[@]} -eq 0 ] && break
  sleep 0.1
done
for entry in "${running[@]}"; do
  echo "stop-team.sh: player ${entry##*:} did not end after the interrupt; killing it"
  kill -KILL "${entry%%:*}" 2>/dev/null
done
rm -f "$pids"
echo "team stopped"
