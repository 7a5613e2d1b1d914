#!/usr/bin/env bash
# Builds the library and the host program quietly (a failing build shows its
# errors and stops here), then runs the program with the given arguments:
# kovrin-host [--library PATH] [--information] [ADDRESS [NAME...]]; --help
# tells more.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/tools/install-deps.sh"
dir=$root/build/release
"$root/tools/quiet-build.sh" "$dir" kovrin-host -DCMAKE_BUILD_TYPE=RelWithDebInfo
exec "$dir/cli/kovrin-host" "$@"
