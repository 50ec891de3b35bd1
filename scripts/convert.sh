#!/usr/bin/env bash
# Installs what is missing, builds Gridwise and converts PDF files.
#
#   bash scripts/convert.sh                 converts the bundled examples and
#                                           prints where the results are
#   bash scripts/convert.sh [OPTIONS] FILE.pdf|FOLDER...
#                                           runs gridwise on them (see
#                                           build/release/bin/gridwise --help)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/build/release
bash "$root/scripts/install-deps.sh"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DGRIDWISE_TESTS=OFF -DGRIDWISE_BENCH=OFF >/dev/null
cmake --build "$build" --target gridwise -j2
gridwise=$build/bin/gridwise

if [ $# -gt 0 ]; then
  exec "$gridwise" "$@"
fi
results=$build/examples
rm -rf "$results"
mkdir -p "$results"
cp "$root"/examples/*.pdf "$results/"
"$gridwise" --quiet "$results"
echo "Converted the bundled examples. The results are in $results:"
for text in "$results"/*.txt; do
  echo "  $text"
done
