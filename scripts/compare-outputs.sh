#!/usr/bin/env bash
# Converts the same PDFs with two gridwise programs, under each option alone
# and all together, with one job and the default number, and reports every
# output file (text, CSV, page pictures) and message that differs.
#
#   bash scripts/compare-outputs.sh BASELINE CANDIDATE [FILE.pdf|FOLDER ...]
#
# Without files: the bundled examples. Exit status 1 when anything differs.
set -uo pipefail
[ $# -ge 2 ] || { sed -n 2,9p "$0" >&2; exit 2; }
baseline=$1 candidate=$2
shift 2
inputs=("$@")
[ ${#inputs[@]} -gt 0 ] || inputs=("$(dirname "$0")/../examples")

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/pdfs"
for input in "${inputs[@]}"; do
    if [ -d "$input" ]; then cp "$input"/*.pdf "$work/pdfs/"; else cp "$input" "$work/pdfs/"; fi
done

differences=0
run() {  # program, folder, options...
    local program=$1 out=$2
    shift 2
    mkdir -p "$out"
    "$program" --quiet -O "$out" "$@" "$work/pdfs" 2>"$out.messages" >/dev/null
    echo "exit $?" >>"$out.messages"
    sort -o "$out.messages" "$out.messages"
}
for options in "" -o -w -s --csv --tables-only "-o -w -s --csv --tables-only"; do
    for jobs in "-j 1" ""; do
        name=$(echo "x $options $jobs" | tr -c 'a-z0-9\n' _)
        # shellcheck disable=SC2086
        run "$baseline" "$work/base$name" $options $jobs
        # shellcheck disable=SC2086
        run "$candidate" "$work/cand$name" $options $jobs
        if ! diff -r "$work/base$name" "$work/cand$name" >/dev/null ||
           ! diff "$work/base$name.messages" "$work/cand$name.messages" >/dev/null; then
            echo "differs: options '$options' jobs '${jobs:-default}'"
            diff -r "$work/base$name" "$work/cand$name" | head -5
            diff "$work/base$name.messages" "$work/cand$name.messages" | head -5
            differences=1
        else
            echo "same: options '$options' jobs '${jobs:-default}' ($(ls "$work/base$name" | wc -l) files)"
        fi
    done
done
exit $differences
