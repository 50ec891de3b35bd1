#!/usr/bin/env bash
# Remakes the page pictures the README shows: builds gridwise if need be
# (through scripts/convert.sh), converts copies of the bundled examples with
# --show-tables in a scratch folder and keeps the first page's picture of
# the stock report as docs/stock-report-page-1.png, and of the survey and
# the newsletter, found with --whitespace-tables too, as
# docs/survey-results-whitespace.png and docs/newsletter-whitespace.png.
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
echo "Wrote $root/docs/stock-report-page-1.png, $root/docs/survey-results-whitespace.png and $root/docs/newsletter-whitespace.png"
