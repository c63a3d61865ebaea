#!/usr/bin/env bash
# Searches parameters on the real server, through the motion lab, and writes
# the best when it beats the committed ones measured again:
#   walk        the per-cycle walk's motions/walk.txt (CMA-ES)
#   any other   the generator's parameters of that action-file motion in
#               tools/motiongen/motions.txt ("walkfiles" for the file walk),
#               then regenerates motions/
#   bash scripts/tune.sh MOTION [velmark-tune options] [-- lab options]
#   bash scripts/tune.sh walk --generations 0     # measures the committed walk only
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
. "$top/scripts/setup.sh"

if [ $# -lt 1 ] || [ "${1#-}" != "$1" ]; then
  echo "usage: bash scripts/tune.sh MOTION [velmark-tune options] [-- lab options]" >&2
  exit 2
fi

velmark_install_packages
velmark_build "$top" "$top/build"
cd "$top"
# The search needs the real server; the lab names what to install when it is missing.
build/velmark-lab --find-server > /dev/null
# --write goes before any "-- lab options", which take the rest of the line.
build/tools/tune/velmark-tune "$1" --write "${@:2}"
if [ "$1" != walk ]; then
  build/tools/motiongen/motiongen tools/motiongen/motions.txt --write motions
fi
