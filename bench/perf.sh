#!/usr/bin/env bash
# The game's performance budgets, each measured RUNS times (min / median / max) in real
# windows under Xvfb with the software renderer (what a desktop without GPU acceleration
# uses), and printed with pass or fail:
#   - every screen in both looks while only its ambient motion plays: <= 3 % of a core;
#     a level waiting for the player, where nothing moves: <= 0.5 %;
#   - a hidden window: no frame drawn, <= 10 wake-ups a second;
#   - a 12 s run (start, Play, a level solved) in both looks: <= 0.7x the CPU and <= 0.5x
#     the peak memory of KDE's Kanagram doing its own 12 s (when kanagram is installed);
#   - a tour of every scene: each frame's update <= 0.5 ms, draw <= 4 ms at 540x960 and
#     <= 8 ms at 1080x1920 (the maximum of all frames, scene loads reported apart);
#   - the level pull of 750 levels: main-thread CPU <= 1 s, no frame over 16.7 ms.
# Then bench/figures.sh prints the other figures of the README's performance section.
# Usage: bench/perf.sh [BUILD_DIR] [RUNS]   (default build-ci, 3; `make perf` builds first)
# Needs xvfb-run and /usr/bin/time (scripts/setup-deps installs them); kanagram is optional.
# PERF_ONLY=screens,hidden,twelve,tour,pull,figures measures only those parts (default all);
# PERF_SCREENS="wheel level" only those ambient screens; PERF_JOBS runs at a time (default 4).
set -uo pipefail

build=${1:-build-ci}
runs=${2:-3}
game=$build/emblemix
here=$(cd "$(dirname "$0")" && pwd)
for tool in xvfb-run /usr/bin/time "$game" "$build/bench/bench_pull"; do
  if ! command -v "$tool" >/dev/null 2>&1 && [ ! -x "$tool" ]; then
    echo "perf: $tool is missing (run scripts/setup-deps, then build)" >&2
    exit 1
  fi
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
jobs=${PERF_JOBS:-4}
# Whether a part of the measurement is wanted (PERF_ONLY lists them; empty: all).
want() { [ -z "${PERF_ONLY:-}" ] || [[ ",$PERF_ONLY," == *",$1,"* ]]; }

# One game run in a window of its own X display; the script's cpu-mark lines go to $log.
window_run() {  # log size script [flags...]
  local log=$1 size=$2 script=$3
  shift 3
  local data
  data=$(mktemp -d -p "$work")
  xvfb-run -a -s "-screen 0 1920x1920x24" "$game" --renderer software --size "$size" --data-dir "$data" \
    --script "$script" "$@" >"$log" 2>&1
}

# CPU share (per cent of a core) and wake-ups a second between "cpu-mark a" and "cpu-mark b".
marks() {  # log -> "cpu% wakeups/s"
  sed -n 's/.*cpu-mark //p' "$1" | awk '{ for (i = 2; i <= NF; i++) { split($i, kv, "="); v[NR, kv[1]] = kv[2] } }
    END { dw = v[2, "wall"] - v[1, "wall"]; if (dw > 0) printf "%.2f %.1f\n", 100 * (v[2, "cpu"] - v[1, "cpu"]) / dw,
          (v[2, "wakeups"] - v[1, "wakeups"]) / dw; else print "nan nan" }'
}

# The screens, reached as a player would (or by loading their scene), in a look.
screen_script() {  # look screen
  cat <<S
set-kv FirstTime 1
wait 5
set-kv "Tutorial Step" -1
set-kv Date "12/31/2099 00:00:00"
set-kv HasShowTheme 1
set-kv ThemeType $1
set-kv EnglishLevel 20
set-kv "Total Coin" 200
S
  printf 'scene Start\nwait 5\n'
  case $2 in
    start) ;;
    calendar) echo "tap Menu/DailyBtn" ;;
    wheel) echo "tap choujiangbtn" ;;
    shop) echo "tap Menu/ShopBtn" ;;
    levelselect) echo "scene Level" ;;
    trivia) echo "scene Trivia" ;;
    wordgame) echo "scene DailyGame" ;;
    level) echo "tap Play" ;;
    # The day's missions are drawn when a level past the fourth is finished: level 6 (SAW in
    # the built levels), then the missions button of level 7.
    missions) printf '%s\n' "set-kv EnglishLevel 6" "set-kv EnglishPlayingLevel 6" "set-kv AlreadyRate 1" \
      "tap Play" "wait 2" "type SAW" "wait 3.2" "tap nextbtn" "wait 2" "tap @ActivityBtn/ActivityBtn" ;;
  esac
  printf 'wait 3\ncpu-mark a\nwait 6\ncpu-mark b\nquit\n'
}

