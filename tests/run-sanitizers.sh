#!/usr/bin/env bash
# Builds the program, its tools and every test with AddressSanitizer and UndefinedBehaviorSanitizer
# in build-sanitizers/ and runs the whole test suite there (after setup.sh has installed what the
# build needs). Any memory error, leak of our own or undefined behaviour fails the test that met it.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${KARTELLA_SANITIZER_BUILD:-build-sanitizers}
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKARTELLA_SANITIZE=ON >/dev/null
cmake --build "$build" -j2
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:detect_stack_use_after_return=1
export LSAN_OPTIONS=suppressions=$PWD/tests/sanitizer-suppressions.txt:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ctest --test-dir "$build" -j2 --output-on-failure -E '^packaging_'
