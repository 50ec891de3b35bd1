#!/usr/bin/env bash
# Times whole conversions of one document by gridwise and by pdftotext -layout,
# alternating the two, and prints the median of each, their ratio
# (gridwise / pdftotext, start-up included) and gridwise's peak memory.
#
#   bash bench/cli/whole_run.sh [RUNS]      (RUNS per tool, 5 when not given)
#
# It configures and builds a Release tree in build/bench (or in
# $GRIDWISE_BENCH_BUILD) and converts a document of $GRIDWISE_BENCH_PAGES
# pages (500 when not set), each with a heading, a paragraph and one ruled
# table of 20 rows by 6 columns.
set -euo pipefail
cd "$(dirname "$0")/../.."
runs=${1:-5}
pages=${GRIDWISE_BENCH_PAGES:-500}
build=${GRIDWISE_BENCH_BUILD:-build/bench}

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DGRIDWISE_SANITIZE=OFF >/dev/null
cmake --build "$build" --target gridwise make_bench_pdf -j2 >/dev/null

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$build/bench/cli/make_bench_pdf" "$work/bench.pdf" "$pages"

python3 - "$runs" "$build/bin/gridwise" "$work" <<'PY'
import os, statistics, subprocess, sys, time

runs, gridwise, work = int(sys.argv[1]), sys.argv[2], sys.argv[3]
pdf = os.path.join(work, "bench.pdf")
commands = {
    "gridwise": [gridwise, "--quiet", pdf],
    "pdftotext": ["pdftotext", "-layout", pdf, os.path.join(work, "layout.txt")],
}

def run_once(command):
    """Wall time in seconds and peak resident memory in KiB, children included."""
    start = time.perf_counter()
    process = subprocess.Popen(command, stdout=subprocess.DEVNULL, stdin=subprocess.DEVNULL)
    _, status, usage = os.wait4(process.pid, 0)
    elapsed = time.perf_counter() - start
    process.returncode = os.waitstatus_to_exitcode(status)
    if process.returncode != 0:
        sys.exit(f"{command[0]} failed with status {process.returncode}")
    return elapsed, usage.ru_maxrss

times = {name: [] for name in commands}
peaks = {name: [] for name in commands}
for _ in range(runs):
    for name, command in commands.items():
        elapsed, peak = run_once(command)
        times[name].append(elapsed)
        peaks[name].append(peak)

for name in commands:
    print(f"{name:10} median {statistics.median(times[name]):.3f} s  "
          f"(runs: {', '.join(f'{t:.3f}' for t in times[name])})  peak {max(peaks[name]) / 1024:.1f} MiB")
ratio = statistics.median(times["gridwise"]) / statistics.median(times["pdftotext"])
print(f"median ratio gridwise / pdftotext: {ratio:.2f}")
PY