# Runs "$@" for each of N keys at most $jobs at a time.
pool() {
  local n=0
  for job in "$@"; do
    eval "$job" &
    n=$((n + 1))
    if [ "$n" -ge "$jobs" ]; then wait -n; n=$((n - 1)); fi
  done
  wait
}

# min / median / max of the numbers in a file.
stats() {
  grep -E '^[0-9.]+$' "$1" | sort -g | awk '{ v[NR] = $1 } END { if (NR == 0) { print "n/a n/a n/a"; exit }
    printf "%s %s %s\n", v[1], (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2), v[NR] }'
}

rows=$work/rows.txt
: >"$rows"
row() {  # what budget min med max unit pass
  printf '| %s | %s | %s / %s / %s %s | %s |\n' "$1" "$2" "$3" "$4" "$5" "$6" "$7" >>"$rows"
}
# Pass when the maximum is within the budget.
verdict() { awk -v x="$1" -v b="$2" 'BEGIN { print (x ~ /^[0-9.]+$/ && x + 0 <= b + 0) ? "pass" : "FAIL" }'; }

echo "perf: measuring $runs runs of each budget, $jobs at a time (about ten minutes)..." >&2

# ---- ambient screens, both looks
read -r -a screens <<<"${PERF_SCREENS:-start calendar wheel shop missions levelselect trivia wordgame level}"
want screens || screens=()
queue=()
for look in 0 1; do
  for s in "${screens[@]}"; do
    screen_script "$look" "$s" >"$work/$s-$look.script"
    # No video or interstitial ever loads on the way to the missions (an interstitial would
    # stand between the finished level and the next).
    flags=""
    [ "$s" = missions ] && flags="--ads never"
    for ((r = 1; r <= runs; r++)); do
      queue+=("window_run '$work/$s-$look-$r.log' 540x960 '$work/$s-$look.script' $flags")
    done
  done
done
# ---- a hidden window
cat >"$work/hidden.script" <<'S'
set-kv FirstTime 1
wait 5
set-kv "Tutorial Step" -1
set-kv Date "12/31/2099 00:00:00"
set-kv HasShowTheme 1
scene Start
wait 4
window hide
wait 1
cpu-mark a
wait 5
cpu-mark b
expect-window drawn 0
quit
S
if want hidden; then
  for ((r = 1; r <= runs; r++)); do queue+=("window_run '$work/hidden-$r.log' 540x960 '$work/hidden.script'"); done
fi
pool "${queue[@]}"

for look in 0 1; do
  name=$([ "$look" = 0 ] && echo sunset || echo starlight)
  for s in "${screens[@]}"; do
    : >"$work/v"
    for ((r = 1; r <= runs; r++)); do marks "$work/$s-$look-$r.log" | awk '{ print $1 }' >>"$work/v"; done
    read -r lo med hi < <(stats "$work/v")
    budget=3
    what="$s screen, $name, ambient motion only"
    if [ "$s" = level ]; then budget=0.5; what="a level waiting, $name (nothing moves)"; fi
    row "$what" "<= $budget %" "$lo" "$med" "$hi" "%" "$(verdict "$hi" "$budget")"
  done
done
if want hidden; then
: >"$work/v"
: >"$work/w"
drawn=pass
for ((r = 1; r <= runs; r++)); do
  marks "$work/hidden-$r.log" >"$work/m"
  awk '{ print $1 }' "$work/m" >>"$work/v"
  awk '{ print $2 }' "$work/m" >>"$work/w"
  grep -q "expect-window" "$work/hidden-$r.log" && grep -qi "fail" "$work/hidden-$r.log" && drawn=FAIL
