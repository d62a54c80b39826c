#!/usr/bin/env bash
# Kill-point test: plays each reward flow of the game headless and kills it (SIGKILL) right
# after its 1st durable write, then on a fresh copy right after its 2nd, its 3rd, and so on,
# until a run gets through the whole flow without being killed. A durable write is an fsync or
# fdatasync call, whichever file it flushes (the store's log, a mission record, a save); the
# preloaded shim killsync.so counts them and kills after the Nth. After every kill the game
# starts again on what the kill left, prints its store, and the flow's check says what the
# player got: the reward paid exactly once, or not at all (still on offer), never a part
# (coins without the marker that says they were paid, or the marker without the coins).
# The run that was not killed must have paid once.
#
# Flows: signin, signin_double, daily_wheel, wheel, month_box, month_video, activity_box, activity_video,
# mission_day, gift, welcome_gift, trivia, word_game, picture, level_progress, level_end. All of
# them by default.
# Usage: tests/kill/points.sh [BINARY] [SHIM] [FLOW...]
#   (defaults: build/emblemix, build/tests/kill/killsync.so, every flow)
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
bin=${1:-$here/../../build/emblemix}
shim=${2:-$here/../../build/tests/kill/killsync.so}
shift 2 2>/dev/null || shift $#
flows=("$@")
[ ${#flows[@]} -gt 0 ] || flows=(signin signin_double daily_wheel wheel month_box month_video activity_box activity_video
  mission_day gift welcome_gift trivia word_game picture level_progress level_end)
[ -x "$bin" ] || { echo "kill points: no game binary at $bin (build first, or pass its path)" >&2; exit 2; }
[ -f "$shim" ] || { echo "kill points: no shim at $shim (build the killsync target)" >&2; exit 2; }
command -v jq >/dev/null || { echo "kill points: needs jq (scripts/setup-deps installs it)" >&2; exit 2; }
shim=$(cd "$(dirname "$shim")" && pwd)/$(basename "$shim")
resources=$(dirname "$bin")/resources

top=$(mktemp -d)
trap 'rm -rf "$top"' EXIT
fail() {
  echo "kill points: $flow: $*" >&2
  echo "kill points: the data folders are kept in $top" >&2
  trap - EXIT
  exit 1
}

# Ten short levels whose keyboards hold their word's letters once, so typing the word spells it.
levels=$top/levels
mkdir -p "$levels"
words=(CAT DOG SUN PIG RAT CAR COW BUS BUG BED)
{
  echo "id,picName1,picName2,logoWord,keylist,realWord"
  for ((i = 1; i <= ${#words[@]}; i++)); do
    w=${words[$((i - 1))]}
    pad=$(echo QZJKVWXYMPLRTS | tr -d "$w" | cut -c1-9)
    echo "$i,none.webp,none.webp,$w,$w$pad,$w"
  done
} >"$levels/level.csv"

# What every flow's player has: the welcome gift taken, the tutorial done, the other look's
# offer seen, no rate prompt; signed in today unless the flow says otherwise.
returning='set-kv FirstTime 1
set-kv "Tutorial Step" -1
set-kv HasShowTheme 1
set-kv AlreadyRate 1
set-kv "Total Coin" 0'
signed='set-kv Date "12/31/2099 00:00:00"'

# Each flow sets: flags (the game's flags for every run of it), setup (a script run once,
# unkilled, on a fresh data folder), prep (a shell command run on that folder afterwards, or
# empty), play (the flow's script, run under the shim) and check (a jq program over the store
# that prints "none", "part" (a reward of several steps, some paid whole), "once", or what is
# wrong).
define() {
  prep=
  case $1 in
  signin)
    flags=(--now "2026-03-01 10:00:00" --ads off)
    setup=$returning
    play='wait 6
tap @DailyPanel/signbtn_green
wait 2.5'
    check='(."Total Coin" // 0) as $c |
      if $c == 0 and (has("Date") | not) then "none"
      elif $c == 25 and has("Date") and ."Sign Days" == 0 and .Total_signdays == 1 then "once"
      else "coins \($c), Date \(.Date), Sign Days \(."Sign Days"), Total_signdays \(.Total_signdays)" end' ;;
  signin_double)
    flags=(--now "2026-03-01 10:00:00" --ads always --ad-seconds 2)
    setup="$returning
set-kv \"Sign Days\" 1
set-kv Total_signdays 2
set-kv Date \"02/28/2026 09:00:00\""
    play='wait 6
tap @DailyPanel/doublebtn
wait 2.7
tap @SimulatedAd/Close
wait 1
tap @DailyPanel/signbtn_red
wait 2.5'
    check='(."Total Coin" // 0) as $c |
      if $c == 0 and .Date == "02/28/2026 09:00:00" and ."Sign Days" == 1 and .Total_signdays == 2 then "none"
      elif $c == 100 and .Date != "02/28/2026 09:00:00" and ."Sign Days" == 2 and .Total_signdays == 3 then "once"
      else "coins \($c), Date \(.Date), Sign Days \(."Sign Days"), Total_signdays \(.Total_signdays)" end' ;;
  daily_wheel)
    # The sign-in's wheel form: the prize under the pointer (coins or boosts) and the signed day.
    flags=(--now "2026-03-10 09:00:00" --ads off --set dailySignIn=wheel --seed 5)
    setup="$returning
set-kv SearchNumbers 0
set-kv DeleteNumbers 0"
    play='wait 6
tap @DailyLunpanTest/spin
wait 9.5
tap @DailyLunpanTest/getting/card/collect
wait 3'
    check='(."Total Coin" // 0) as $c | ([to_entries[] | select(.key | startswith("reward_count_")) | .value] | add // 0) as $won |
      ([$c, .SearchNumbers, .DeleteNumbers] | map(select(. > 0)) | length) as $prizes |
      if (has("Date") | not) and $won == 0 and $prizes == 0 then "none"
      elif has("Date") and .Total_signdays == 1 and $won == 1 and $prizes == 1 then "once"
      else "coins \($c), boosts \(.SearchNumbers)/\(.DeleteNumbers), segments won \($won), Date \(.Date)" end' ;;
  wheel)
    flags=(--now "2026-03-01 14:00:00" --ads off --seed 3)
    setup="$returning
$signed
set-kv EnglishLevel 10"
    play='wait 6
tap choujiangbtn
wait 1
tap @lunpan/main/spin
wait 10'
    check='(."Total Coin" // 0) as $c |
      if $c == 0 and (has("chou") | not) and (.lunpanCount // 0) == 0 then "none"
      elif ([10, 15, 20, 30] | index($c)) != null and has("chou") and .lunpanCount == 1 then "once"
      else "coins \($c), chou \(.chou), lunpanCount \(.lunpanCount)" end' ;;
  month_box | month_video)
    if [ "$1" = month_box ]; then
      flags=(--now "2026-05-20 10:00:00" --ads off)
      box='set-kv Month_2026_5_0 1'
      play='wait 6
tap Menu/DailyBtn
wait 0.5
tap @DailyChallenge/boxes/box0
wait 3'
      check='(."Total Coin" // 0) as $c |
        if $c == 0 and .Month_2026_5_0 == 1 then "none"
        elif $c == 20 and .Month_2026_5_0 == 0 then "once"
        else "coins \($c), Month_2026_5_0 \(.Month_2026_5_0)" end'
    else
      flags=(--now "2026-05-20 10:00:00" --ads always --ad-seconds 2)
      box='set-kv Month_2026_5_0 0'
      play='wait 6
tap Menu/DailyBtn
wait 3.5
tap @DailyChallenge/boxes/adbox0
wait 3.5
tap @SimulatedAd/Close
wait 2'
      check='(."Total Coin" // 0) as $c |
        if $c == 0 and (.AD_Month_2026_5_0 // 1) == 1 then "none"
        elif $c == 20 and .AD_Month_2026_5_0 == 0 then "once"
        else "coins \($c), AD_Month_2026_5_0 \(.AD_Month_2026_5_0)" end'
    fi
    setup="$returning
$signed
set-kv EnglishLevel 20
$(for d in 1 2 3 4 5 6 7; do echo "set-kv DailyChallenge_2026_5_$d 3"; done)
$box" ;;
  activity_box | activity_video)
    # Today's six missions all collected: 105 activity points, every activity box open.
    setup="$returning
$signed
set-kv EnglishLevel 5
set-kv EnglishPlayingLevel 5
set-kv \"Mission Day\" \"05/20/2026 10:00:00\"
set-kv BOX_STATE_1 0
set-kv BOX_STATE_2 0
set-kv BOX_STATE_3 0
set-kv ADBOX_STATE_0 1
set-kv ADBOX_STATE_1 1
set-kv ADBOX_STATE_2 1"
    prep=collected_missions
    if [ "$1" = activity_box ]; then
      flags=(--now "2026-05-20 10:00:00" --ads off --streaming-assets "$levels")
      play='wait 6
tap Play
wait 4
tap @ActivityBtn/ActivityBtn
wait 1
tap @MissionPanel/Boxes/box_1
wait 3'
      check='(."Total Coin" // 0) as $c |
        if $c == 0 and .BOX_STATE_1 == 0 then "none"
        elif $c == 5 and .BOX_STATE_1 == 1 then "once"
        else "coins \($c), BOX_STATE_1 \(.BOX_STATE_1)" end'
    else
      flags=(--now "2026-05-20 10:00:00" --ads always --ad-seconds 2 --streaming-assets "$levels")
      setup="$setup
set-kv BOX_STATE_1 1"
      play='wait 6
tap Play
wait 4
tap @ActivityBtn/ActivityBtn
wait 1
tap @MissionPanel/Boxes/adbox_1
wait 3.5
tap @SimulatedAd/Close
wait 2'
      check='(."Total Coin" // 0) as $c |
        if $c == 0 and .ADBOX_STATE_0 == 1 then "none"
        elif $c == 10 and .ADBOX_STATE_0 == 0 then "once"
        else "coins \($c), ADBOX_STATE_0 \(.ADBOX_STATE_0)" end'
    fi ;;
  mission_day)
    # Yesterday's six missions all collected and its first box opened; today's first start
    # draws the day afresh. Never today's mark with yesterday's collected records or box.
    flags=(--now "2026-03-01 10:00:00" --ads off)
    setup="$returning
