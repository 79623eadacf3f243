#!/usr/bin/env bash
# Installs what is needed, builds, and runs every test: the normal build (by
# CTest, then each test executable whole), then the whole suite again under
# AddressSanitizer and UndefinedBehaviorSanitizer, then the threaded tests
# under ThreadSanitizer, then every fuzz target for a short fixed number of
# runs. Every build treats warnings as errors.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
jobs=$(nproc)
# The end-to-end tests each run a program on a software renderer under an X
# server of their own: fewer of them at once keeps their timing steady.
e2e_jobs=$(( jobs < 6 ? jobs : 6 ))
run_ctest() {
  local dir=$1
  shift
  xvfb-run -a -s "-screen 0 1024x768x24" ctest --test-dir "$dir" -j "$jobs" --output-on-failure --timeout 300 "$@"
}
# Every test of a build: the end-to-end ones fewer at a time.
run_all_tests() {
  run_ctest "$1" -LE e2e
  run_ctest "$1" -L e2e -j "$e2e_jobs"
}
bash tools/build.sh build -DTAV_WERROR=ON
run_all_tests build
# Each test executable also passes run whole, as one process (CTest runs
# every test in a process of its own).
(cd build && for test in test_*; do
  if [ -f "$test" ] && [ -x "$test" ]; then
    echo "Running $test as one process"
    xvfb-run -a -s "-screen 0 1024x768x24" "./$test" --gtest_brief=1
  fi
done)
bash tools/build.sh build-asan -DTAV_WERROR=ON -DTAV_SANITIZE=address,undefined -DCMAKE_BUILD_TYPE=Debug
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 run_all_tests build-asan
# Only the threaded tests' executables are built for ThreadSanitizer, to keep CI short.
cmake -S . -B build-tsan -G Ninja -DTAV_WERROR=ON -DTAV_SANITIZE=thread -DCMAKE_BUILD_TYPE=Debug >/dev/null
cmake --build build-tsan -j "$jobs" --target test_threads test_audio test_openal test_compat test_music assets
TSAN_OPTIONS="halt_on_error=1 suppressions=$PWD/tools/tsan.supp" run_ctest build-tsan -L "threads|audio|openal|compat|music"
# The fuzz targets are built with clang and libFuzzer; tools/fuzz-long.sh runs them longer.
bash tools/build-fuzz.sh build-fuzz -DTAV_WERROR=ON
ctest --test-dir build-fuzz -L fuzz -j "$jobs" --output-on-failure --timeout 300
