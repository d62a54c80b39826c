#!/usr/bin/env bash
# Runs one automation script against the real binary, headless, with a fresh data
# folder. Usage: run-script.sh BINARY SCRIPT [EXPECTED_STATUS] [-- extra flags]
set -uo pipefail
bin=$1
script=$2
want=${3:-0}
shift 3 2>/dev/null || shift $#
[ "${1:-}" = "--" ] && shift
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
"$bin" --headless --data-dir "$data" --script "$script" "$@"
status=$?
if [ "$status" -ne "$want" ]; then
  echo "run-script: $script exited with $status, expected $want" >&2
  exit 1
fi
exit 0
