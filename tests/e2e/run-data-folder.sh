#!/usr/bin/env bash
# The data folder as the player's system may have it: a name that is not UTF-8 text,
# leftovers of a killed run, and a second game started on it while the first still runs.
# Plays LEVELS_SCRIPT then RESUME_SCRIPT there (levels past 3 save and solve), checks
# that --print-prefs shows the path escaped, that the leftover temporary file went at
# start, and that a second instance is turned away with a clear message while the
# first holds the folder.
# Usage: run-data-folder.sh BINARY LEVELS_SCRIPT RESUME_SCRIPT [-- extra flags]
set -uo pipefail
bin=$1
levels=$2
resume=$3
shift 3
[ "${1:-}" = "--" ] && shift
top=$(mktemp -d)
holder=
trap '[ -n "$holder" ] && kill -9 "$holder" 2>/dev/null; rm -rf "$top"' EXIT
data="$top/data-"$'\xff'
mkdir -p "$data"
fail() { echo "run-data-folder: $*" >&2; exit 1; }

leftover="$data/.save-English3.json.tmp-999999-0"
printf '{"answer": "SU' >"$leftover"
"$bin" --headless --data-dir "$data" --script "$levels" --print-prefs "$@" >"$top/prefs.json" ||
  fail "$levels failed in a folder whose name is not text"
[ -e "$leftover" ] && fail "the temporary file of an interrupted save is still there"
grep -qF '"saveFile-English3": "'"$top"'/data-\\xFF/save-English3.json"' "$top/prefs.json" ||
  { cat "$top/prefs.json" >&2; fail "--print-prefs does not show the save's path escaped"; }

# A first game holds the folder (it runs until killed); a second one must not start.
"$bin" --headless --data-dir "$data" --frames 100000000 "$@" >/dev/null 2>&1 &
holder=$!
for _ in $(seq 1 200); do
  [ "$(cat "$data/.lock" 2>/dev/null)" = "$holder" ] && break
  sleep 0.05
done
[ "$(cat "$data/.lock" 2>/dev/null)" = "$holder" ] || fail "the first game did not take the folder"
"$bin" --headless --data-dir "$data" --script "$resume" "$@" >/dev/null 2>"$top/second.err"
status=$?
[ "$status" -eq 1 ] || fail "a second game on the same folder exited with $status, expected 1"
grep -qF "is in use by another Emblemix (process $holder)" "$top/second.err" ||
  { cat "$top/second.err" >&2; fail "the second game did not say why it stopped"; }
kill -9 "$holder"
wait "$holder" 2>/dev/null
holder=

# Killed, the first game left the folder free; the level saved in it comes back.
"$bin" --headless --data-dir "$data" --script "$resume" "$@" || fail "$resume failed after the first game was killed"
exit 0
