#!/usr/bin/env bash
# Installs what is missing, builds in build/ and prints the table of the
# per-cycle benchmarks (bench/) and of the team's CPU share in real time, on the
# practice server and, when one is found, on the real server, with the machine
# they ran on. With a revision to compare with (by default the player before
# its per-cycle cost was cut), that revision is built in build-before/ and
# measured in the same run, and the table shows both. Beside the team, six
# copies of bench/FloorPlayer (a program that only reads each message and
# answers it with one write) give the lower bound of what a player can cost
# in real time on this machine.
#
#   bash scripts/bench.sh [--before=REV | --before=none] [--seconds=N] [--block=127.0.8.]
#
# The servers run on addresses of the block (127.0.8.0/24 unless given): the
# practice server on .250, the real server on a free one.
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
. "$top/scripts/setup.sh"

before_rev="66c3860"
seconds=60
block="127.0.8."
for arg in "$@"; do
  case "$arg" in
    --before=*) before_rev="${arg#--before=}" ;;
    --seconds=*) seconds="${arg#--seconds=}" ;;
    --block=*) block="${arg#--block=}" ;;
    *) echo "usage: bash scripts/bench.sh [--before=REV | --before=none] [--seconds=N] [--block=127.0.8.]" >&2; exit 2 ;;
  esac
done

velmark_install_packages
velmark_build "$top" "$top/build" > /dev/null

# The revision to compare with, built from its own sources; none when the
# history does not hold it (a shallow clone).
before=""
if [ "$before_rev" != "none" ]; then
  if rev="$(git -C "$top" rev-parse --verify -q "$before_rev^{commit}")"; then
    before="$top/build-before"
    if [ "$(cat "$before/revision" 2> /dev/null)" != "$rev" ]; then
      rm -rf "$before"
      mkdir -p "$before/src"
      git -C "$top" archive "$rev" | tar -x -C "$before/src"
      echo "$rev" > "$before/revision"
    fi
    velmark_build "$before/src" "$before/build" > /dev/null
  else
    echo "bench.sh: revision $before_rev is not in this history; measuring this one alone" >&2
  fi
fi

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

hypervisor="$(lscpu 2> /dev/null | sed -n 's/^Hypervisor vendor: *//p')"
echo "machine: $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ //'), $(nproc) cores${hypervisor:+, $hypervisor guest}, load $(cut -d' ' -f1-3 /proc/loadavg)"

# The benchmark table of one build, kept in $work/NAME.bench.
run_benchmarks() {
  local name="$1" build="$2"
  "$build/bench/velmark_bench" --benchmark_min_time=1 2> /dev/null | sed -n '/^---/,$p' > "$work/$name.bench"
  echo "== $name"
  cat "$work/$name.bench"
}

# Six players in real time against the practice server (on an address of their
# own), their CPU seconds as the server reaped them, in $work/NAME.field.
run_practice_team() {
  local name="$1" build="$2" address="$3" player="${4:-$2/velmark}"
  "$top/build/velmark-field" --host="$address" --team=6 --seconds="$seconds" --player="$player" \
    --motions="$top/motions" \
    --logs="$work/logs-$name" > "$work/$name.field" 2> "$work/$name.field.err" || true
  if ! grep -q "^players' CPU seconds: " "$work/$name.field"; then
    echo "team of six ($name): the practice server printed no CPU times" >&2
    cat "$work/$name.field.err" >&2
    exit 1
  fi
}

# The same against the real server, kicked off through its monitor; in
# $work/NAME.real, or nothing when no real server is found.
run_real_team() {
  local name="$1" player="$2"
  local status=0
  "$top/build/bench/velmark_real_team" --player="$player" --seconds="$seconds" --block="$block" \
    --motions="$top/motions" --logs="$work/real-logs-$name" > "$work/$name.real" 2> "$work/$name.real.err" || status=$?
  if [ "$status" -eq 2 ]; then
    echo "team of six on the real server: skipped, $(sed 's/^no real server: //' "$work/$name.real")"
    rm -f "$work/$name.real"
  elif [ "$status" -ne 0 ]; then
    echo "team of six on the real server ($name) failed:" >&2
    cat "$work/$name.real.err" >&2
    rm -f "$work/$name.real"
  fi
}

builds="after"
[ -n "$before" ] && builds="before after"
for name in $builds; do
  build="$top/build"
  [ "$name" = before ] && build="$before/build"
  run_benchmarks "$name" "$build"
