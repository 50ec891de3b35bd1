#!/usr/bin/env bash
# Makes COUNT scans of ruled tables (clean at 300 dpi, or spoiled at 200 dpi:
# turned 0.3-1 degree, blurred, noised, JPEG-compressed), reads them with
# gridwise --tables-only and scores the cells against the known tables.
#
#   bash bench/ocr/score.sh clean|spoiled [COUNT] [FIRST_SEED]
#
# GRIDWISE names the gridwise to run (build/release/bin/gridwise when not
# set); make_scans is taken from beside it (build/release/bench/ocr).
set -euo pipefail
cd "$(dirname "$0")/../.."
kind=${1:?clean or spoiled}
count=${2:-10}
first=${3:-1}
gridwise=${GRIDWISE:-build/release/bin/gridwise}
make_scans=${MAKE_SCANS:-$(dirname "$gridwise")/../bench/ocr/make_scans}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$make_scans" "$work" "$kind" "$first" "$count"
"$gridwise" --quiet --tables-only "$work" || true
python3 bench/ocr/score.py "$work"
