#!/usr/bin/env bash
# Builds and runs the whole suite twice: a normal build (build/release) and
# an AddressSanitizer + UndefinedBehaviorSanitizer build (build/sanitize);
# then the fuzz targets for a bounded time in a clang build (build/fuzz).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/tools/install-deps.sh"

jobs=${KOVRIN_JOBS:-$(nproc)}
status=0
run() {
    local name=$1
    shift
    local dir=$root/build/$name
    echo "== $name build"
    cmake -S "$root" -B "$dir" -G Ninja -DKOVRIN_WERROR=ON "$@" >/dev/null
    cmake --build "$dir" --parallel "$jobs"
    ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1 \
    UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
        ctest --test-dir "$dir" --output-on-failure --parallel "$jobs" || status=1
}

run release -DCMAKE_BUILD_TYPE=RelWithDebInfo
run sanitize -DCMAKE_BUILD_TYPE=Debug -DKOVRIN_SANITIZE=ON -DKOVRIN_BUILD_BENCH=OFF
# The fuzz targets alone, with clang, whose warnings fail the build too.
run fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DKOVRIN_FUZZ=ON -DKOVRIN_BUILD_BENCH=OFF -DKOVRIN_BUILD_TOOLS=OFF
exit $status
