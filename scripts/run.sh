#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it. Arguments go to the game:
#   scripts/run.sh --headless --seconds 60
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
cmake --preset release >/dev/null
cmake --build --preset release -j"$(nproc)" --target scrapdays
exec build/release/scrapdays "$@"
