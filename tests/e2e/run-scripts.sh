#!/usr/bin/env bash
# Runs several scripts against the real binary, headless, one after the other on the same
# fresh data folder, as a player who quits and starts the game again.
# Usage: run-scripts.sh BINARY SCRIPT... [-- extra flags]
set -uo pipefail
bin=$1
shift
scripts=()
while [ $# -gt 0 ] && [ "$1" != "--" ]; do
  scripts+=("$1")
  shift
done
[ "${1:-}" = "--" ] && shift
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
for script in "${scripts[@]}"; do
  if ! "$bin" --headless --data-dir "$data" --script "$script" "$@"; then
    echo "run-scripts: $script failed" >&2
    exit 1
  fi
done
exit 0
