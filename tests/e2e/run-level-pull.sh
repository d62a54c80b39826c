#!/usr/bin/env bash
# Corrected levels as a player gets them: the maker's tool publishes a correction of level 3
# (package 1, level 3: LION, with the lion's picture) into a server folder and serves it on
# a free local port; a first start pulls it, a second one (no server) plays level 3
# corrected from what is stored, and a third, after the stored picture is damaged, plays
# the built-in level.
# Usage: run-level-pull.sh BINARY PUBLISH PICTURES FIRST SECOND THIRD [-- extra flags]
set -uo pipefail
bin=$1 publish=$2 pictures=$3 first=$4 second=$5 third=$6
shift 6
[ "${1:-}" = "--" ] && shift
. "$(dirname "$0")/serve-folder.sh"
fail() { echo "run-level-pull: $*" >&2; exit 1; }
mkdir -p "$work/list" "$work/server" "$work/data"
cp "$pictures/lion.webp" "$work/list/" || exit 1
version=$("$bin" --version | awk '{print $NF}')
cat > "$work/list/corrections.json" <<JSON
{"appVersion": "$version", "levels": [
  {"package": 1, "level": 3, "version": 1,
   "languages": {"English": {"word": "LION", "picture": "lion.webp"}}}]}
JSON
"$publish" levels --list "$work/list/corrections.json" --out "$work/server" || exit 1
serve_folder "$publish" "$work/server"
run() {
  "$bin" --headless --data-dir "$work/data" --script "$1" "${@:2}" || fail "$1 failed"
}
run "$first" --level-pull-url "http://127.0.0.1:$port/" "$@"
[ -s "$work/data/ModifyAssets/1-3_English.webp" ] || fail "the corrected picture was not stored"
run "$second" "$@"
# A damaged picture: the level is played as built in, not half corrected.
printf 'not a picture' > "$work/data/ModifyAssets/1-3_English.webp"
run "$third" "$@"
exit 0
