#!/usr/bin/env bash
# A game killed in the middle of a level pull loses nothing and records nothing half done.
# The maker's tool publishes corrections of 300 levels; the game pulls them and is killed
# (SIGKILL) at several moments; after each kill every level the data folder records as
# applied has its picture and its word in place, and the record parses. Then a start left
# running finishes the pull: all 300 recorded, with their words and pictures.
# Usage: run-level-pull-kill.sh BINARY PUBLISH PICTURES [-- extra flags]
set -uo pipefail
bin=$1 publish=$2 pictures=$3
shift 3
[ "${1:-}" = "--" ] && shift
. "$(dirname "$0")/serve-folder.sh"
fail() { echo "run-level-pull-kill: $*" >&2; exit 1; }
levels=300
mkdir -p "$work/list" "$work/server" "$work/data"
cp "$pictures/lion.webp" "$work/list/" || exit 1
version=$("$bin" --version | awk '{print $NF}')
{
  printf '{"appVersion": "%s", "levels": [' "$version"
  for n in $(seq 1 $levels); do
    [ "$n" -gt 1 ] && printf ','
    printf '{"number": %d, "version": 1, "languages": {"English": {"word": "LION", "picture": "lion.webp"}}}' "$n"
  done
  printf ']}\n'
} >"$work/list/corrections.json"
"$publish" levels --list "$work/list/corrections.json" --out "$work/server" >/dev/null || exit 1
serve_folder "$publish" "$work/server"
url="http://127.0.0.1:$port/"

# Every level the record names has its picture and its word; prints how many it names. Fails
# (status 1, with the reason) on a record that does not parse or a level not in place.
check() {
  local list count=0 n
  list=$(tail -c +4 "$work/data/ModifyConfig" | jq -r '.ModifyList[] | "\(.Package) \(.Level)"') ||
    { echo "after $1: ModifyConfig does not parse" >&2; return 1; }
  while read -r p l; do
    [ -z "$p" ] && continue
    count=$((count + 1))
    [ -s "$work/data/ModifyAssets/$p-${l}_English.webp" ] ||
      { echo "after $1: level $p-$l recorded without its picture" >&2; return 1; }
    n=$(((p - 1) * 50 + l))
    [ "$(xmllint --xpath "string(/Levels/Level-$n/Word)" "$work/data/WordFile/English.xml")" = LION ] ||
      { echo "after $1: level $p-$l recorded without its word" >&2; return 1; }
  done <<<"$list"
  echo "$count"
}

for delay in 1.0 1.4 1.8 2.2 2.6 3.0; do
  "$bin" --headless --data-dir "$work/data" --level-pull-url "$url" --frames 100000000 "$@" >/dev/null 2>&1 &
  game=$!
  sleep "$delay"
  kill -9 "$game" 2>/dev/null
  wait "$game" 2>/dev/null
  [ -f "$work/data/ModifyConfig" ] || continue
  count=$(check "the kill after ${delay} s") || fail "a kill left a level half applied"
  echo "run-level-pull-kill: killed after ${delay} s: $count levels recorded"
done

# A start that is left running finishes what is left (it runs until killed, once done).
"$bin" --headless --data-dir "$work/data" --level-pull-url "$url" --frames 100000000 "$@" >/dev/null 2>&1 &
game=$!
done_now=0
for _ in $(seq 1 300); do
  sleep 0.2
  done_now=$(check "the last start") || { kill -9 "$game"; fail "the last start left a level half applied"; }
  [ "$done_now" -eq "$levels" ] && break
done
kill -9 "$game" 2>/dev/null
wait "$game" 2>/dev/null
[ "$done_now" -eq "$levels" ] || fail "only $done_now of $levels levels applied after the kills"
exit 0
