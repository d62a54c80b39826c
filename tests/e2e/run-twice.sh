#!/usr/bin/env bash
# Runs two scripts against the real binary, headless, one after the other on the same
# fresh data folder, each with --print-prefs, and checks that the second run changed the
# profile only where its script says: the old rating keys it migrates. The second run
# starts three days later, so a rewritten install time would show.
# Usage: run-twice.sh BINARY FIRST_SCRIPT SECOND_SCRIPT [-- extra flags]
set -uo pipefail
bin=$1
first=$2
second=$3
shift 3
[ "${1:-}" = "--" ] && shift
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT

"$bin" --headless --data-dir "$data" --now "2026-03-01 10:00:00" --script "$first" --print-prefs "$@" >"$data/first.json" || {
  echo "run-twice: $first failed" >&2
  exit 1
}
for key in '"Language": "English"' '"InstallLanguage": "English"' '"StartVersion": "1.0"' \
  '"InstallTime": ' '"Total Coin": 0' '"EnglishLevel": 1' '"Sound": 1' '"Music": 1' '"Tutorial Step": 1'; do
  if ! grep -qF "$key" "$data/first.json"; then
    echo "run-twice: the first-start profile lacks $key" >&2
    cat "$data/first.json" >&2
    exit 1
  fi
done
"$bin" --headless --data-dir "$data" --now "2026-03-04 18:30:00" --script "$second" --print-prefs "$@" >"$data/second.json" || {
  echo "run-twice: $second failed" >&2
  exit 1
}
# The dump is sorted, one key per line: apart from the rating keys, the same lines.
strip() { grep -v 'RatedLevel_' "$1" | sed 's/,$//'; }
if ! diff <(strip "$data/first.json") <(strip "$data/second.json") >&2; then
  echo "run-twice: the second start changed the profile" >&2
  exit 1
fi
exit 0
