#!/usr/bin/env bash
# Two starts of the game in a real window on a virtual X display (Xvfb), on one data
# folder: what the first leaves (the window's size, full screen) the second finds. Checks
# the stored window file between and after. Usage: run-window-twice.sh BINARY FIRST SECOND
# [-- extra flags]. Skips (77) without xvfb-run.
set -uo pipefail
bin=$1
first=$2
second=$3
shift 3
[ "${1:-}" = "--" ] && shift
if ! command -v xvfb-run >/dev/null 2>&1; then
  echo "run-window-twice: xvfb-run is missing (scripts/setup-deps installs it); skipped" >&2
  exit 77
fi
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
run() { xvfb-run -a -s "-screen 0 1280x1024x24" "$bin" --data-dir "$data" --script "$1" "${@:2}"; }
fail() { echo "run-window-twice: $*" >&2; exit 1; }
run "$first" "$@" || fail "$first failed"
jq -e '.width == 600 and .height == 800 and .fullscreen == false' "$data/window.json" >/dev/null ||
  fail "after the first run window.json is $(cat "$data/window.json" 2>/dev/null)"
run "$second" "$@" || fail "$second failed"
# Full screen is stored with the windowed size under it.
jq -e '.width == 600 and .height == 800 and .fullscreen == true' "$data/window.json" >/dev/null ||
  fail "after the second run window.json is $(cat "$data/window.json" 2>/dev/null)"
exit 0
