#!/usr/bin/env bash
# Builds and runs the whole suite three times: a normal build
# (build/release), an AddressSanitizer + UndefinedBehaviorSanitizer build
# (build/sanitize), and a clang build of the fuzz targets that fuzzes for a
# bounded time (build/fuzz); then a ThreadSanitizer build (build/tsan) of
# the tests that run threads (label "threads") runs those alone. Builds stay quiet unless they fail; a summary
# ends the run, and the exit status is non-zero when anything failed.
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

# run NAME CMAKE_OPTION...: builds build/NAME and runs its tests. The
# variables target (default all) and label (default: every test) narrow
# both to the tests of one label.
run() {
    local name=$1
    shift
    local dir=$root/build/$name select=()
    [ -n "${label:-}" ] && select=(--label-regex "^${label}\$")
    echo "== $name"
    if ! "$root/tools/quiet-build.sh" "$dir" "${target:-all}" -DKOVRIN_WERROR=ON "$@"; then
        summary+=("$(printf '%-9s build FAILED, tests not run' "$name")")
        status=1
        return
    fi
    local marker=$dir/ctest.started
    touch "$marker"
    ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1 \
    UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 suppressions=$root/tools/tsan.supp" \
        ctest --test-dir "$dir" --output-on-failure --parallel "$jobs" "${select[@]}" |
        tee "$dir/ctest.log" ||
        status=1
    local result total failed extra=""
    result=$(grep -E '^[0-9]+% tests passed, [0-9]+ tests? failed out of [0-9]+' "$dir/ctest.log" |
        tail -n 1 || true)
    if [ -z "$result" ]; then
        summary+=("$(printf '%-9s build ok, ctest gave no result' "$name")")
        status=1
        return
    fi
    failed=$(sed -E 's/.* ([0-9]+) tests? failed.*/\1/' <<<"$result")
    total=$(sed -E 's/.*out of ([0-9]+).*/\1/' <<<"$result")
    all_passed=$((all_passed + total - failed))
    all_failed=$((all_failed + failed))
    [ "$name" = fuzz ] && extra=$(fuzz_report "$dir" "$marker")
    summary+=("$(printf '%-9s build ok, tests %d passed, %d failed%s' \
        "$name" $((total - failed)) "$failed" "$extra")")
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
        summary+=("$(printf '%-9s ok, the media table over both generations' main-job)")
    else
        summary+=("$(printf '%-9s FAILED, %d of 2 media tables (output: %s)' main-job \
            "$tables" "$log")")
        status=1
    fi
}

run release -DCMAKE_BUILD_TYPE=RelWithDebInfo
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

echo
echo "== summary ($((SECONDS / 60)) min $((SECONDS % 60)) s)"
printf '%s\n' "${summary[@]}"
[ $status -eq 0 ] || echo "FAILED: see the builds and tests above"
echo "tests: $all_passed passed, $all_failed failed"
exit $status
