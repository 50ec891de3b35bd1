#!/usr/bin/env bash
# Remakes the page pictures the README shows: builds gridwise if need be
# (through scripts/convert.sh), converts copies of the bundled examples with
# --show-tables in a scratch folder and keeps the first page's picture of
# the stock report as docs/stock-report-page-1.png, of the survey and the
# newsletter, found with --whitespace-tables too, as
# docs/survey-results-whitespace.png and docs/newsletter-whitespace.png,
# and of a clean 300 dpi scan of a ruled table (bench/ocr/make_scans,
# seed 1) as docs/scanned-table-page-1.png.
#
#   bash docs/make-pictures.sh
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$root/examples/stock-report.pdf" "$root/examples/survey-results.pdf" "$root/examples/newsletter.pdf" "$work/"
bash "$root/scripts/convert.sh" --quiet --show-tables "$work/stock-report.pdf"
cp "$work/stock-report-tables/page-0001.png" "$root/docs/stock-report-page-1.png"
for name in survey-results newsletter; do
    bash "$root/scripts/convert.sh" --quiet --show-tables --whitespace-tables "$work/$name.pdf"
    cp "$work/$name-tables/page-0001.png" "$root/docs/$name-whitespace.png"
done
cmake --build "$root/build/release" --target make_scans -j2 >/dev/null
"$root/build/release/bench/ocr/make_scans" "$work" clean 1 1
bash "$root/scripts/convert.sh" --quiet --show-tables "$work/scan-1.pdf"
cp "$work/scan-1-tables/page-0001.png" "$root/docs/scanned-table-page-1.png"
echo "Wrote $root/docs/stock-report-page-1.png, $root/docs/survey-results-whitespace.png," \
  "$root/docs/newsletter-whitespace.png and $root/docs/scanned-table-page-1.png"
