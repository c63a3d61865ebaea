#!/usr/bin/env bash
# Installs what is missing, builds in build/ and prints the table of the
# per-cycle benchmarks (bench/) and of the team's CPU share in real time, with
# the machine they ran on.
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
. "$top/scripts/setup.sh"

velmark_install_packages
velmark_build "$top" "$top/build" > /dev/null

hypervisor="$(lscpu 2> /dev/null | sed -n 's/^Hypervisor vendor: *//p')"
echo "machine: $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ //'), $(nproc) cores${hypervisor:+, $hypervisor guest}, load $(cut -d' ' -f1-3 /proc/loadavg)"
"$top/build/bench/velmark_bench" --benchmark_min_time=1 2> /dev/null | sed -n '/^---/,$p'

# The team's share of the machine: six players in real time against the
# practice server for 60 s (on an address of its own), the CPU seconds
# (user and system) of each player as the server reaped it.
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
"$top/build/velmark-field" --host=127.0.0.202 --team=6 --seconds=60 --motions="$top/motions" \
  --logs="$work/logs" > "$work/field.out" 2> "$work/field.err" || true
cpu="$(sed -n "s/^players' CPU seconds: //p" "$work/field.out")"
if [ -z "$cpu" ]; then
  echo "team of six: the practice server printed no CPU times" >&2
  cat "$work/field.err" >&2
  exit 1
fi
echo "$cpu" | tr ',' '\n' | awk -v seconds=60 '
  { printf "BM_TeamRealTime/player:%-2d %30.2f s CPU in %d s\n", $1, $2, seconds; total += $2 }
  END { printf "BM_TeamRealTime/team %35.2f s CPU in %d s: %.2f %% of one core\n", total, seconds, 100 * total / seconds }'
