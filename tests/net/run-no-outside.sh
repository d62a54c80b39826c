#!/usr/bin/env bash
# With the default settings the game contacts nothing outside this machine: a run through
# the start screen and a level (headless, and in a window when xvfb-run is there) is
# traced with strace, and every address it connects or sends to must be loopback (or a
# local socket: X11, netlink for the interface list).
# Usage: run-no-outside.sh BINARY SCRIPT. Skips (77) without strace.
set -uo pipefail
bin=$1
script=$2
if ! command -v strace >/dev/null 2>&1; then
  echo "no-outside: strace is missing (scripts/setup-deps installs it); skipped" >&2
  exit 77
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
bin=$(realpath "$bin")
script=$(realpath "$script")
cd "$work"  # the script's screenshots land here

check() {  # TRACE NAME
  local bad
  bad=$(grep -E 'AF_INET6?' "$1" | grep -vE 'inet_addr\("127\.|inet_pton\(AF_INET6, "(::1|::ffff:127\.[0-9.]+)"' || true)
  if [ -n "$bad" ]; then
    echo "no-outside: the $2 run reached outside the machine:" >&2
    echo "$bad" >&2
    exit 1
  fi
  echo "no-outside: the $2 run made $(grep -cE '^[0-9]+ +(connect|sendto|sendmsg)' "$1") network calls, all local"
}

trace=(strace -f -qq -e trace=connect,sendto,sendmsg -e signal=none)
"${trace[@]}" -o "$work/headless.trace" "$bin" --headless --data-dir "$work/headless" --script "$script" \
  >"$work/headless.log" 2>&1
status=$?
[ "$status" -eq 0 ] || { tail -20 "$work/headless.log" >&2; echo "no-outside: the headless run failed ($status)" >&2; exit 1; }
check "$work/headless.trace" headless

if command -v xvfb-run >/dev/null 2>&1; then
  xvfb-run -a -s "-screen 0 1280x1024x24" "${trace[@]}" -o "$work/window.trace" \
    "$bin" --data-dir "$work/window" --script "$script" >"$work/window.log" 2>&1
  status=$?
  [ "$status" -eq 0 ] || { tail -20 "$work/window.log" >&2; echo "no-outside: the window run failed ($status)" >&2; exit 1; }
  check "$work/window.trace" window
fi
exit 0
