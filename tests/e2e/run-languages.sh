#!/usr/bin/env bash
# Main levels in other languages on level lists of the test's own: the built resources
# with the fixture's Spanish and Portuguese lists and daily puzzles (enciphered here with the game's cipher)
# in place of the built ones, and the fixture's level table.
# Usage: run-languages.sh BINARY RESOURCES ENCIPHER FIXTURES SCRIPT [-- extra flags]
set -uo pipefail
bin=$1
built=$2
encipher=$3
fixtures=$4
script=$5
shift 5
[ "${1:-}" = "--" ] && shift
res=$(mktemp -d)
trap 'rm -rf "$res"' EXIT
for entry in "$built"/*; do
  [ "$(basename "$entry")" = Level ] || ln -s "$entry" "$res/"
done
mkdir -p "$res/Level"
for entry in "$built"/Level/*; do ln -s "$entry" "$res/Level/"; done
for language in Spanish Portuguese; do
  rm -f "$res/Level/$language.txt"
  "$encipher" "$built/settings.json" "$fixtures/$language.xml" "$res/Level/$language.txt" || exit 1
  rm -f "$res/DailyChallenge_$language.txt"
  "$encipher" "$built/settings.json" "$fixtures/DailyChallenge_$language.xml" "$res/DailyChallenge_$language.txt" ||
    exit 1
done
here=$(dirname "$0")
"$here/run-script.sh" "$bin" "$script" 0 -- --resources "$res" "$@"
