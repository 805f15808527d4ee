#!/usr/bin/env bash
# Balance sweep: plays N headless bot runs (seeds 1..N, each in a fresh data folder) in parallel,
# gathers their machine-readable summaries into DIR/balance.csv and draws DIR/balance.svg.
# Usage: scripts/balance.sh [--seeds N] [--days D] [--jobs J] [--out DIR] [--timeout S] [--bin PATH]
#   --seeds N    runs, seeds 1 to N (default 20)
#   --days D     in-game days per run (default 10)
#   --jobs J     runs at once (default: half the processors)
#   --out DIR    where balance.csv, balance.svg and runs/<seed>/ go (default out/balance)
#   --timeout S  wall seconds a run may take before it is stopped and reported (default 60 per day)
#   --bin PATH   play this build instead of the release build (built here when needed)
# A run that crashes or times out is a row of its own in the CSV and is named on stderr.
set -euo pipefail
cd "$(dirname "$0")/.."

seeds=20
days=10
jobs=$(( $(nproc) / 2 ))
[ "$jobs" -ge 1 ] || jobs=1
out=out/balance
timeout_s=""
bin=""

usage() { sed -n '2,11p' "$0" | sed 's/^# \{0,1\}//' >&2; exit 2; }
positive() { [[ "$2" =~ ^[1-9][0-9]*$ ]] || { echo "balance: $1 needs a whole number above 0, not '$2'" >&2; exit 2; }; }
while [ $# -gt 0 ]; do
  [ $# -ge 2 ] || { [ "$1" = "-h" ] || [ "$1" = "--help" ] || echo "balance: $1 needs a value" >&2; usage; }
  case "$1" in
    --seeds) positive "$1" "$2"; seeds=$2 ;;
    --days) positive "$1" "$2"; days=$2 ;;
    --jobs) positive "$1" "$2"; jobs=$2 ;;
    --timeout) positive "$1" "$2"; timeout_s=$2 ;;
    --out) out=$2 ;;
    --bin) bin=$2 ;;
    *) echo "balance: unknown option '$1'" >&2; usage ;;
  esac
  shift 2
done
[ -n "$timeout_s" ] || timeout_s=$(( 60 * days ))

if [ -z "$bin" ]; then
  # As scripts/run.sh builds it; the build is quick when nothing changed.
  bash scripts/deps.sh
  mkdir -p "$out"
  echo "balance: building the release binary (log: $out/build.log)" >&2
  if ! { cmake --preset release && cmake --build --preset release -j"$jobs" --target scrapdays; } > "$out/build.log" 2>&1; then
    tail -n 30 "$out/build.log" >&2
    echo "balance: the build failed" >&2
    exit 1
  fi
  bin=build/release/scrapdays
fi
[ -x "$bin" ] || { echo "balance: no game binary at '$bin'" >&2; exit 1; }
bin=$(realpath "$bin")

mkdir -p "$out"
runs="$out/runs"
rm -rf "$runs"
mkdir -p "$runs"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# One run: its own data folder, its summary, exit code and wall seconds in runs/<seed>/.
play() {
  local seed=$1 dir="$runs/$1" start end code=0
  mkdir -p "$dir"
  start=$(date +%s.%N)
  timeout -k 10 "$timeout_s" "$bin" --headless --bot --days "$days" --seed "$seed" --no-analytics \
    --data-dir "$scratch/data-$seed" --summary-json "$dir/summary.json" > "$dir/stdout.log" 2> "$dir/stderr.log" || code=$?
  end=$(date +%s.%N)
  echo "$code" > "$dir/exit"
  awk -v a="$start" -v b="$end" 'BEGIN { printf "%.2f\n", b - a }' > "$dir/wall"
  rm -rf "$scratch/data-$seed"
  case "$code" in
    0) echo "balance: seed $seed done in $(cat "$dir/wall") s" >&2 ;;
    124|137) echo "balance: seed $seed TIMED OUT after $timeout_s s (log: $dir/stderr.log)" >&2 ;;
    *) echo "balance: seed $seed FAILED with exit code $code (log: $dir/stderr.log)" >&2 ;;
  esac
}
export -f play
export runs scratch bin days timeout_s

echo "balance: $seeds runs of $days days, $jobs at a time, with $bin" >&2
sweep_start=$(date +%s)
seq 1 "$seeds" | xargs -P "$jobs" -I{} bash -c 'play {}'
echo "balance: sweep took $(( $(date +%s) - sweep_start )) s" >&2

# Failed runs keep their rows and the report is still drawn; the sweep then exits with 1.
status=0
python3 tools/balance.py collect "$runs" "$out/balance.csv" || status=1
python3 tools/balance.py report "$out/balance.csv" "$out/balance.svg"
echo "balance: $out/balance.csv and $out/balance.svg" >&2
exit "$status"
