#!/usr/bin/env bash
# Where a run keeps the player's data without --data-dir: $XDG_DATA_HOME/emblemix when that
# is an absolute path; a relative one is ignored, as the XDG rules say, for
# ~/.local/share/emblemix. Usage: run-xdg.sh BINARY
set -uo pipefail
bin=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
fail() { echo "xdg: $*" >&2; exit 1; }
run() {
  env HOME="$work/home" XDG_DATA_HOME="$1" "$bin" --headless --frames 2 --set networkCheckUrl= >"$work/run.log" 2>&1 ||
    { cat "$work/run.log" >&2; fail "the run with XDG_DATA_HOME=$1 failed"; }
}
run relative-data
[ -e "$work/home/.local/share/emblemix/prefs.db" ] || fail "a relative XDG_DATA_HOME: the data is not in ~/.local/share/emblemix"
[ ! -e "$work/relative-data" ] || fail "a relative XDG_DATA_HOME was used (relative-data/ was made)"
run "$work/xdg"
[ -e "$work/xdg/emblemix/prefs.db" ] || fail "an absolute XDG_DATA_HOME: the data is not in it"
exit 0
