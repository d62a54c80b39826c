#!/usr/bin/env bash
# Main levels in other languages on level lists of the test's own: the built resources
# with the fixture's Spanish and Portuguese lists, daily puzzles and picture riddles (enciphered here with the game's cipher)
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
  case "$(basename "$entry")" in Level | PictureRiddles) ;; *) ln -s "$entry" "$res/" ;; esac
done
mkdir -p "$res/Level" "$res/PictureRiddles"
for entry in "$built"/Level/*; do ln -s "$entry" "$res/Level/"; done
for entry in "$built"/PictureRiddles/*; do ln -s "$entry" "$res/PictureRiddles/"; done
for language in Spanish Portuguese; do
  rm -f "$res/Level/$language.txt"
  "$encipher" "$built/settings.json" "$fixtures/$language.xml" "$res/Level/$language.txt" || exit 1
  rm -f "$res/DailyChallenge_$language.txt"
  "$encipher" "$built/settings.json" "$fixtures/DailyChallenge_$language.xml" "$res/DailyChallenge_$language.txt" ||
    exit 1
  # The fixture's picture riddles where it has them.
  if [ -f "$fixtures/PictureRiddles_$language.xml" ]; then
    rm -f "$res/PictureRiddles/$language.txt"
    "$encipher" "$built/settings.json" "$fixtures/PictureRiddles_$language.xml" "$res/PictureRiddles/$language.txt" ||
      exit 1
  fi
done
here=$(dirname "$0")
"$here/run-script.sh" "$bin" "$script" 0 -- --resources "$res" "$@"
