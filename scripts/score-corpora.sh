#!/usr/bin/env bash
# Converts both tuning corpora with the given gridwise options and prints
# their scores: the ruled corpus, the white-space corpus's table pages, and
# the delimited lines written on its pages without tables (must be 0).
#
#   bash scripts/score-corpora.sh            # default options
#   bash scripts/score-corpora.sh -w         # with white-space tables
#   GRIDWISE=/path/to/gridwise SHARED=/path/to/shared bash scripts/score-corpora.sh -w
#
# Each page is converted alone into a temporary folder, as <id>.txt with a
# tab delimiter; the folder is removed at the end unless KEEP=1.
set -euo pipefail
cd "$(dirname "$0")/.."
gridwise=${GRIDWISE:-build/release/bin/gridwise}
shared=${SHARED:-../shared}
[ -d "$shared/corpus" ] || shared=/work/shared
out=$(mktemp -d)
[ "${KEEP:-0}" = 1 ] && echo "outputs in $out" || trap 'rm -rf "$out"' EXIT

convert() {  # corpus folder, output folder, options...
    local corpus=$1 dir=$2
    shift 2
    mkdir -p "$dir"
    cp "$corpus"/pages/*.pdf "$dir"/
    "$gridwise" -q "$@" "$dir" || true
    rm -f "$dir"/*.pdf
}

convert "$shared/corpus" "$out/ruled" "$@"
convert "$shared/corpus-whitespace" "$out/whitespace" "$@"

echo "== ruled corpus ($*)"
python3 "$shared/corpus/score.py" "$out/ruled" --quiet
echo "== white-space corpus, table pages ($*)"
python3 "$shared/corpus-whitespace/score.py" "$out/whitespace" --exclude-flag negative --quiet
echo "== white-space corpus, pages without tables: id, delimited lines, cells"
python3 "$shared/corpus-whitespace/score.py" "$out/whitespace" --quiet --json-out "$out/negatives.json" >/dev/null
python3 - "$out/negatives.json" <<'PY'
import json, sys
cases = [c for c in json.load(open(sys.argv[1]))["cases"] if "negative" in c["flags"]]
for c in cases:
    print(c["id"], c["out_lines"], c["out_cells"])
print("total", sum(c["out_lines"] for c in cases), sum(c["out_cells"] for c in cases))
PY
if [ -n "${PER_CASE:-}" ]; then
    echo "== per case"
    python3 "$shared/corpus/score.py" "$out/ruled"
    python3 "$shared/corpus-whitespace/score.py" "$out/whitespace" --exclude-flag negative
fi
