#!/usr/bin/env bash
# Plays one input script with two or three built scrapdays binaries (say the dev, release and
# asan builds) and compares their traces line for line. Builds nothing.
#
#   scripts/determinism.sh BIN1 BIN2 [BIN3]
#   SCRIPT=examples/first-day.json SCENE=outskirts scripts/determinism.sh build/dev/scrapdays build/release/scrapdays
#
# Exit code 0 when every trace is the same, 1 when one differs (the first differing lines are
# shown), 2 when the arguments are wrong or a run fails.
set -u

here="$(cd "$(dirname "$0")/.." && pwd)"
script="${SCRIPT:-$here/examples/first-day.json}"
scene="${SCENE:-outskirts}"

if [ $# -lt 2 ] || [ $# -gt 3 ]; then
  echo "usage: $0 BIN1 BIN2 [BIN3]   (SCRIPT and SCENE may be set in the environment)" >&2
  exit 2
fi
if [ ! -f "$script" ]; then
  echo "determinism: no script at '$script'" >&2
  exit 2
fi

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

run=0
for bin in "$@"; do
  run=$((run + 1))
  if [ ! -x "$bin" ]; then
    echo "determinism: '$bin' is not an executable" >&2
    exit 2
  fi
  # Each run gets a fresh data folder: a second run must not load the first one's saves.
  if ! "$bin" --headless --no-analytics --scene "$scene" --script "$script" \
      --data-dir "$work/data$run" --trace "$work/trace$run.jsonl" > "$work/out$run.txt" 2>&1; then
    echo "determinism: '$bin' failed; its output:" >&2
    tail -n 20 "$work/out$run.txt" >&2
    exit 2
  fi
done

status=0
for i in $(seq 2 "$run"); do
  if cmp -s "$work/trace1.jsonl" "$work/trace$i.jsonl"; then
    echo "same trace: '$1' and '${!i}' ($(wc -l < "$work/trace1.jsonl") lines)"
  else
    echo "DIFFERENT traces: '$1' and '${!i}'; first differences:"
    diff "$work/trace1.jsonl" "$work/trace$i.jsonl" | head -n 10
    status=1
  fi
done
exit $status
