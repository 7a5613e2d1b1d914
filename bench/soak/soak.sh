#!/usr/bin/env bash
# The long soak: eight access objects on eight threads, 10,000 queries
# against simulated devices on 127.0.9.1-9 (port 80: root) with their modes
# mixed; fails on a wrong answer or on resident memory or open descriptors
# growing by more than 5 % between the 1,000th and the 10,000th query.
#
#   bench/soak/soak.sh [BUILD_DIR] [KOVRIN-SOAK OPTION...]   (default build/release)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
dir=$root/build/release
if [ $# -gt 0 ] && [ "${1#-}" = "$1" ]; then
    dir=$1
    shift
fi
"$root/tools/quiet-build.sh" "$dir" kovrin-soak -DKOVRIN_WERROR=ON
exec "$dir/bench/soak/kovrin-soak" --queries 10000 --threads 8 --max-growth 5 "$@"
