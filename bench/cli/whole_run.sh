#!/usr/bin/env bash
# Times whole conversions by gridwise and by pdftotext -layout, alternating
# the commands, and prints the median of each, their ratios (start-up
# included) and the peak memory of each.
#
#   bash bench/cli/whole_run.sh [RUNS]      (RUNS per command, 5 when not given)
#
# Four workloads, all from the project's own files:
# - one document of $GRIDWISE_BENCH_PAGES pages (500 when not set), each with
#   a heading, a paragraph and one ruled table of 20 rows by 6 columns,
#   written by make_bench_pdf;
# - the same pages ten times over, one document of ten times as many pages
#   (skipped when GRIDWISE_BENCH_LONG=0): its time against the first
#   document's shows whether the time grows linearly, its peak whether
#   memory stays flat;
# - one one-page document: the start-up;
# - a folder of $GRIDWISE_BENCH_FILES one-page PDFs (80 when not set): the
#   one-page bundled examples and a one-page bench document, repeated, and
#   the one-page PDFs of the folder $GRIDWISE_BENCH_CORPUS when it is set.
#   gridwise converts the folder with its default number of jobs and with
#   -j 1; pdftotext is called once per file, as a user's loop would.
#
# It configures and builds a Release tree in build/bench (or in
# $GRIDWISE_BENCH_BUILD).
set -euo pipefail
cd "$(dirname "$0")/../.."
runs=${1:-5}
pages=${GRIDWISE_BENCH_PAGES:-500}
files=${GRIDWISE_BENCH_FILES:-80}
corpus=${GRIDWISE_BENCH_CORPUS:-}
long=${GRIDWISE_BENCH_LONG:-1}
build=${GRIDWISE_BENCH_BUILD:-build/bench}

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DGRIDWISE_SANITIZE=OFF >/dev/null
cmake --build "$build" --target gridwise make_bench_pdf -j2 >/dev/null

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$build/bench/cli/make_bench_pdf" "$work/bench.pdf" "$pages"
"$build/bench/cli/make_bench_pdf" "$work/one-page.pdf" 1
if [ "$long" != 0 ]; then
    "$build/bench/cli/make_bench_pdf" "$work/long.pdf" $((pages * 10))
fi

# The folder: every one-page source in turn until there are enough files.
sources=("$work/one-page.pdf")
for pdf in examples/*.pdf ${corpus:+"$corpus"/*.pdf}; do
    [ -f "$pdf" ] || continue
    [ "$(pdfinfo "$pdf" 2>/dev/null | awk '/^Pages:/ {print $2}')" = 1 ] && sources+=("$pdf")
done
mkdir "$work/folder"
for ((i = 0; i < files; ++i)); do
    source=${sources[i % ${#sources[@]}]}
    cp "$source" "$work/folder/$(printf '%03d' "$i")-$(basename "$source")"
done

python3 - "$runs" "$build/bin/gridwise" "$work" "$pages" <<'PY'
import os, statistics, subprocess, sys, time

runs, gridwise, work, pages = int(sys.argv[1]), sys.argv[2], sys.argv[3], int(sys.argv[4])
folder = os.path.join(work, "folder")
loop = 'for f in "$1"/*.pdf; do pdftotext -layout "$f" "${f%.pdf}.layout" || exit 1; done'

def document(name):
    pdf = os.path.join(work, name)
    return {
        "gridwise": [gridwise, "--quiet", pdf],
        "pdftotext": ["pdftotext", "-layout", pdf, os.path.join(work, "layout.txt")],
    }

workloads = {f"one document of {pages} pages": document("bench.pdf")}
if os.path.exists(os.path.join(work, "long.pdf")):
    workloads[f"one document of {pages * 10} pages"] = document("long.pdf")
workloads["one one-page document"] = document("one-page.pdf")
workloads[f"a folder of {len(os.listdir(folder))} one-page PDFs"] = {
    "gridwise": [gridwise, "--quiet", folder],
    "gridwise -j 1": [gridwise, "--quiet", "-j", "1", folder],
    "pdftotext": ["sh", "-c", loop, "sh", folder],
}

def run_once(command):
    """Wall time in seconds and peak resident memory in KiB (the largest process)."""
    start = time.perf_counter()
    process = subprocess.Popen(command, stdout=subprocess.DEVNULL, stdin=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    _, status, usage = os.wait4(process.pid, 0)
    elapsed = time.perf_counter() - start
    process.returncode = os.waitstatus_to_exitcode(status)
    if process.returncode != 0:
        sys.exit(f"{command[0]} failed with status {process.returncode}")
    return elapsed, usage.ru_maxrss

print(f"{os.cpu_count()} processors, load average {os.getloadavg()[0]:.2f} at the start, {runs} runs each")
gridwise_medians = []
for title, commands in workloads.items():
    times = {name: [] for name in commands}
    peaks = {name: [] for name in commands}
    for command in commands.values():  # warm-up: caches, page cache
        run_once(command)
    for _ in range(runs):
        for name, command in commands.items():
            elapsed, peak = run_once(command)
            times[name].append(elapsed)
            peaks[name].append(peak)
    print(f"\n{title}")
    for name in commands:
        print(f"  {name:14} median {statistics.median(times[name]):.3f} s  "
              f"(runs: {', '.join(f'{t:.3f}' for t in times[name])})  peak {max(peaks[name]) / 1024:.1f} MiB")
    median = {name: statistics.median(values) for name, values in times.items()}
    gridwise_medians.append(median["gridwise"])
    print(f"  median ratio gridwise / pdftotext: {median['gridwise'] / median['pdftotext']:.2f}")
    if "gridwise -j 1" in median:
        print(f"  median ratio gridwise (default jobs) / gridwise -j 1: {median['gridwise'] / median['gridwise -j 1']:.2f}")
    if title.startswith(f"one document of {pages * 10} "):
        print(f"  median ratio gridwise {pages * 10} pages / {pages} pages: {median['gridwise'] / gridwise_medians[0]:.2f}")
PY
