#!/usr/bin/env bash
# Publishes the promotion list of fixtures/promo with the maker's tool (its pictures taken
# from the built level pictures), serves it on a free local port, and runs one script
# against the real binary with --promo-url pointing there, headless, on a fresh data folder.
# Usage: run-promo.sh BINARY PUBLISH LIST PICTURES SCRIPT [-- extra flags]
set -uo pipefail
bin=$1 publish=$2 list=$3 pictures=$4 script=$5
shift 5
[ "${1:-}" = "--" ] && shift
. "$(dirname "$0")/serve-folder.sh"
mkdir -p "$work/list" "$work/server" "$work/data"
cp "$list" "$work/list/promo.json"
for picture in $(jq -r '.apps[].picture' "$list"); do
  cp "$pictures/$picture" "$work/list/" || exit 1
done
"$publish" promo --list "$work/list/promo.json" --out "$work/server" || exit 1
serve_folder "$publish" "$work/server"
"$bin" --headless --data-dir "$work/data" --promo-url "http://127.0.0.1:$port/" \
  --script "$script" "$@"
status=$?
[ "$status" -eq 0 ] || echo "run-promo: $script exited with $status" >&2
exit "$status"