done
read -r lo med hi < <(stats "$work/w")
row "a hidden window: wake-ups of all its threads" "<= 10 /s" "$lo" "$med" "$hi" "/s" "$(verdict "$hi" 10)"
read -r lo med hi < <(stats "$work/v")
row "a hidden window: CPU (no frame drawn: $drawn)" "" "$lo" "$med" "$hi" "%" "$drawn"
fi

# ---- the 12 s run, beside Kanagram's
if want twelve; then
twelve_script() {
  cat <<S
set-kv FirstTime 1
set-kv "Tutorial Step" -1
set-kv Date "12/31/2099 00:00:00"
set-kv HasShowTheme 1
set-kv ThemeType $1
wait 5
tap Play
wait 2
type CAT
wait 5
quit
S
}
for look in 0 1; do
  twelve_script "$look" >"$work/twelve-$look.script"
  : >"$work/cpu-$look"
  : >"$work/mem-$look"
  for ((r = 1; r <= runs; r++)); do
    data=$(mktemp -d -p "$work")
    xvfb-run -a -s "-screen 0 1280x1024x24" /usr/bin/time -f "%U %S %M" -o "$work/time" "$game" --renderer software \
      --data-dir "$data" --script "$work/twelve-$look.script" >/dev/null 2>&1
    tail -1 "$work/time" | awk '{ printf "%.3f\n", $1 + $2 }' >>"$work/cpu-$look"
    tail -1 "$work/time" | awk '{ printf "%.1f\n", $3 / 1024 }' >>"$work/mem-$look"
  done
done
kcpu="" kmem=""
if command -v kanagram >/dev/null 2>&1; then
  : >"$work/kcpu"
  : >"$work/kmem"
  for ((r = 1; r <= runs; r++)); do
    xvfb-run -a -s "-screen 0 1280x1024x24" /usr/bin/time -f "%U %S %M" -o "$work/time" timeout -s TERM 12 kanagram \
      >/dev/null 2>&1
    # The figures are time's last line (timeout's status comes first); a run that never came
    # up (its X display lost) is left out.
    tail -1 "$work/time" | awk '$3 > 0 { printf "%.3f\n", $1 + $2 }' >>"$work/kcpu"
    tail -1 "$work/time" | awk '$3 > 0 { printf "%.1f\n", $3 / 1024 }' >>"$work/kmem"
  done
  read -r _ kcpu _ < <(stats "$work/kcpu")
  read -r _ kmem _ < <(stats "$work/kmem")
  read -r lo med hi < <(stats "$work/kcpu")
  row "Kanagram's 12 s run: CPU" "" "$lo" "$med" "$hi" "s" ""
  read -r lo med hi < <(stats "$work/kmem")
  row "Kanagram's 12 s run: peak memory" "" "$lo" "$med" "$hi" "MiB" ""
fi
for look in 0 1; do
  name=$([ "$look" = 0 ] && echo sunset || echo starlight)
  read -r lo med hi < <(stats "$work/cpu-$look")
  if [ -n "$kcpu" ]; then
    row "12 s run, $name: CPU (Kanagram's median $kcpu s)" "<= 0.7x" "$lo" "$med" "$hi" "s" \
      "$(verdict "$hi" "$(awk -v k="$kcpu" 'BEGIN { print 0.7 * k }')")"
  else
    row "12 s run, $name: CPU (kanagram not installed: no comparison)" "" "$lo" "$med" "$hi" "s" ""
  fi
  read -r lo med hi < <(stats "$work/mem-$look")
  if [ -n "$kmem" ]; then
    row "12 s run, $name: peak memory (Kanagram's median $kmem MiB)" "<= 0.5x" "$lo" "$med" "$hi" "MiB" \
      "$(verdict "$hi" "$(awk -v k="$kmem" 'BEGIN { print 0.5 * k }')")"
  else
    row "12 s run, $name: peak memory" "" "$lo" "$med" "$hi" "MiB" ""
  fi
