#!/usr/bin/env bash
# Remakes the page picture the README shows: builds gridwise if need be
# (through scripts/convert.sh), converts a copy of the bundled stock report
# with --show-tables in a scratch folder and keeps the first page's picture
# as docs/stock-report-page-1.png.
#
#   bash docs/make-pictures.sh
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$root/examples/stock-report.pdf" "$work/"
bash "$root/scripts/convert.sh" --quiet --show-tables "$work/stock-report.pdf"
cp "$work/stock-report-tables/page-0001.png" "$root/docs/stock-report-page-1.png"
echo "Wrote $root/docs/stock-report-page-1.png"
