#!/usr/bin/env bash
# Configures and builds one build tree without a word, unless a step fails:
# then it prints that step's errors and exits non-zero. The whole output of
# the last run stays in BUILD_DIR/build.log.
#
#   tools/quiet-build.sh BUILD_DIR TARGET [CMAKE_OPTION...]   (TARGET all: everything)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir=$1 target=$2
shift 2
jobs=${KOVRIN_JOBS:-$(nproc)}
mkdir -p "$dir"
log=$dir/build.log

if ! cmake -S "$root" -B "$dir" -G Ninja "$@" >"$log" 2>&1; then
    echo "quiet-build: configuring $dir failed:" >&2
    grep -v '^-- ' "$log" >&2 || cat "$log" >&2
    exit 1
fi
if ! cmake --build "$dir" --parallel "$jobs" --target "$target" >"$log" 2>&1; then
    echo "quiet-build: building $dir failed (whole output: $log):" >&2
    # The errors follow ninja's first FAILED line; the progress lines of the
    # steps that went on beside it say nothing.
    if grep -q '^FAILED: ' "$log"; then
        sed -n '/^FAILED: /,$p' "$log" | grep -v '^\[[0-9]*/[0-9]*\] ' >&2
    else
        cat "$log" >&2
    fi
    exit 1
fi
