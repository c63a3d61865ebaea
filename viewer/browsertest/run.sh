#!/usr/bin/env bash
# Runs one of the viewer's browser tests with Node:
#   bash run.sh setup                         npm ci here when node_modules is missing
#   bash run.sh TEST.js BUILD_DIR SOURCE_DIR  the test; exit 77 when it skips
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
if ! command -v node > /dev/null || ! command -v npm > /dev/null; then
  echo "browser test skipped: no node or npm on PATH (apt-get install nodejs npm)"
  [ "$1" = setup ] && exit 0
  exit 77
fi
if [ "$1" = setup ]; then
  if [ ! -d "$here/node_modules/playwright-core" ]; then
    cd "$here" && npm ci --no-audit --no-fund
  fi
  exit 0
fi
cd "$here"
exec node "$@"
