#!/usr/bin/env bash
# Installs what caveworld needs, builds it and starts it full screen.
# The game finds its sound files at ../Resources/Sound, so it runs from build-play/bin; a build tree
# of its own keeps the release flags apart from the test build's.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
bash scripts/install-deps.sh
cmake -S . -B build-play -DCMAKE_BUILD_TYPE=Release -DCAVEWORLD_TESTS=OFF -DCAVEWORLD_BENCH=OFF >/dev/null
cmake --build build-play -j "$(nproc)" --target caveworld
cd build-play/bin
exec ./caveworld "$@"
