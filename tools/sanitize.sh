#!/usr/bin/env bash
# Builds the whole program and its tests with AddressSanitizer and UndefinedBehaviorSanitizer
# (LeakSanitizer included) in build-asan/ and runs the tests there through ctest.
#   tools/sanitize.sh [CTEST_REGEX]     (every test without an argument; e.g. 'app_|tst_history')
# Every AddressSanitizer and LeakSanitizer report, also one from a program that a test started
# and whose exit status it does not look at, is written to build-asan/sanitizer-reports/, and so
# is every UndefinedBehaviorSanitizer report in the tests' output; any report fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/deps.sh
vorn_install_deps "${VORN_PACKAGES[@]}" "${VORN_TEST_PACKAGES[@]}"
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVORN_SANITIZE=ON -DVORN_BUILD_BENCH=OFF "${VORN_CMAKE_CACHE[@]}" >/dev/null
cmake --build build-asan --parallel "$(nproc)"

reports=$PWD/build-asan/sanitizer-reports
rm -rf "$reports"
mkdir -p "$reports"
# intercept_tls_get_addr=0: GCC 12's runtime guesses the size of a dynamic TLS block from a header
# that glibc no longer writes; when a block happens to start 16 bytes into a page it reads
# garbage as that size, and the leak check at exit dies ("Tracer caught signal 11 ... LeakSanitizer
# has encountered a fatal error"; seen in about one run in six of tst_export_window under load).
# Without the interception such blocks are still scanned as the heap chunks they are, through the
# thread's DTV, so leaks are found as before.
# log_path: one file per process that reported (<program>.<pid>); abort_on_error and
# halt_on_error end that process at its first report, so the test that ran it fails too.
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:intercept_tls_get_addr=0:log_path=$reports/asan:log_exe_name=1
export LSAN_OPTIONS=suppressions=$PWD/tools/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# Programs built with the sanitizers run several times slower: QtTest's per-function
# watchdog (5 min by default) gets more room, and the ctest time limits are raised by the
# build (VORN_SANITIZE).
export QTEST_FUNCTION_TIMEOUT=900000

filter=()
[ $# -gt 0 ] && filter=(-R "$1")
status=0
ctest --test-dir build-asan --output-on-failure --parallel "$(nproc)" "${filter[@]}" || status=$?

# UndefinedBehaviorSanitizer linked beside AddressSanitizer (GCC) ignores log_path and reports on
# standard error only: its reports are taken from the tests' output.
grep -h -B2 -A12 ': runtime error: ' build-asan/Testing/Temporary/LastTest*.log \
  >"$reports/ubsan.from-test-output" 2>/dev/null || rm -f "$reports/ubsan.from-test-output"
shopt -s nullglob
found=("$reports"/*)
if [ ${#found[@]} -gt 0 ]; then
  echo
  echo "Sanitizer reports (${#found[@]}):"
  for f in "${found[@]}"; do
    echo "===== $(basename "$f")"
    cat "$f"
  done
  status=1
fi
exit $status
