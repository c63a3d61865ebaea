#!/usr/bin/env bash
# The motion lab: installs what is missing, builds in build/, installs the real
# server from ../shared/simspark when that is there, then runs velmark-lab on
# every trial (or on the TRIALS and velmark-lab options given) in lock-step,
# VELMARK_LAB_JOBS trials at a time (default 4), each on its own server.
# Pictures, tracks and logs go to logs/lab/.
#   bash scripts/lab.sh --compare [TRIALS]
# runs them on the real server and on the practice server with physics and
# prints both side by side (scripts/lab-compare.sh);
#   bash scripts/lab.sh --compare --game [--games=N] [--seconds=S]
# does the same for the team's whole game (scripts/game-compare.sh).
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
. "$top/scripts/setup.sh"

velmark_install_packages
velmark_build "$top" "$top/build" > /dev/null

shared="$top/../shared/simspark/install.sh"
if [ -f "$shared" ]; then
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo bash "$shared" >&2
fi

lab="$top/build/velmark-lab"
# The one finder of the server says what to install when there is none.
"$lab" --find-server > /dev/null
if [ "${1:-}" = "--compare" ]; then
  shift
  if [ "${1:-}" = "--game" ]; then
    shift
    exec bash "$top/scripts/game-compare.sh" "$@"
  fi
  exec bash "$top/scripts/lab-compare.sh" "$@"
fi
exec "$lab" --jobs="${VELMARK_LAB_JOBS:-4}" --out="$top/logs/lab" "$@"
