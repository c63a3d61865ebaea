#!/usr/bin/env bash
# Builds the libFuzzer targets of tests/fuzz with clang in build-fuzz/ and runs
# each for VELMARK_FUZZ_SECONDS seconds (default 60), VELMARK_JOBS of them at a
# time. Fails on a crash, a sanitizer report, a leak, or an input that runs
# longer than 10 seconds; the input is kept in build-fuzz/findings/.
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
. "$top/scripts/setup.sh"

seconds="${VELMARK_FUZZ_SECONDS:-60}"
fuzz="$top/tests/fuzz"
out="$top/build-fuzz"

velmark_install_packages
velmark_build "$top" "$out" -DVELMARK_FUZZ=ON -DCMAKE_CXX_COMPILER=clang++

# Target, then its own options: the message and motion targets print what the
# player prints, so their standard output is closed.
targets=(
  "connection -max_len=20000"
  "message -max_len=20000 -dict=$fuzz/server.dict -close_fd_mask=1"
  "hear -dict=$fuzz/server.dict"
  "motion -dict=$fuzz/motion.dict -close_fd_mask=1"
  "monitor -max_len=40000"
  "replay -max_len=20000"
)

mkdir -p "$out/findings" "$out/logs"
run_target() {
  local name="$1"
  shift
  # New inputs go to a scratch corpus; the seeds in tests/fuzz stay as they are.
  mkdir -p "$out/corpus/$name"
  local status=0
  "$out/tests/fuzz/${name}_fuzzer" -max_total_time="$seconds" -timeout=10 -print_final_stats=1 \
    -artifact_prefix="$out/findings/$name-" "$@" "$out/corpus/$name" "$fuzz/corpus/$name" \
    > "$out/logs/$name.log" 2>&1 || status=$?
  echo "$status" > "$out/logs/$name.status"
}

names=()
for target in "${targets[@]}"; do
  read -r name options <<< "$target"
  names+=("$name")
  # shellcheck disable=SC2086  # the options are words
  run_target "$name" $options &
  while [ "$(jobs -rp | wc -l)" -ge "$VELMARK_JOBS" ]; do sleep 1; done
done
wait

status=0
for name in "${names[@]}"; do
  if [ "$(cat "$out/logs/$name.status")" -eq 0 ]; then
    runs="$(grep -o 'stat::number_of_executed_units: [0-9]*' "$out/logs/$name.log" | grep -o '[0-9]*$')"
    echo "fuzzed $name for $seconds s: $runs inputs, no finding"
  else
    echo "== fuzzing $name found a fault:"
    tail -n 60 "$out/logs/$name.log"
    status=1
  fi
done
exit "$status"
