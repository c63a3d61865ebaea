#!/usr/bin/env bash
# Installs what is missing, builds in build/ and runs the whole suite; runs it
# again built with AddressSanitizer, UndefinedBehaviorSanitizer and
# LeakSanitizer in build-asan/; then fuzzes every reader of outside input for a
# bounded time (scripts/fuzz.sh). Fails on a failed test and on any sanitizer
# report, also one from a player process a test started.
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
. "$top/scripts/setup.sh"

velmark_install_test_packages
velmark_build "$top" "$top/build"
(cd "$top/build" && ctest --output-on-failure -j "$VELMARK_JOBS")

velmark_build "$top" "$top/build-asan" -DVELMARK_SANITIZE=ON
reports="$top/build-asan/sanitizer-reports"
rm -rf "$reports"
mkdir -p "$reports"
# Reports go to files, so that none hides in a test's captured output.
status=0
(
  cd "$top/build-asan"
  export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:log_path=$reports/asan"
  export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:log_path=$reports/ubsan"
  export LSAN_OPTIONS="log_path=$reports/lsan"
  ctest --output-on-failure -j "$VELMARK_JOBS"
) || status=1
if [ -n "$(ls -A "$reports")" ]; then
  for report in "$reports"/*; do
    echo "== sanitizer report $report"
    cat "$report"
  done
  status=1
fi
if [ "$status" -ne 0 ]; then
  echo "the sanitized suite failed"
  exit 1
fi

bash "$top/scripts/fuzz.sh"
