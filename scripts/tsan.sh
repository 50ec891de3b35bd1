#!/usr/bin/env bash
# Builds with ThreadSanitizer in build/tsan, runs the tests of the host, its
# page reading and the engine, then converts the bundled examples with two
# hosts at once under every option. Any race report fails the run.
#
#   bash scripts/tsan.sh
set -euo pipefail
cd "$(dirname "$0")/.."
start=$(date +%s)
cmake -S . -B build/tsan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGRIDWISE_TSAN=ON \
  -DGRIDWISE_BENCH=OFF >/dev/null
tests=(host_tests content_tests engine_exports_tests engine_session_tests engine_picture_tests)
cmake --build build/tsan -j2 --target "${tests[@]}" gridwise pdfhost gridwisedll gridwise_plugin
built=$(date +%s)

export QT_QPA_PLATFORM=offscreen
export TSAN_OPTIONS="halt_on_error=1 exitcode=66 second_deadlock_stack=1 suppressions=$PWD/tests/tsan.supp"
for test in "${tests[@]}"; do
  binary=$(find build/tsan/tests -name "$test" -type f -executable | head -n 1)
  echo "== $test"
  "$binary" --gtest_brief=1
done

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
for options in "" "-o -w -s --tables-only" "--csv"; do
  echo "== gridwise -j 2 $options examples/"
  # shellcheck disable=SC2086
  build/tsan/bin/gridwise -j 2 -q $options -O "$out" examples 2>"$out/messages" || {
    cat "$out/messages"
    exit 1
  }
  if grep -q ThreadSanitizer "$out/messages"; then
    cat "$out/messages"
    exit 1
  fi
done
echo "ThreadSanitizer: no report; build $((built - start)) s, runs $(($(date +%s) - built)) s"
