#!/usr/bin/env bash
# Publishes the promotion list of fixtures/promo with the maker's tool (its pictures taken
# from the built level pictures), serves it on a free local port, and runs one script
# against the real binary with --promo-url pointing there, headless, on a fresh data folder.
# Usage: run-promo.sh BINARY PUBLISH LIST PICTURES SCRIPT [-- extra flags]
set -uo pipefail
bin=$1 publish=$2 list=$3 pictures=$4 script=$5
shift 5
[ "${1:-}" = "--" ] && shift
work=$(mktemp -d)
server=
cleanup() {
  [ -n "$server" ] && kill "$server" 2>/dev/null && wait "$server" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
mkdir -p "$work/list" "$work/server" "$work/data"
cp "$list" "$work/list/promo.json"
for picture in $(jq -r '.apps[].picture' "$list"); do
  cp "$pictures/$picture" "$work/list/" || exit 1
done
"$publish" promo --list "$work/list/promo.json" --out "$work/server" || exit 1
"$publish" serve --dir "$work/server" --port-file "$work/port" &
server=$!
for _ in $(seq 100); do
  [ -s "$work/port" ] && break
  sleep 0.05
done
[ -s "$work/port" ] || { echo "run-promo: the server did not start" >&2; exit 1; }
"$bin" --headless --data-dir "$work/data" --promo-url "http://127.0.0.1:$(cat "$work/port")/" \
  --script "$script" "$@"
status=$?
[ "$status" -eq 0 ] || echo "run-promo: $script exited with $status" >&2
exit "$status"
