#!/usr/bin/env bash
# The data folder as the player's system may have it: a name that is not UTF-8 text,
# leftovers of a killed run, and a second game started on it while the first still runs.
# Plays LEVELS_SCRIPT then RESUME_SCRIPT there (levels past 3 save and solve), checks
# that --print-prefs shows the path escaped, that the leftover temporary file went at
# start, that a second instance is turned away with a clear message while the first holds
# the folder, that a .lock which is a link or a folder is named (and a link's target left
# alone), and that named pipes in place of data files do not hold up the start.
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

# Something else where the lock file belongs: named, never written through, never taken for
# another game.
odd="$top/odd"
mkdir -p "$odd"
printf 'keep me' >"$top/precious"
for kind in link folder; do
  rm -rf "$odd/.lock"
  case $kind in
    link) ln -s "$top/precious" "$odd/.lock"; says="is a symbolic link" ;;
    folder) mkdir "$odd/.lock"; says="is a folder" ;;
  esac
  "$bin" --headless --data-dir "$odd" --frames 5 "$@" >/dev/null 2>"$top/odd.err"
  status=$?
  [ "$status" -eq 1 ] || fail "a .lock that is a $kind: exited with $status, expected 1"
  grep -qF "$says, not the game's lock file" "$top/odd.err" || { cat "$top/odd.err" >&2; fail "a .lock that is a $kind was not named"; }
  grep -qF "close it first" "$top/odd.err" && fail "a .lock that is a $kind was taken for another game"
done
[ "$(cat "$top/precious")" = "keep me" ] || fail "the .lock link's target was written"

# A named pipe where a data file belongs (the level pull's record, a level's save): the game
# starts and plays all the same, without waiting for a writer.
rm -rf "$odd"
mkdir -p "$odd"
mkfifo "$odd/ModifyConfig" "$odd/save-English3.json"
timeout 60 "$bin" --headless --data-dir "$odd" --script "$levels" "$@" >/dev/null 2>"$top/pipe.err" ||
  { tail -5 "$top/pipe.err" >&2; fail "$levels failed (or waited) with named pipes in the data folder"; }
exit 0
