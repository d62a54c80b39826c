#!/usr/bin/env bash
# --frame-times writes one row per frame, and marks the frames that built a scene: the
# first one, a different scene, and the same scene loaded again (the benchmark reports
# those frames apart). Usage: run-frame-times.sh BINARY [-- extra flags]
set -uo pipefail
bin=$1
shift
[ "${1:-}" = "--" ] && shift
top=$(mktemp -d)
trap 'rm -rf "$top"' EXIT
cat >"$top/run.script" <<'S'
frames 3
scene Start
frames 4
scene Start
frames 4
scene Level
frames 4
quit
S
"$bin" --headless --data-dir "$top/data" --script "$top/run.script" --frame-times "$top/frames.csv" "$@" >"$top/log" 2>&1 ||
  { cat "$top/log" >&2; echo "frame times: the run failed" >&2; exit 1; }
fail() { echo "frame times: $*" >&2; cat "$top/frames.csv" >&2; exit 1; }
[ "$(head -1 "$top/frames.csv")" = "frame,scene,update_ms,draw_ms,drew,built" ] || fail "not the header it should have"
# The scenes whose building the marked frames finished, in order.
built=$(awk -F, 'NR > 1 && $6 == 1 { printf "%s ", $2 }' "$top/frames.csv")
[ "$built" = "LoadAB Start Start Level " ] || fail "frames marked as building a scene: \"$built\""
awk -F, 'NR > 1 && (NF != 6 || $3 !~ /^[0-9.]+$/ || ($6 != 0 && $6 != 1)) { bad = 1 } END { exit bad }' "$top/frames.csv" ||
  fail "a row that is not frame,scene,update,draw,drew,built"
exit 0
