#!/usr/bin/env bash
# Runs one automation script in a real window on a virtual X display (Xvfb), with a fresh
# data folder: for what only a window shows, such as resizing it while the game runs.
# Usage: run-window.sh BINARY SCRIPT [-- extra flags]. Skips (77) without xvfb-run.
set -uo pipefail
bin=$1
script=$2
shift 2
[ "${1:-}" = "--" ] && shift
if ! command -v xvfb-run >/dev/null 2>&1; then
  echo "run-window: xvfb-run is missing (scripts/setup-deps installs it); skipped" >&2
  exit 77
fi
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
xvfb-run -a -s "-screen 0 1280x1024x24" "$bin" --data-dir "$data" --script "$script" "$@"