done
fi

# ---- every scene's frames: update and draw times
if want tour; then
tour="$here/perf/tour.script"
: >"$work/scenes"
for size in 540x960 1080x1920; do
  : >"$work/upd"
  : >"$work/updload"
  : >"$work/draw"
  for ((r = 1; r <= runs; r++)); do
    window_run "$work/tour.log" "$size" "$tour" --frame-times "$work/frames.csv" --test-mode
    # A frame that built a scene (the column "built", or else a scene that differs from the
    # one before) is reported apart.
    awk -F, 'NR > 1 { load = NF >= 6 ? $6 == 1 : $2 != last; last = $2; if (load) { if ($3 > ml) ml = $3 } else if ($3 > mu) mu = $3
         if ($4 > md) md = $4 } END { printf "%.3f %.3f %.3f\n", mu, ml, md }' "$work/frames.csv" >"$work/f"
    awk '{ print $1 }' "$work/f" >>"$work/upd"
    awk '{ print $2 }' "$work/f" >>"$work/updload"
    awk '{ print $3 }' "$work/f" >>"$work/draw"
    # Each scene's longest update, of its own frames and of the frames that built it.
    [ "$size" = 540x960 ] && awk -F, -v run="$r" 'NR > 1 { load = NF >= 6 ? $6 == 1 : $2 != last; last = $2
         k = $2 (load ? " (building it)" : ""); if ($3 > m[k]) m[k] = $3 }
         END { for (k in m) printf "%s\t%s\t%.3f\n", k, run, m[k] }' "$work/frames.csv" >>"$work/scenes"
  done
  if [ "$size" = 540x960 ]; then
    read -r lo med hi < <(stats "$work/upd")
    row "tour of every scene: longest update" "<= 0.5 ms" "$lo" "$med" "$hi" "ms" "$(verdict "$hi" 0.5)"
    read -r lo med hi < <(stats "$work/updload")
    row "tour: longest frame that builds a scene (update)" "" "$lo" "$med" "$hi" "ms" ""
    budget=4
  else
    budget=8
  fi
  read -r lo med hi < <(stats "$work/draw")
  row "tour at $size: longest draw" "<= $budget ms" "$lo" "$med" "$hi" "ms" "$(verdict "$hi" "$budget")"
done
fi

# ---- the level pull
if want pull; then
"$build/bench/bench_pull" "$runs" >"$work/pull.txt" 2>&1
read -r lo med hi < <(awk '/main-thread CPU/ { print $4, $6, $8 }' "$work/pull.txt")
row "level pull, 750 levels: main-thread CPU" "<= 1000 ms" "$lo" "$med" "$hi" "ms" "$(verdict "$hi" 1000)"
read -r lo med hi < <(awk '/longest frame \(wall\)/ { print $5, $7, $9 }' "$work/pull.txt")
row "level pull: longest frame" "<= 16.7 ms" "$lo" "$med" "$hi" "ms" "$(verdict "$hi" 16.7)"
fi

echo
echo "Machine: $(nproc) x $(grep -m1 'model name' /proc/cpuinfo | sed 's/.*: //'), $(awk '/MemTotal/ { printf "%.0f GiB", $2 / 1048576 }' /proc/meminfo); $runs runs each (min / median / max); software renderer under Xvfb"
echo
echo "| Budget | Goal | Measured | |"
echo "|---|---|---|---|"
cat "$rows"
echo
if want tour; then
  echo "Longest update of each scene in the tour at 540x960 (min / median / max of the runs):"
  echo
  echo "| Scene | min / median / max |"
  echo "|---|---|"
  cut -f1 "$work/scenes" | sort -u | while read -r k; do
    awk -F'\t' -v k="$k" '$1 == k { print $3 }' "$work/scenes" >"$work/v"
    read -r lo med hi < <(stats "$work/v")
    echo "| $k | $lo / $med / $hi ms |"
  done
  echo
fi
want figures && "$here/figures.sh" "$build"
