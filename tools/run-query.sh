#!/usr/bin/env bash
# The library's main job on a fresh machine: installs what it needs, builds
# quietly, starts the device simulator on a loopback address at port 80,
# queries it over both generations with kovrin-query (the library loaded as
# a host loads it), prints the tables and stops the simulator. Port 80 needs
# root; without root the simulator and the queries run inside `unshare -rn`,
# a private network namespace where port 80 is free.
#
#   tools/run-query.sh [--address A] [KOVRIN-QUERY OPTION...]
#
# The tables show the device's texts as it sent them (UTF-8) unless a
# --code-page is given.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir=$root/build/release

inside=0
if [ "${1:-}" = --in-namespace ]; then
    inside=1
    shift
fi
address=127.0.4.200
if [ "${1:-}" = --address ]; then
    address=${2:?--address needs an IPv4 address}
    shift 2
fi

if [ $inside -eq 0 ]; then
    "$root/tools/install-deps.sh"
    for target in kovrin-query kovrin-simulator; do
        "$root/tools/quiet-build.sh" "$dir" "$target" -DCMAKE_BUILD_TYPE=RelWithDebInfo
    done
    if [ "$(id -u)" -ne 0 ]; then
        exec unshare -rn "$0" --in-namespace --address "$address" "$@"
    fi
else
    # A new network namespace starts with its loopback down.
    ip link set lo up
fi

log=$(mktemp)
"$dir/tests/simulator/kovrin-simulator" --listen "$address" >"$log" 2>&1 &
simulator=$!
trap 'kill -TERM $simulator 2>/dev/null || true; wait $simulator 2>/dev/null || true; rm -f "$log"' EXIT
for _ in $(seq 100); do
    grep -q '^kovrin-simulator: ready' "$log" && break
    if ! kill -0 $simulator 2>/dev/null; then
        cat "$log" >&2
        exit 1
    fi
    sleep 0.1
done
head -n 1 "$log"

status=0
for generation in attributes information; do
    echo
    echo "\$ kovrin-query --generation $generation $address"
    "$dir/cli/kovrin-query" --generation "$generation" "$@" "$address" ||
        status=1
done

kill -TERM $simulator
wait $simulator || status=1
echo
echo "$(grep -c '^{' "$log" || true) requests logged; $(tail -n 1 "$log")"
exit $status
