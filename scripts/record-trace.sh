#!/usr/bin/env bash
# Records the benchmark's trace, bench/trace.txt.xz: a team of six against the
# practice server in lock-step for 3300 cycles, with the events of
# bench/trace-script.txt; every message the server sent to the left team's
# player 5 (a field player that turns, steps and gets up), one a line.
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
. "$top/scripts/setup.sh"

velmark_install_packages
velmark_build "$top" "$top/build" > /dev/null

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
# A free address of its own, so that a game on 127.0.0.1 or a test does not clash.
"$top/build/velmark-field" --block=127.0.6 --sync --team=6 --cycles=3300 --seed=7 \
  --script="$top/bench/trace-script.txt" --record="$work/trace.txt" --record-unum=5 \
  --motions="$top/motions" --logs="$work/logs" > "$work/field.log"
xz -9e < "$work/trace.txt" > "$top/bench/trace.txt.xz"
echo "bench/trace.txt.xz: $(wc -l < "$work/trace.txt") messages, $(wc -c < "$top/bench/trace.txt.xz") bytes"
