#!/usr/bin/env bash
# Installs what is missing, builds, and plays a team of six:
#   bash scripts/play.sh [--seconds=N] [--no-physics] [HOST]
#   bash scripts/play.sh --real [--seconds=N] [--view[=PORT]]
#   bash scripts/play.sh --real --against=WHAT [--games=N] [--seconds=N]
# Without HOST: starts the practice server velmark-field on 127.0.0.1:3100 in
# real time with the six players for N seconds (default 60), the robots and
# the ball rigid bodies (--no-physics: robots that stand where they are put),
# stops everything and prints the server's summary; logs, ground truth and
# picture go to logs/.
# With HOST: runs the six players against the server at HOST for N seconds.
# With --real: starts the real server installed here (build/velmark-game finds
# it) on a loopback address of its own, the six players, kicks off, plays N
# seconds of game time after the kick-off (default 90) and prints a summary
# from the server's ground truth; picture and truth go to logs/. --view serves
# the game live at the printed address (http://127.0.0.1:8080/ by default).
# Both write a replay of the game and the page that plays it from disk
# (logs/field.html, logs/real.html) and print its path.
# With --against: a second team on the right (WHAT: a git revision of this
# repository, a folder with a velmark program and its motion files, or
# "files"), N games one after the other in lock-step (default 1), each in
# logs/game-N, with a line per game as it ends and the sums at the end.
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
. "$top/scripts/setup.sh"

usage() {
  echo "usage: bash scripts/play.sh [--seconds=N] [--no-physics] [HOST]" >&2
  echo "       bash scripts/play.sh --real [--against=WHAT [--games=N]] [--seconds=N] [--view[=PORT]]" >&2
  exit 2
}

seconds=""
host=""
real=0
against=""
games=""
physics="--physics"
view=""
while [ $# -gt 0 ]; do
  case "$1" in
    --seconds=*) seconds="${1#--seconds=}" ;;
    --seconds) [ $# -ge 2 ] || usage; seconds="$2"; shift ;;
    --real) real=1 ;;
    --against=*) against="${1#--against=}" ;;
    --games=*) games="${1#--games=}" ;;
    --view|--view=*) view="$1" ;;
    --no-physics) physics="--no-physics" ;;
    -h|--help) usage ;;
    -*) usage ;;
    *) [ -z "$host" ] || usage; host="$1" ;;
  esac
  shift
done
[ "$real" -eq 0 ] || [ -z "$host" ] || usage
[ -z "$against$games" ] || [ "$real" -eq 1 ] || usage
[ -z "$games" ] || [ -n "$against" ] || usage
case "$against" in -*) usage ;; esac
[ -z "$games" ] || { [[ "$games" =~ ^[0-9]+$ ]] && [ "$games" -gt 0 ]; } || { echo "play.sh: --games takes a whole number above 0" >&2; exit 2; }
[ -z "$view" ] || [ "$real" -eq 1 ] || { echo "play.sh: --view goes with --real" >&2; exit 2; }
[[ -z "$view" || "$view" =~ ^--view(=[0-9]+)?$ ]] || usage
[ -z "$view" ] || [ -z "$games" ] || { echo "play.sh: --view watches one game, not --games" >&2; exit 2; }
if [ -z "$seconds" ]; then
  seconds=60
  [ "$real" -eq 0 ] || seconds=90
fi
[[ "$seconds" =~ ^[0-9]+$ ]] && [ "$seconds" -gt 0 ] || { echo "play.sh: --seconds takes a whole number above 0" >&2; exit 2; }

velmark_install_packages
velmark_build "$top" "$top/build"
mkdir -p "$top/logs"

if [ "$real" -eq 1 ]; then
  "$top/build/velmark-game" --find-server > /dev/null || exit 1
  if [ -n "$against" ]; then
    # One game at a time: its progress lines show on the terminal as they come.
    [ -n "$games" ] || games=1
    batch=()
    [ "$games" -eq 1 ] || batch=(--games="$games")
    exec "$top/build/velmark-game" --seconds="$seconds" --lock-step --against="$against" "${batch[@]}" \
      --player="$top/build/velmark" --motions="$top/motions" --logs="$top/logs" \
      --svg="$top/logs/real.svg" --truth="$top/logs/real-truth.csv" --replay="$top/logs/real.replay" ${view:+"$view"}
  fi
  exec "$top/build/velmark-game" --seconds="$seconds" --player="$top/build/velmark" \
    --motions="$top/motions" --logs="$top/logs" --svg="$top/logs/real.svg" \
    --truth="$top/logs/real-truth.csv" --replay="$top/logs/real.replay" ${view:+"$view"}
fi

if [ -z "$host" ]; then
  # The server starts the players itself and ends them when the time is up;
  # Ctrl-C ends it early, with the summary all the same.
  exec "$top/build/velmark-field" --seconds="$seconds" --team=6 "$physics" \
    --player="$top/build/velmark" --motions="$top/motions" --logs="$top/logs" \
    --truth="$top/logs/truth.csv" --svg="$top/logs/field.svg" --replay="$top/logs/field.replay"
fi

bash "$top/scripts/start-team.sh" "$host"
trap 'bash "$top/scripts/stop-team.sh"' EXIT
trap 'exit 130' INT TERM
echo "playing for $seconds s against $host; Ctrl-C stops the team"
sleep "$seconds"
