#!/usr/bin/env bash
# Builds the fuzz targets with clang (build/fuzz) and runs them.
#
#   bash fuzz/run.sh SECONDS   fuzz every target for SECONDS, all at once,
#                              at the lowest priority
#   bash fuzz/run.sh --replay  run every input of the seed corpora once
#
# Fuzzing grows a working corpus in build/fuzz/fuzz/work/<target> from the
# seeds in fuzz/corpus/<target>; an input that makes a target fail is saved
# in build/fuzz/fuzz/findings/<target>/. Add it to the seed corpus once the
# fault is mended.
set -euo pipefail
cd "$(dirname "$0")/.."

usage() { echo "usage: bash fuzz/run.sh SECONDS | --replay" >&2; exit 2; }
[ $# -eq 1 ] || usage
[ "$1" = --replay ] || [[ "$1" =~ ^[0-9]+$ ]] || usage

bash scripts/install-deps.sh --fuzz
targets=(fuzz_engine fuzz_tables fuzz_content fuzz_scan)
# Absolute paths: a target may change its working folder.
build=$PWD/build/fuzz
corpus=$PWD/fuzz/corpus
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14 \
  -DGRIDWISE_FUZZ=ON -DGRIDWISE_TESTS=OFF -DGRIDWISE_BENCH=OFF >/dev/null
cmake --build "$build" -j2 --target fuzz_targets

export ASAN_OPTIONS=detect_leaks=1
export LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# Bounds each input: a slow unit or one that needs much memory is a finding.
limits=(-timeout=30 -rss_limit_mb=2048 -malloc_limit_mb=1024)
# The engine reports refused writes on standard error; fuzzing keeps quiet.
declare -A extra=([fuzz_engine]="-close_fd_mask=2" [fuzz_tables]="" [fuzz_content]="-max_len=65536 -dict=$PWD/fuzz/pdf.dict"
  [fuzz_scan]="-max_len=65536")

if [ "$1" = --replay ]; then
  for t in "${targets[@]}"; do
    echo "Replaying fuzz/corpus/$t"
    "$build/fuzz/$t" "${limits[@]}" "$corpus/$t"/*
  done
  exit 0
fi

pids=()
for t in "${targets[@]}"; do
  work=$build/fuzz/work/$t
  findings=$build/fuzz/findings/$t
  mkdir -p "$work" "$findings"
  # shellcheck disable=SC2086
  nice -n 19 "$build/fuzz/$t" "${limits[@]}" ${extra[$t]} -max_total_time="$1" \
    -print_final_stats=1 -artifact_prefix="$findings/" "$work" "$corpus/$t" \
    > "$build/fuzz/$t.log" 2>&1 &
  pids+=($!)
  echo "$t: log $build/fuzz/$t.log"
done
status=0
for i in "${!pids[@]}"; do
  if ! wait "${pids[$i]}"; then
    echo "${targets[$i]}: found a fault, see $build/fuzz/${targets[$i]}.log" >&2
    status=1
  fi
done
exit $status
