#!/usr/bin/env bash
# Measures, in one run, the figures of the README's performance section:
#   idle CPU of a windowed level under Xvfb (20 s), peak memory of a windowed and a headless
#   run, whole-process CPU of a 10 s windowed run, the level complete frame beside a bare
#   replay of its SDL calls, picture load beside dwebp, and deciphering beside openssl enc.
# Usage: bench/figures.sh [BUILD_DIR]   (default build-ci; `make perf` runs it after the budgets)
# Needs xvfb-run, /usr/bin/time, dwebp and openssl (scripts/setup-deps installs them).
set -euo pipefail

build=${1:-build-ci}
game=$build/emblemix
for tool in xvfb-run /usr/bin/time dwebp openssl "$game" "$build/bench/bench_game" "$build/bench/bench_content"; do
  if ! command -v "$tool" >/dev/null 2>&1 && [ ! -x "$tool" ]; then
    echo "perf: $tool is missing (run scripts/setup-deps, then build)" >&2
    exit 1
  fi
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
xvfb=(xvfb-run -a -s "-screen 0 1280x1024x24")
ticks=$(getconf CLK_TCK)

# A level left waiting for the player: the loader, the start screen's entrance, Play (past
# the tutorial), then 20 s of nothing.
cat > "$work/idle.script" <<'S'
set-kv FirstTime 1
wait 5
set-kv "Tutorial Step" -1
tap Play
wait 2
log idle-start
wait 20
log idle-end
wait 1
quit
S
cat > "$work/ten.script" <<'S'
set-kv FirstTime 1
wait 5
set-kv "Tutorial Step" -1
tap Play
wait 7
quit
S

# CPU seconds the game spends between its two log lines, as a share of one core.
idle_cpu() {
  local log=$work/idle.log
  rm -rf "$work/d"
  rm -f "$work/game.pid"
  # The game's own pid, through a shell that becomes it.
  "${xvfb[@]}" sh -c 'echo $$ > "$0"; exec "$@"' "$work/game.pid" \
    "$game" --data-dir "$work/d" --script "$work/idle.script" >"$log" 2>&1 &
  local runner=$! pid="" t0="" t1="" s0="" s1=""
  while [ -z "$t1" ] && kill -0 "$runner" 2>/dev/null; do
    [ -z "$pid" ] && [ -s "$work/game.pid" ] && pid=$(cat "$work/game.pid")
    if [ -n "$pid" ] && [ -z "$t0" ] && grep -q "idle-start" "$log"; then
      t0=$(awk '{print $14+$15}' "/proc/$pid/stat" 2>/dev/null || true); s0=$(date +%s.%N)
    fi
    if [ -n "$t0" ] && grep -q "idle-end" "$log"; then
      t1=$(awk '{print $14+$15}' "/proc/$pid/stat" 2>/dev/null || true); s1=$(date +%s.%N)
      # The game's own peak (xvfb-run's children include the X server).
      awk '/^VmHWM:/ { print $2 }' "/proc/$pid/status" >"$work/idle.hwm" 2>/dev/null || true
      [ -n "$t1" ] || break
    fi
    sleep 0.05
  done
  wait "$runner" || true
  if [ -z "$t1" ]; then echo "n/a"; return; fi
  awk -v a="$t0" -v b="$t1" -v x="$s0" -v y="$s1" -v hz="$ticks" 'BEGIN { printf "%.1f %%", 100 * (b - a) / hz / (y - x) }'
}

echo "Measuring (about two minutes)..."
idle=$(idle_cpu)
windowed_mem=$(awk '{ printf "%.0f MiB", $1 / 1024 }' "$work/idle.hwm" 2>/dev/null || echo "n/a")
renderer=$(grep "renderer: " "$work/idle.log" | tail -1 | sed 's/.*renderer: //' || true)

rm -rf "$work/h"
/usr/bin/time -f "%M" -o "$work/headless.mem" "$game" --headless --data-dir "$work/h" --script "$work/idle.script" \
  >/dev/null 2>&1 || true
headless_mem=$(awk '{ printf "%.0f MiB", $1 / 1024 }' "$work/headless.mem")

rm -rf "$work/t"
/usr/bin/time -f "%U %S" -o "$work/ten.cpu" "${xvfb[@]}" "$game" --data-dir "$work/t" --script "$work/ten.script" \
  >/dev/null 2>&1 || true
# The game and what xvfb-run waits for; the X server itself is not waited for, so not counted.
ten=$(awk '{ printf "%.2f s", $1 + $2 }' "$work/ten.cpu")

