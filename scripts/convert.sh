#!/usr/bin/env bash
# Installs what is missing, builds Gridwise and converts the given PDF files
# (or, with none, the bundled example).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DGRIDWISE_TESTS=OFF -DGRIDWISE_BENCH=OFF
cmake --build build/release -j2
echo "Conversion is not available yet: the host program and the plug-in are still being built." >&2
exit 1
