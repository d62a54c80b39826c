#!/usr/bin/env bash
# Kill test: plays the real game headless on one data folder and kills it (SIGKILL) at a
# random moment, again and again. After every kill the game starts again and the test
# checks what a player would lose:
#   - the store opens (the game starts and --print-prefs prints it);
#   - no value went back: highest level, bonus count and coins never fall, and the
#     playing level is never ahead of the highest level;
#   - the bonus count equals the number of first-time solves (highest level - 1), so a
#     kill in the middle of a solve neither pays the bonus twice nor loses it;
#   - no save is half-written: every save-*.json is a whole record the game takes back,
#     and no temporary file of an interrupted write is left after the start.
# Takes a few minutes, so it is not part of `make test`.
# Usage: tests/kill/run.sh [BINARY] [ROUNDS] [SEED]   (defaults: build/emblemix 100 $RANDOM)
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
bin=${1:-$here/../../build/emblemix}
rounds=${2:-100}
seed=${3:-$RANDOM}
[ -x "$bin" ] || { echo "kill test: no game binary at $bin (build first, or pass its path)" >&2; exit 2; }
command -v jq >/dev/null || { echo "kill test: needs jq (scripts/setup-deps installs it)" >&2; exit 2; }
RANDOM=$seed

top=$(mktemp -d)
game=
trap '[ -n "$game" ] && kill -9 "$game" 2>/dev/null; rm -rf "$top"' EXIT
data=$top/data
assets=$top/assets
mkdir -p "$data" "$assets"

# 3000 levels of short words; each keyboard holds its word's letters once, plus letters
# the word does not use, so typing the word always spells it.
words=(CAT DOG SUN PIG RAT CAR COW BUS BUG BED BEE ANT OWL FOX HEN)
{
  echo "id,picName1,picName2,logoWord,keylist,realWord"
  for ((i = 1; i <= 3000; i++)); do
    w=${words[$(((i - 1) % ${#words[@]}))]}
    pad=$(echo QZJKVWXYMPLRTS | tr -d "$w" | cut -c1-9)
    echo "$i,none.webp,none.webp,$w,$w$pad,$w"
  done
} >"$assets/level.csv"
word() { echo "${words[$((($1 - 1) % ${#words[@]}))]}"; }

# Plays from level $1 on: clears letters a save brought back, types the word, opens the
# coin box if one comes, and goes on with the back key.
script_from() {
  # The welcome gift counts as taken, the tutorial as done, today's sign-in and the other
  # look's offer as seen, so Play is the first thing tapped and nothing stands in front of
  # the levels; the start screen's entrance is over after 5 s.
  echo "set-kv FirstTime 1"
  echo "set-kv \"Tutorial Step\" -1"
  echo "set-kv Date \"12/31/2099 00:00:00\""
  echo "set-kv HasShowTheme 1"
  echo "wait 5"
  echo "tap Play"
  echo "wait 1.5"
  for ((l = $1; l <= 3000; l++)); do
    for _ in 1 2 3; do echo "key Backspace"; echo "frames 3"; done
    echo "type $(word "$l")"
    echo "wait 4"
    echo "tapxy 540 960"
    echo "wait 2"
    echo "key back"
    echo "wait 1.5"
  done
}

fail() {
  echo "kill test: round $round: $*" >&2
  echo "kill test: the data folder is kept in $top" >&2
  trap - EXIT
  exit 1
}

flags=(--headless --data-dir "$data" --streaming-assets "$assets" --now "2026-03-01 10:00:00")
high=1 bonus=0 coins=0 kills=0 early=0
for ((round = 1; round <= rounds; round++)); do
  # The restart: the game must start on whatever the kill left and show its store.
  if ! "$bin" "${flags[@]}" --frames 2 --print-prefs >"$top/prefs.json" 2>"$top/start.err"; then
    cat "$top/start.err" >&2
    fail "the game did not start again"
  fi
  jq -e 'type == "object"' "$top/prefs.json" >/dev/null || fail "--print-prefs printed no store"
  read -r nhigh nplay nbonus ncoins < <(jq -r '[.EnglishLevel // 1, .EnglishPlayingLevel // 1, ."Bonus Count" // 0, ."Total Coin" // 0] | @tsv' "$top/prefs.json")
  [ "$nhigh" -ge "$high" ] || fail "the highest level went back from $high to $nhigh"
  [ "$nbonus" -ge "$bonus" ] || fail "the bonus count went back from $bonus to $nbonus"
  [ "$ncoins" -ge "$coins" ] || fail "the coins went back from $coins to $ncoins"
  [ "$nplay" -le "$nhigh" ] || fail "the playing level $nplay is ahead of the highest level $nhigh"
  [ "$nbonus" -eq $((nhigh - 1)) ] || fail "bonus count $nbonus after $((nhigh - 1)) first-time solves"
  for f in "$data"/save-*.json; do
    [ -e "$f" ] || continue
    jq -e '(.answer | type) == "string" and (.keys_active | type) == "array" and (.count | type) == "number"' \
      "$f" >/dev/null 2>&1 || fail "a half-written save: $(basename "$f")"
  done
  leftovers=$(find "$data" -name '.*.tmp-*' | wc -l)
  [ "$leftovers" -eq 0 ] || fail "$leftovers temporary file(s) left after the start"
  high=$nhigh bonus=$nbonus coins=$ncoins

  # Play on, and kill the game somewhere in its first 1.5 seconds: headless frames run
  # flat out, so that is the start-up and about a dozen levels.
  script_from "$nplay" >"$top/play.script"
  "$bin" "${flags[@]}" --script "$top/play.script" >"$top/play.log" 2>&1 &
  game=$!
  ms=$((RANDOM % 1500))
  delay=$(printf '%d.%03d' $((ms / 1000)) $((ms % 1000)))
  sleep "$delay"
  if kill -9 "$game" 2>/dev/null; then
    kills=$((kills + 1))
  else
    early=$((early + 1))  # it ended on its own first
  fi
  wait "$game" 2>/dev/null
  game=
  # Every save the game wrote is whole, so none may be turned away as damaged.
  if grep -a "the level starts fresh" "$top/play.log" >&2; then fail "a save the game wrote was refused"; fi
done
# Rounds that never got past level 1 check nothing: the play script no longer reaches the
# levels (something new stands in front of them).
[ "$rounds" -lt 10 ] || [ "$high" -gt 1 ] || fail "no level was solved in $rounds rounds; the play script does not reach the levels"
echo "kill test: $rounds rounds (seed $seed), $kills kills, $early runs ended before their kill;" \
  "reached level $high with $bonus first-time solves and $coins coins; every check held"
