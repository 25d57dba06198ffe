#!/usr/bin/env bash
# Builds the libFuzzer programs with clang (AddressSanitizer and UndefinedBehaviorSanitizer on)
# and runs each for a bounded time.
#   tools/fuzz.sh [SECONDS_PER_TARGET] [TARGET...]     (default 60 s, every target)
# Every target is the list in fuzz/CMakeLists.txt. A crash, a broken check, a leak, a slow input
# (over 10 s) or an input that needs over 2 GB is a finding and makes the script fail; the
# remaining targets still run. Findings land in build-fuzz/findings/<target>/; copy a fixed one
# into fuzz/regressions/<target>/.
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/deps.sh
vorn_install_deps "${VORN_PACKAGES[@]}" clang libclang-rt-14-dev
seconds=${1:-60}
shift || true
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  # The entries "name:library" of VORN_FUZZ_TARGETS.
  mapfile -t targets < <(sed -n '/^set(VORN_FUZZ_TARGETS/,/^)/s/^ *\([a-z0-9_]*\):.*/\1/p' fuzz/CMakeLists.txt)
fi
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DVORN_FUZZ=ON -DVORN_BUILD_TESTS=OFF -DVORN_BUILD_BENCH=OFF "${VORN_CMAKE_CACHE[@]}" >/dev/null
cmake --build build-fuzz --target $(printf 'fuzz_%s ' "${targets[@]}")
status=0
for t in "${targets[@]}"; do
  mkdir -p "build-fuzz/corpus/$t" "build-fuzz/findings/$t"
  cp -n fuzz/corpus/$t/* "build-fuzz/corpus/$t/" 2>/dev/null || true
  echo "== fuzz_$t for ${seconds}s"
  if ! ASAN_OPTIONS=detect_leaks=1 "build-fuzz/fuzz/fuzz_$t" "build-fuzz/corpus/$t" \
      -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=65536 \
      -artifact_prefix="build-fuzz/findings/$t/" -print_final_stats=1 2>"build-fuzz/fuzz_$t.log"; then
    echo "   FINDING: see build-fuzz/fuzz_$t.log and build-fuzz/findings/$t/"
    grep -A 30 -m 1 -E '^==[0-9]+==|runtime error|^SUMMARY' "build-fuzz/fuzz_$t.log" | sed 's/^/   | /' || true
    status=1
  fi
  grep -E 'stat::number_of_executed_units|stat::new_units_added' "build-fuzz/fuzz_$t.log" | sed 's/^/   /' || true
done
exit $status