$signed
set-kv EnglishLevel 5
set-kv \"Mission Day\" \"02/28/2026 10:00:00\"
set-kv BOX_STATE_1 1
set-kv BOX_STATE_2 0
set-kv BOX_STATE_3 0
set-kv ADBOX_STATE_0 0
set-kv ADBOX_STATE_1 1
set-kv ADBOX_STATE_2 1"
    prep=collected_missions
    play='wait 6'
    check='if ."Mission Day" == "02/28/2026 10:00:00" then "none"
      elif .BOX_STATE_1 == 0 and .ADBOX_STATE_0 == 1 and ._missionsDone == 0 then "once"
      else "Mission Day \(."Mission Day"), BOX_STATE_1 \(.BOX_STATE_1), ADBOX_STATE_0 \(.ADBOX_STATE_0), collected records \(._missionsDone)" end' ;;
  gift)
    flags=(--now "2026-03-01 10:00:00" --ads off --streaming-assets "$levels")
    setup="$returning
$signed
set-kv SearchNumbers 0
set-kv OneTimeBonusTest 1"
    play='wait 6
tap Play
wait 1.5
tap searchbtn
wait 0.8
tap @OneTimeBonus/noAd_mode/ChoseA
wait 3'
    check='(."Total Coin" // 0) as $c |
      if $c == 0 and (.HasClaimOneTimeBonus // 0) == 0 and (.SearchNumbers // 0) == 0 then "none"
      elif $c == 30 and .HasClaimOneTimeBonus == 1 and .SearchNumbers == 1 then "once"
      else "coins \($c), HasClaimOneTimeBonus \(.HasClaimOneTimeBonus), SearchNumbers \(.SearchNumbers)" end' ;;
  welcome_gift)
    # A new player: the first start offers the box; an owed box is paid by the next start.
    flags=(--now "2026-03-01 10:00:00" --ads off)
    setup='frames 2'
    play='wait 5
