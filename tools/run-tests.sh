#!/usr/bin/env bash
# Builds and runs the whole suite: a normal build (build/release), an
# AddressSanitizer + UndefinedBehaviorSanitizer build (build/sanitize), and
# a clang build of the fuzz targets that fuzzes for a bounded time
# (build/fuzz); then a ThreadSanitizer build (build/tsan) of the tests that
# run threads (label "threads") runs those alone. Last come the Windows
# builds (tools/build-windows.sh, build/windows-x86 and build/windows-x64)
# with their tests under wine, and the normal build's tests that drive them
# (label "windows"). Builds stay quiet unless they fail; a summary ends the
# run, and the exit status is non-zero when anything failed.
# KOVRIN_JOBS sets the parallel jobs (default: every core).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/tools/install-deps.sh"

jobs=${KOVRIN_JOBS:-$(nproc)}
status=0
summary=()
all_passed=0
all_failed=0

# fuzz_report DIR MARKER: what the fuzz run in DIR found since MARKER was made.
fuzz_report() {
    local dir=$1 marker=$2 runs findings inputs
    # Each target's run ends with its own "Done N runs" line: add them up.
    runs=$(grep -ho 'Done [0-9]* runs' "$dir/Testing/Temporary/LastTest.log" 2>/dev/null |
        awk '{ n += $2 } END { if (NR) print n }' || true)
    findings=$(find "$dir/tests/fuzz" -maxdepth 1 -newer "$marker" \
        \( -name '*crash-*' -o -name '*leak-*' -o -name '*timeout-*' -o -name '*oom-*' \) | wc -l)
    inputs=$(find "$dir/tests/fuzz" -path "$dir/tests/fuzz/found-*" -type f -newer "$marker" | wc -l)
    echo "; fuzzing: ${runs:-no} executions, $findings findings, $inputs new inputs"
}

# check NAME DIR [CTEST_OPTION...]: runs the tests of build tree DIR and
# adds their result to the summary under NAME.
check() {
    local name=$1 dir=$2
    shift 2
    local marker=$dir/ctest.started log=$dir/ctest-$name.log
    touch "$marker"
    ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1 \
    UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 suppressions=$root/tools/tsan.supp" \
        ctest --test-dir "$dir" --output-on-failure --parallel "$jobs" "$@" |
        tee "$log" ||
        status=1
    local result total failed extra=""
    result=$(grep -E '^[0-9]+% tests passed, [0-9]+ tests? failed out of [0-9]+' "$log" |
        tail -n 1 || true)
    if [ -z "$result" ]; then
        summary+=("$(printf '%-11s build ok, ctest gave no result' "$name")")
        status=1
        return
    fi
    failed=$(sed -E 's/.* ([0-9]+) tests? failed.*/\1/' <<<"$result")
    total=$(sed -E 's/.*out of ([0-9]+).*/\1/' <<<"$result")
    all_passed=$((all_passed + total - failed))
    all_failed=$((all_failed + failed))
    [ "$name" = fuzz ] && extra=$(fuzz_report "$dir" "$marker")
    summary+=("$(printf '%-11s build ok, tests %d passed, %d failed%s' \
        "$name" $((total - failed)) "$failed" "$extra")")
}

# run NAME CMAKE_OPTION...: builds build/NAME and runs its tests. The
# variables target (default all) and label (default: every test) narrow
# both to the tests of one label; the tests of label "windows" wait for
# the Windows builds.
run() {
    local name=$1
    shift
    local dir=$root/build/$name select=(--label-exclude '^windows$')
    [ -n "${label:-}" ] && select=(--label-regex "^${label}\$")
    echo "== $name"
    if ! "$root/tools/quiet-build.sh" "$dir" "${target:-all}" -DKOVRIN_WERROR=ON "$@"; then
        summary+=("$(printf '%-11s build FAILED, tests not run' "$name")")
        status=1
        return
    fi
    check "$name" "$dir" "${select[@]}"
}

# windows: the Windows builds with their tests, each tree's tests under
# wine, then the normal build's tests that drive the Windows programs.
windows() {
    echo "== windows (tools/build-windows.sh)"
    if ! "$root/tools/build-windows.sh" -DKOVRIN_BUILD_TESTS=ON; then
        summary+=("$(printf '%-11s build FAILED, tests not run' windows)")
        status=1
        return
    fi
    local arch
    for arch in x86 x64; do
        echo "== windows-$arch (under wine)"
        check "windows-$arch" "$root/build/windows-$arch"
    done
    echo "== release, label windows"
    if [ -z "$(ctest --test-dir "$root/build/release" --show-only -L '^windows$' |
        grep -E '^ +Test +#')" ]; then
        summary+=("$(printf '%-11s no tests of label windows in build/release' windows)")
        return
    fi
    check windows "$root/build/release" --label-regex '^windows$'
}

# main_job: the README's main-job command as a user runs it; both of its
# tables must show the simulator's media types.
main_job() {
    echo "== main job (tools/run-query.sh)"
    local log=$root/build/release/main-job.log tables ran=0
    "$root/tools/run-query.sh" >"$log" 2>&1 || ran=$?
    cat "$log"
    # The first entry of the simulator's list, with its Japanese display name.
    tables=$(grep -c $'^  stationery  *\xE6\x99\xAE\xE9\x80\x9A\xE7\xB4\x99$' "$log" || true)
    if [ $ran -eq 0 ] && [ "$tables" -eq 2 ]; then
        summary+=("$(printf '%-11s ok, the media table over both generations' main-job)")
    else
        summary+=("$(printf '%-11s FAILED, %d of 2 media tables (output: %s)' main-job \
            "$tables" "$log")")
        status=1
    fi
}

run release -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DKOVRIN_WINDOWS_BUILDS="$root/build/windows-x86;$root/build/windows-x64"
main_job
run sanitize -DCMAKE_BUILD_TYPE=Debug -DKOVRIN_SANITIZE=ON -DKOVRIN_BUILD_BENCH=OFF
# The fuzz targets alone, with clang, whose warnings fail the build too.
run fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DKOVRIN_FUZZ=ON -DKOVRIN_BUILD_BENCH=OFF -DKOVRIN_BUILD_TOOLS=OFF
# ThreadSanitizer slows a program down five to fifteen times: only the
# programs of the tests that run threads are built, and only those run.
target=thread_tests label=threads \
    run tsan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang \
    -DCMAKE_CXX_COMPILER=clang++ -DKOVRIN_TSAN=ON
windows

echo
echo "== summary ($((SECONDS / 60)) min $((SECONDS % 60)) s)"
printf '%s\n' "${summary[@]}"
[ $status -eq 0 ] || echo "FAILED: see the builds and tests above"
echo "tests: $all_passed passed, $all_failed failed"
exit $status
