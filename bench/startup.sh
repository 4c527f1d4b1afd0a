#!/usr/bin/env bash
# Whole-process start-up of the game against two bare Qt windows of as many widgets — one with short Latin texts, one
# with the game's own texts in its faces — on one Xvfb through Qt's xcb platform: time from exec to the first painted
# frame (hyperfine), and resident memory (max RSS, /usr/bin/time -v).
# Usage: bench/startup.sh [tree]   (RUNS=30 timed runs in ROUNDS=5, MEMORY_RUNS=15 by default)
set -euo pipefail
tree=${1:-build-bench}
runs=${RUNS:-30}
memory_runs=${MEMORY_RUNS:-15}
game=$tree/bench/porumea_probe
bare=$tree/bench/bare_window
texts=$tree/bench/bare_window_texts
for program in "$game" "$bare" "$texts"; do
  [ -x "$program" ] || { echo "startup.sh: $program is missing; build $tree with -DPORUMEA_BUILD_BENCH=ON" >&2; exit 1; }
done

work=$(mktemp -d)
xvfb=
cleanup() {
  if [ -n "$xvfb" ]; then
    kill "$xvfb" 2>/dev/null || true
    wait "$xvfb" 2>/dev/null || true
  fi
  rm -rf "$work"
}
trap cleanup EXIT

# Xvfb picks a free display itself and writes its number to fd 3 once it accepts clients.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$work/display" 2>"$work/xvfb.log" &
xvfb=$!
for _ in $(seq 200); do
  [ -s "$work/display" ] && break
  kill -0 "$xvfb" 2>/dev/null || { cat "$work/xvfb.log" >&2; exit 1; }
  sleep 0.05
done
[ -s "$work/display" ] || { echo "startup.sh: Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$(cat "$work/display")" QT_QPA_PLATFORM=xcb
# A runtime folder as a desktop session has one; without it Qt warns on every start.
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"

# No shell in between (-N): each run is one exec of the program, which ends after its first painted frame. The runs
# go in rounds of alternating order, so a neighbour's build that slows the machine for a while weighs on both alike.
rounds=${ROUNDS:-5}
per_round=$(( (runs + rounds - 1) / rounds ))
for r in $(seq "$rounds"); do
  case $(( r % 3 )) in
    1) order=(-n porumea_probe "$game" -n bare_window "$bare" -n bare_window_texts "$texts") ;;
    2) order=(-n bare_window "$bare" -n bare_window_texts "$texts" -n porumea_probe "$game") ;;
    *) order=(-n bare_window_texts "$texts" -n porumea_probe "$game" -n bare_window "$bare") ;;
  esac
  hyperfine -N --style none --warmup 3 --runs "$per_round" --export-json "$work/round$r.json" "${order[@]}"
done
# Every run's wall time in ms, one "name ms" line each, from hyperfine's per-run "times"; and each round's mean CPU
# time (user + system), which a busy machine disturbs far less than the wall time.
cat "$work"/round*.json | tr -d ' \n' |
  grep -o '"command":"[^"]*"\|"user":[0-9.eE+-]*\|"system":[0-9.eE+-]*\|"times":\[[^]]*\]' |
  awk -F'[][":,]+' -v cpu="$work/cpu" '
    /^"command"/ { name = $3; next }
    /^"user"/ { user = $3; next }
    /^"system"/ { print name, (user + $3) * 1000 >cpu; next }
    { for (i = 3; i <= NF; ++i) if ($i != "") print name, $i * 1000 }' >"$work/times"
cpu_ms() { awk -v p="$1" '$1 == p { s += $2; ++n } END { printf "%.1f", s / n }' "$work/cpu"; }
game_cpu=$(cpu_ms porumea_probe)
bare_cpu=$(cpu_ms bare_window)
texts_cpu=$(cpu_ms bare_window_texts)

# Max RSS of each program, the runs interleaved so both see the same machine; the median is reported.
max_rss_kb() {
  /usr/bin/time -v "$1" 2>&1 >/dev/null | awk -F': ' '/Maximum resident set size/ { print $2 }'
}
for _ in $(seq "$memory_runs"); do
  max_rss_kb "$game" >>"$work/game.rss"
  max_rss_kb "$bare" >>"$work/bare.rss"
  max_rss_kb "$texts" >>"$work/texts.rss"
done
median() { sort -n "$1" | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
game_rss=$(median "$work/game.rss")
bare_rss=$(median "$work/bare.rss")
texts_rss=$(median "$work/texts.rss")

echo
# Median, mean and σ over every run of every round; the ratio is taken of the medians, which a stray slow run moves least.
sort -k1,1 -k2,2n "$work/times" | awk -v game_rss="$game_rss" -v bare_rss="$bare_rss" -v texts_rss="$texts_rss" \
  -v memory_runs="$memory_runs" -v game_cpu="$game_cpu" -v bare_cpu="$bare_cpu" -v texts_cpu="$texts_cpu" '
  { v[$1, ++n[$1]] = $2; sum[$1] += $2; sq[$1] += $2 * $2 }
  END {
    for (p in n) {
      c = n[p]
      median[p] = c % 2 ? v[p, (c + 1) / 2] : (v[p, c / 2] + v[p, c / 2 + 1]) / 2
      mean[p] = sum[p] / c
      sd[p] = c > 1 ? sqrt((sq[p] - c * mean[p] * mean[p]) / (c - 1)) : 0
    }
    g = "porumea_probe"; b = "bare_window"; t = "bare_window_texts"
    printf "| measure | porumea_probe | bare_window (Latin texts) | ratio | bare_window_texts (the game'"'"'s texts and faces) | ratio | target |\n"
    printf "|---|---|---|---|---|---|---|\n"
    printf "| start-up to first frame, median (mean ± σ) of %d runs | %.1f ms (%.1f ± %.1f) | %.1f ms (%.1f ± %.1f) | %.2f× | %.1f ms (%.1f ± %.1f) | %.2f× | ≤ 1.25× |\n",
      n[g], median[g], mean[g], sd[g], median[b], mean[b], sd[b], median[g] / median[b],
      median[t], mean[t], sd[t], median[g] / median[t]
    printf "| CPU time (user + system) of the same runs, mean | %.1f ms | %.1f ms | %.2f× | %.1f ms | %.2f× | |\n",
      game_cpu, bare_cpu, game_cpu / bare_cpu, texts_cpu, game_cpu / texts_cpu
    printf "| max RSS, median of %d runs | %.1f MiB | %.1f MiB | %.2f× | %.1f MiB | %.2f× | ≤ 1.25× |\n",
      memory_runs, game_rss / 1024, bare_rss / 1024, game_rss / bare_rss, texts_rss / 1024, game_rss / texts_rss
  }'
