#!/usr/bin/env bash
# Builds the library and the host tool, then runs the tool with the given
# arguments: kovrin-host [--information] [ADDRESS [NAME...]].
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/tools/install-deps.sh"
dir=$root/build/release
cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$dir" --parallel "$(nproc)" --target kovrin-host >/dev/null
exec "$dir/cli/kovrin-host" "$@"