tap @CoinBox/claim
wait 5'
    check='(."Total Coin" // 0) as $c | (.BoxRewardOwed // 0) as $o |
      if (.FirstTime // 0) != 1 and $c == 0 and $o == 0 then "none"
      elif .FirstTime == 1 and $c + $o == 50 then "once"
      else "coins \($c), owed \($o), FirstTime \(.FirstTime)" end' ;;
  trivia)
    # The end panel pays what the quiz earned; the day's record comes first, on its own.
    flags=(--now "2026-03-10 10:00:00" --ads off)
    setup="$returning
$signed"
    play='wait 5
scene Trivia
wait 62
tap @EndPanel/collect
wait 1'
    check='(."Total Coin" // 0) as $c |
      if $c == 0 then "none"
      elif $c == 5 and .DailyChallenge_2026_3_10 == 0 then "once"
      else "coins \($c), DailyChallenge_2026_3_10 \(.DailyChallenge_2026_3_10)" end' ;;
  word_game)
    flags=(--now "2026-03-10 10:00:00" --ads off --test-mode)
    setup="$returning
$signed"
    play='wait 5
scene DailyGame
wait 1.5
tap fuzhu/Cheat
wait 3
tap fuzhu/Cheat
wait 3
tap fuzhu/Cheat
wait 1.5
tap @EndPanel/collect
wait 1'
    check='(."Total Coin" // 0) as $c |
      if $c == 0 then "none"
      elif $c == 30 and .DailyChallenge_2026_3_10 == 3 then "once"
      else "coins \($c), DailyChallenge_2026_3_10 \(.DailyChallenge_2026_3_10)" end' ;;
  picture)
    # The ticket (100 coins), then picture mode's first riddle solved.
    flags=(--now "2026-03-01 10:00:00" --ads off --test-mode)
    setup="$returning