# Google Benchmark figures, in milliseconds (real time, median of repetitions).
gbench() {  # binary filter
  "$1" --benchmark_filter="$2" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
    --benchmark_format=csv 2>/dev/null | awk -F, '/_median"?,/ {
      n = $1; gsub(/"/, "", n); sub(/_median$/, "", n); t = $3; u = $5; gsub(/"/, "", u)
      if (u == "us") t /= 1000; else if (u == "ns") t /= 1e6; else if (u == "s") t *= 1000
      printf "%s %.3f\n", n, t }'
}
gbench "$build/bench/bench_game" 'BM_LevelComplete' >"$work/frame.txt"
frame=$(awk '$1 == "BM_LevelCompleteDraw/540/960" { print $2 }' "$work/frame.txt")
bare=$(awk '$1 == "BM_LevelCompleteBareReplay/540/960" { print $2 }' "$work/frame.txt")
frame_big=$(awk '$1 == "BM_LevelCompleteDraw/1080/1920" { print $2 }' "$work/frame.txt")

pictures=("$build"/resources/StreamingAssets/LogoPics/*.webp)
picture=$build/resources/StreamingAssets/LogoPics/cat-whole.webp
[ -f "$picture" ] || picture=${pictures[0]}
EMBLEMIX_BENCH_PICTURE=$picture gbench "$build/bench/bench_content" 'BM_Picture' >"$work/pic.txt"
load=$(awk '$1 == "BM_PictureToScreen" { print $2 }' "$work/pic.txt")
like=$(awk '$1 == "BM_PictureDecodeLikeDwebp" { print $2 }' "$work/pic.txt")
# dwebp says how long its decode took; the best of 20 runs.
dwebp_ms=$(for i in $(seq 20); do dwebp -v -pam "$picture" -o /dev/null 2>&1; done |
  awk '/Time to decode picture/ { t = $NF; sub(/s$/, "", t); t *= 1000; if (best == "" || t < best) best = t }
       END { printf "%.3f", best }')

"$build/bench/bench_content" --cipher-sample "$work" >/dev/null
EMBLEMIX_BENCH_CIPHER=$work/stored.txt gbench "$build/bench/bench_content" 'BM_DecipherSample' >"$work/dec.txt"
decipher=$(awk '$1 == "BM_DecipherSample" { print $2 }' "$work/dec.txt")
key=$(cat "$work/key.hex")
# openssl's whole run, less the same run on an empty input (its start-up); best of 10.
openssl_run() {
  local best=""
  for i in $(seq 10); do
    local s e
    s=$(date +%s%N)
    openssl enc -d -aes-128-cbc -a -A -K "$key" -iv "$key" -in "$1" -out /dev/null
    e=$(date +%s%N)
    local t=$(((e - s) / 1000))
    if [ -z "$best" ] || [ "$t" -lt "$best" ]; then best=$t; fi
  done
  echo "$best"
}
: >"$work/empty.b64"
openssl enc -aes-128-cbc -a -A -K "$key" -iv "$key" -in /dev/null -out "$work/empty.b64"
full=$(openssl_run "$work/openssl.b64")
empty=$(openssl_run "$work/empty.b64")
openssl_ms=$(awk -v f="$full" -v e="$empty" 'BEGIN { printf "%.3f", (f - e) / 1000 }')
sample_kb=$(($(stat -c %s "$work/stored.txt") / 1024))

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%.2fx", a / b; else print "n/a" }'; }

cat <<T

Machine: $(nproc) x $(grep -m1 'model name' /proc/cpuinfo | sed 's/.*: //'), $(awk '/MemTotal/ { printf "%.0f GiB", $2 / 1048576 }' /proc/meminfo), $(. /etc/os-release && echo "$PRETTY_NAME"); window renderer: ${renderer:-?}

| What | Goal | Measured |
|---|---|---|
| CPU while a level waits, window under Xvfb (20 s) | <= 5 % of a core | $idle |
| Peak memory, windowed run | <= 100 MB | $windowed_mem |
| Peak memory, headless run | | $headless_mem |
| CPU of a 10 s windowed run (the game; Xvfb not counted) | < 1.3 s | $ten |
| Level complete frame, software, 540x960 | <= 8 ms | $frame ms (bare SDL replay $bare ms; 1080x1920 $frame_big ms) |
| Picture to screen (read, decode, first draw) | <= 1.2x dwebp | $load ms: $(ratio "$load" "$dwebp_ms") of dwebp's $dwebp_ms ms, $(ratio "$load" "$like") of its libwebp call in-process ($like ms) |
| Deciphering ${sample_kb} KB | <= 1.5x openssl enc | $decipher ms, openssl $openssl_ms ms: $(ratio "$decipher" "$openssl_ms") |
T