done
for name in $builds; do
  build="$top/build"
  [ "$name" = before ] && build="$before/build"
  run_practice_team "$name" "$build" "${block}250"
  run_real_team "$name" "$build/velmark"
done
floor="$top/build/bench/velmark_floor_player"
run_practice_team floor "$top/build" "${block}250" "$floor"
run_real_team floor "$floor"

# One figure of a benchmark: the column of that name in Google Benchmark's
# table (the time columns carry their unit as a word of their own); "-" when
# the build has no such benchmark or column.
figure() {
  local file="$work/$1.bench" bench="$2" column="$3"
  [ -f "$file" ] || { echo "-"; return; }
  awk -v b="$bench" -v c="$column" '
    $1 == "Benchmark" { for (i = 1; i <= NF; ++i) if ($i == c) at = i + 2 }
    $1 ~ "^"b"(/|$)" { print (at ? $at : "-"); found = 1; exit }
    END { if (!found) print "-" }' "$file"
}
# The mean time of a pass in µs: the mean_us column where there is one, else
# Google Benchmark's time column (the same for passes timed alone).
mean_of() {
  local value
  value="$(figure "$1" "$2" mean_us)"
  [ "$value" != "-" ] && { printf "%.2f\n" "$value"; return; }
  local file="$work/$1.bench"
  [ -f "$file" ] || { echo "-"; return; }
  awk -v b="$2" '$1 ~ "^"b"(/|$)" { f = $3 == "us" ? 1 : ($3 == "ms" ? 1000 : 0.001); printf "%.2f", $2 * f; found = 1; exit }
    END { if (!found) print "-" }' "$file"
}
# The team's share of one core, and each player's user/system seconds.
share() {
  local file="$1"
  [ -f "$file" ] || { echo "-"; return; }
  sed -n "s/^players' CPU seconds: //p" "$file" | tr ',' '\n' |
    awk -v s="$seconds" '{ t += $2 } END { printf "%.2f %% (%.2f s)", 100 * t / s, t }'
}
split_of() {
  local file="$1" unum="$2"
  [ -f "$file" ] || { echo "-"; return; }
  sed -n "s/^players' user and system CPU seconds: //p" "$file" | tr ',' '\n' |
    awk -v u="$unum" '$1 == u { printf "%.2f / %.2f s", $2, $3; found = 1 } END { if (!found) print "-" }'
}
row() { printf "| %s | %s | %s |\n" "$1" "$2" "$3"; }

echo
echo "| figure | before ($before_rev) | after |"
echo "| --- | --- | --- |"
for b in MessageWithVision MessageWithoutVision PassOverTrace PassOverServerSample ColdPassOverTrace; do
  row "$b, median µs" "$(figure before "BM_$b" median_us)" "$(figure after "BM_$b" median_us)"
done
for b in PassOverTrace PassOverServerSample ColdPassOverTrace; do
  row "$b, mean µs" "$(mean_of before "BM_$b")" "$(mean_of after "BM_$b")"
done
for b in MessageWithVision PassOverTrace PassOverServerSample; do
  row "$b, allocations per pass" "$(figure before "BM_$b" allocs/pass)" "$(figure after "BM_$b" allocs/pass)"
done
for b in LegSolve LegSolveOutOfReach; do
  row "$b (one leg), µs" "$(mean_of before "BM_$b")" "$(mean_of after "BM_$b")"
  row "$b, allocations per solve" "$(figure before "BM_$b" allocs/solve)" "$(figure after "BM_$b" allocs/solve)"
done
row "team of six, practice server, $seconds s: share of one core" \
  "$(share "$work/before.field")" "$(share "$work/after.field")"
row "team of six, real server, $seconds s: share of one core" \
  "$(share "$work/before.real")" "$(share "$work/after.real")"
row "floor (six programs that only read and answer), practice server" "-" "$(share "$work/floor.field")"
row "floor (six programs that only read and answer), real server" "-" "$(share "$work/floor.real")"
for unum in 1 2 3 4 5 6; do
  row "player $unum, practice server: user / system" \
    "$(split_of "$work/before.field" "$unum")" "$(split_of "$work/after.field" "$unum")"
done
for unum in 1 2 3 4 5 6; do
  row "player $unum, real server: user / system" \
    "$(split_of "$work/before.real" "$unum")" "$(split_of "$work/after.real" "$unum")"
done
row "floor, each program, real server: user / system" "-" "$(split_of "$work/floor.real" 1)"