$signed
set-kv EnglishLevel 17
set-kv \"Total Coin\" 150"
    play='wait 6
tap PictureBtn
wait 0.6
tap @TicketPanel/panel_NoAD/coinbtn
wait 2
tap Cheat
wait 1'
    check='(."Total Coin" // 0) as $c |
      if $c == 150 and (has("PictureLevel") | not) then "none"
      elif $c == 50 and (has("PictureLevel") | not) then "part"
      elif $c == 50 and .PictureLevel == 2 then "once"
      else "coins \($c), PictureLevel \(.PictureLevel)" end' ;;
  level_progress)
    # A solve on a day with missions: the level and the "LevelPass" missions' progress go on
    # together, or the progress stays behind (a solve counted for the missions at most once).
    flags=(--now "2026-03-01 10:00:00" --ads off --streaming-assets "$levels")
    setup="$returning
$signed
set-kv EnglishLevel 6
set-kv EnglishPlayingLevel 6
set-kv \"Bonus Count\" 5
set-kv \"Mission Day\" \"03/01/2026 10:00:00\"
set-kv BOX_STATE_1 0"
    prep=fresh_missions
    play='wait 6
tap Play
wait 1.5
type CAR
wait 3.2'
    check='if (._levelPass | length) == 0 then "no LevelPass mission among the day'"'"'s records"
      elif .EnglishLevel == 6 and all(._levelPass[]; . == 0) then "none"
      elif .EnglishLevel == 7 and all(._levelPass[]; . == 1) then "once"
      elif .EnglishLevel == 7 and all(._levelPass[]; . <= 1) then "part"
      else "EnglishLevel \(.EnglishLevel), LevelPass progress \(._levelPass)" end' ;;
  level_end)
    # Level 4 solved (its bonus count with it) makes the player's level 5; Next then draws the
    # day's first missions (below level 5 none were drawn at the start).
    flags=(--now "2026-03-01 10:00:00" --ads off --streaming-assets "$levels")
    setup="$returning
$signed
set-kv EnglishLevel 4
set-kv EnglishPlayingLevel 4
set-kv \"Bonus Count\" 3"
    play='wait 6
tap Play
wait 1.5
type PIG
wait 3.2
tap nextbtn
wait 1.5'
    check='if .EnglishLevel == 4 and ."Bonus Count" == 3 and (has("Mission Day") | not) then "none"
      elif .EnglishLevel == 5 and ."Bonus Count" == 4 and .EnglishPlayingLevel == 5 and (has("Mission Day") | not) then "part"
      elif .EnglishLevel == 5 and ."Bonus Count" == 4 and has("Mission Day") and .BOX_STATE_1 == 0 and .ADBOX_STATE_0 == 1 then "once"
      else "EnglishLevel \(.EnglishLevel), Bonus Count \(."Bonus Count"), Mission Day \(."Mission Day"), BOX_STATE_1 \(.BOX_STATE_1)" end' ;;
  *)
    echo "kill points: no flow named $1" >&2
    exit 2 ;;
  esac
}

