#!/usr/bin/env bash
# The practice server with physics in the real server's place, for programs that
# start a real server through SIMSPARK_SERVER (the motion lab, for one):
#   SIMSPARK_SERVER="bash scripts/field-server.sh" build/velmark-lab ...
# Like the real server it listens for agents on 3100 and monitors on 3200 of
# SPARK_BIND_ADDRESS (default 127.0.0.1), runs in lock-step when SIMSPARK_SYNC
# is 1, and leaves the kick-off to a monitor. SIGINT stops it. VELMARK_FIELD
# names another velmark-field than build/'s (a test of another build's).
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
args=(--host="${SPARK_BIND_ADDRESS:-127.0.0.1}" --monitor-port=3200 --physics --kickoff-wait=1000000)
[ "${SIMSPARK_SYNC:-}" = "1" ] && args+=(--sync)
exec "${VELMARK_FIELD:-$top/build/velmark-field}" "${args[@]}"
