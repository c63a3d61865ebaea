#!/usr/bin/env bash
# Installs what is missing, builds, and starts one player against the server at
# HOST (default 127.0.0.1), from the folder that holds the motion files.
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
. "$top/scripts/setup.sh"

host="${1:-127.0.0.1}"
velmark_install_packages
velmark_build "$top" "$top/build"
cd "$top/motions"
exec "$top/build/velmark" --host="$host" --unum=1
