#!/usr/bin/env bash
# The motion lab's trials on the real server and on the practice server with
# physics, side by side; `bash scripts/lab.sh --compare [TRIAL... and
# velmark-lab options]` builds and runs it. It runs build/velmark-lab once on
# the real server (found as the lab finds it) and once with the practice server in its place
# (scripts/field-server.sh), then prints per trial the forward and sideways
# metres, the heading change, falls, whether it got up and the ball distance
# of both, and whether the practice server's figures lie within 15 % of the
# real server's (distances under 5 cm and turns under 3 degrees count as equal
# when they differ by less than that) with the same outcome: fell or not, got
# up or not. The heading of a robot that fell is not compared: it means nothing
# while the robot lies. Pictures and logs go to logs/lab/real
# and logs/lab/field.
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
lab="$top/build/velmark-lab"

out="$top/logs/lab"
mkdir -p "$out"
jobs="${VELMARK_LAB_JOBS:-4}"
"$lab" --jobs="$jobs" --csv --out="$out/real" "$@" > "$out/real.csv"
SIMSPARK_SERVER="bash $top/scripts/field-server.sh" \
  "$lab" --jobs="$jobs" --csv --out="$out/field" "$@" > "$out/field.csv"

awk -F, '
  function col(name) { return idx[name] }
  function close_enough(a, b, floor) {
    if (a == "" && b == "") return 1
    d = a - b; if (d < 0) d = -d
    m = a < 0 ? -a : a
    return d <= floor || d <= 0.15 * m
  }
  FNR == 1 { for (i = 1; i <= NF; ++i) idx[$i] = i; next }
  NR == FNR { key = $col("trial") "#" $col("run"); real[key] = $0; order[++n] = key; next }
  { field[$col("trial") "#" $col("run")] = $0 }
  END {
    printf "%-11s %-27s %-27s %-11s %-9s %-13s %s\n", "trial", "forward m real/field", \
      "sideways m real/field", "turn deg", "falls", "got up", "ball m real/field  within"
    for (k = 1; k <= n; ++k) {
      key = order[k]
      split(real[key], r, ","); split(field[key], f, ",")
      ok = close_enough(r[col("forward")], f[col("forward")], 0.05) && \
           close_enough(r[col("sideways")], f[col("sideways")], 0.05) && \
           (r[col("falls")] > 0 || close_enough(r[col("headingChange")], f[col("headingChange")], 3)) && \
           (r[col("falls")] > 0) == (f[col("falls")] > 0) && r[col("gotUp")] == f[col("gotUp")] && \
           close_enough(r[col("ballDistance")], f[col("ballDistance")], 0.05)
      printf "%-11s %12.3f %12.3f   %12.3f %12.3f   %5.1f %5.1f %4s %4s  %5s %5s  %7s %7s  %s\n", \
        r[col("trial")], r[col("forward")], f[col("forward")], r[col("sideways")], \
        f[col("sideways")], r[col("headingChange")], f[col("headingChange")], r[col("falls")], \
        f[col("falls")], r[col("gotUp")] == "" ? "-" : r[col("gotUp")], \
        f[col("gotUp")] == "" ? "-" : f[col("gotUp")], r[col("ballDistance")] == "" ? "-" : \
        r[col("ballDistance")], f[col("ballDistance")] == "" ? "-" : f[col("ballDistance")], \
        ok ? "yes" : "NO"
    }
  }' "$out/real.csv" "$out/field.csv"
