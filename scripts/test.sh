#!/usr/bin/env bash
# Installs what is missing, builds in build/ and runs the whole suite.
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
. "$top/scripts/setup.sh"

velmark_install_packages
velmark_build "$top" "$top/build"
cd "$top/build"
ctest --output-on-failure -j "$(nproc)"
