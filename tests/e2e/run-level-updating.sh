#!/usr/bin/env bash
# New-level tracking as a player meets it: the built resources plus a change list from the
# previous version (0.9) to this one, then two starts on one data folder (see the scripts).
# Usage: run-level-updating.sh BINARY RESOURCES FIRST_SCRIPT SECOND_SCRIPT [-- extra flags]
set -uo pipefail
bin=$1
built=$2
first=$3
second=$4
shift 4
[ "${1:-}" = "--" ] && shift
res=$(mktemp -d)
trap 'rm -rf "$res"' EXIT
for entry in "$built"/*; do ln -s "$entry" "$res/"; done
mkdir -p "$res/updating"
printf '12\n60\n900\n' >"$res/updating/NewLevel_English_0.9_1.0.txt"
here=$(dirname "$0")
# Not exec: the trap must still remove the folder afterwards.
"$here/run-scripts.sh" "$bin" "$first" "$second" -- --resources "$res" "$@"