# Writes the six mission records of a day: as drawn (fresh_missions) or every one completed
# and collected (collected_missions).
day_missions() {
  local i=0 tier n
  for tier_n in 1/1 1/2 1/3 2/1 2/2 3/1; do
    tier=${tier_n%/*} n=${tier_n#*/}
    sed '1s/^\xEF\xBB\xBF//' "$resources/Mission/Level_$tier/mission_$n.json" | jq "$2" >"$1/mission_$i.json" ||
      fail "no mission definition Level_$tier/mission_$n in $resources"
    i=$((i + 1))
  done
}
fresh_missions() { day_missions "$1" '.'; }
collected_missions() { day_missions "$1" '.now_progress = .target_progress | .isComplete = true | .isDone = true'; }

# The store as the next start of the game finds it.
state() {
  "$bin" --headless --data-dir "$1" "${flags[@]}" --frames 2 --print-prefs >"$top/prefs.json" 2>"$top/restart.log" ||
    fail "the game did not start again after $2 (see $top/restart.log)"
  # Beside the store, how many of the day's mission records say collected, and the progress
  # of each "LevelPass" one.
  local done=0 pass=() f d p
  for f in "$1"/mission_*.json; do
    [ -e "$f" ] || continue
    read -r d p < <(sed '1s/^\xEF\xBB\xBF//' "$f" |
      jq -r '[(if .isDone then 1 else 0 end), (if .type == "LevelPass" then .now_progress else -1 end)] | @tsv' 2>/dev/null)
    done=$((done + ${d:-0}))
    [ "${p:--1}" -lt 0 ] || pass+=("$p")
  done
  jq -r --argjson done "$done" --argjson pass "[$(IFS=,; echo "${pass[*]}")]" \
    ". + {_missionsDone: \$done, _levelPass: \$pass} | $check" "$top/prefs.json" 2>&1
}

for flow in "${flows[@]}"; do
  define "$flow"
  # No run reaches outside the machine: no reachability check.
  flags+=(--set networkCheckUrl=)
  base=$top/$flow.base
  rm -rf "$base"
  mkdir -p "$base"
  printf '%s\nquit\n' "$setup" >"$top/setup.script"
  "$bin" --headless --data-dir "$base" "${flags[@]}" --script "$top/setup.script" >"$top/setup.log" 2>&1 ||
    fail "its setup did not run (see $top/setup.log)"
  [ -z "$prep" ] || "$prep" "$base"
  s=$(state "$base" "the setup")
  [ "$s" = none ] || fail "before the flow the store reads \"$s\", not \"none\""
  printf '%s\nquit\n' "$play" >"$top/play.script"

  declare -A seen=([none]=0 [part]=0 [once]=0)
  n=1
  while :; do
    data=$top/$flow.data
    rm -rf "$data"
    cp -a "$base" "$data"
    # An ASan build wants its runtime first among the loaded libraries; the shim comes first.
    EMBLEMIX_KILL_AFTER_SYNC=$n LD_PRELOAD=$shim ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0 \
      "$bin" --headless --data-dir "$data" "${flags[@]}" --script "$top/play.script" >"$top/play.log" 2>&1 &
    wait $! 2>/dev/null  # (a background job, so the shell does not announce the kill)
    rc=$?
    if [ "$rc" -eq 137 ]; then
      s=$(state "$data" "a kill after durable write $n")
      case $s in
      none | part | once) seen[$s]=$((${seen[$s]} + 1)) ;;
      *) fail "killed after durable write $n, the store holds a torn reward: $s" ;;
      esac
    elif [ "$rc" -eq 0 ]; then
      s=$(state "$data" "the whole flow")
      [ "$s" = once ] || fail "the flow ran to its end without a kill and the store reads \"$s\" (see $top/play.log)"
      break
    else
      fail "the flow's script failed with status $rc after $((n - 1)) kill points (see $top/play.log)"
    fi
    n=$((n + 1))
    [ "$n" -le 500 ] || fail "more than 500 durable writes; the flow never ends"
  done
  echo "kill points: $flow: killed after each of its $((n - 1)) durable writes;" \
    "the restart found it not paid ${seen[none]} times, partly (whole steps) ${seen[part]} times, paid once ${seen[once]} times"
  unset seen
done
echo "kill points: every flow paid exactly once or not at all at every kill point"
