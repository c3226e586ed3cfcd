#!/usr/bin/env bash
# Builds the tests with AddressSanitizer and UndefinedBehaviorSanitizer in ./build-sanitize
# (clang when installed, which also builds the fuzz targets) and runs them. Lean on purpose:
# light optimisation, line tables only, no benchmarks.
set -euo pipefail
cd "$(dirname "$0")/.."
if command -v clang++ >/dev/null; then
    compiler=clang++
else
    compiler=g++
fi
# A build folder made with another compiler cannot be reconfigured in place.
if [ -f build-sanitize/CMakeCache.txt ] &&
    ! grep -q "^CMAKE_CXX_COMPILER:.*$compiler\$" build-sanitize/CMakeCache.txt; then
    rm -rf build-sanitize
fi
echo "== Sanitizer build ($compiler, address and undefined behaviour) in build-sanitize"
cmake -S . -B build-sanitize -DCMAKE_CXX_COMPILER="$compiler" -DCMAKE_BUILD_TYPE=Sanitize \
    -DCMAKE_CXX_FLAGS_SANITIZE="-O1 -gline-tables-only" -DPARVEL_SANITIZE=ON \
    -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON >/dev/null
cmake --build build-sanitize -j "$(nproc)"
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
echo "== Tests under the sanitizers"
cd build-sanitize
ctest --output-on-failure -j "$(nproc)" "$@"
