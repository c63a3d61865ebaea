#!/usr/bin/env bash
# Installs what is missing, builds in build/ and prints the table of the
# per-cycle benchmarks (bench/), with the machine they ran on.
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
. "$top/scripts/setup.sh"

velmark_install_packages
velmark_build "$top" "$top/build" > /dev/null

hypervisor="$(lscpu 2> /dev/null | sed -n 's/^Hypervisor vendor: *//p')"
echo "machine: $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ //'), $(nproc) cores${hypervisor:+, $hypervisor guest}, load $(cut -d' ' -f1-3 /proc/loadavg)"
"$top/build/bench/velmark_bench" --benchmark_min_time=1 2> /dev/null | sed -n '/^---/,$p'

# The team's share of the machine, six players in real time against the
# practice server for 60 s, joins this table when the practice server is in.
echo "team of six, CPU per player in real time: not measured yet (needs the practice server)"
