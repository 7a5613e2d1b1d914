#!/usr/bin/env bash
# The library's main job on a fresh machine: installs what it needs, builds
# quietly, starts the device simulator on a loopback address at port 80,
# queries it over both generations with kovrin-query (the library loaded as
# a host loads it), prints the tables and stops the simulator. Port 80 needs
# root; without root the simulator and the queries run inside `unshare -rn`,
# a private network namespace where port 80 is free.
#
#   tools/run-query.sh [--address A] [--windows [x86|x64]] [KOVRIN-QUERY OPTION...]
#
# The tables show the device's texts as it sent them (UTF-8) unless a
# --code-page is given. With --windows, kovrin-query.exe of the Windows
# build (x86 unless x64 is named) asks the same simulator under wine, in a
# wine prefix of its own in that build tree.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir=$root/build/release

inside=0
address=127.0.4.200
windows=
while [ $# -gt 0 ]; do
    case $1 in
    --in-namespace)
        inside=1
        shift
        ;;
    --address)
        address=${2:?--address needs an IPv4 address}
        shift 2
        ;;
    --windows)
        windows=x86
        shift
        if [ "${1:-}" = x86 ] || [ "${1:-}" = x64 ]; then
            windows=$1
            shift
        fi
        ;;
    *) break ;;
    esac
done
windows_dir=$root/build/windows-$windows

if [ $inside -eq 0 ]; then
    "$root/tools/install-deps.sh"
    for target in kovrin-query kovrin-simulator; do
        "$root/tools/quiet-build.sh" "$dir" "$target" -DCMAKE_BUILD_TYPE=RelWithDebInfo
    done
    if [ -n "$windows" ]; then
        triple=i686
        [ "$windows" = x64 ] && triple=x86_64
        "$root/tools/quiet-build.sh" "$windows_dir" kovrin-query \
            -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchains/mingw-w64-$triple.cmake" \
            -DCMAKE_BUILD_TYPE=Release -DKOVRIN_BUILD_TOOLS=ON
    fi
    if [ "$(id -u)" -ne 0 ]; then
        exec unshare -rn "$0" --in-namespace --address "$address" ${windows:+--windows $windows} "$@"
    fi
else
    # A new network namespace starts with its loopback down.
    ip link set lo up
fi

query=("$dir/cli/kovrin-query")
shown=kovrin-query
if [ -n "$windows" ]; then
    # The wine server starts here, so that the program's sockets are in this
    # network namespace; the prefix is made on the first run.
    export WINEPREFIX=$windows_dir/wineprefix WINEDEBUG=-all
    mkdir -p "$WINEPREFIX"
    wineserver -k 2>/dev/null || true
    wineserver -p
    wine wineboot -i >/dev/null 2>&1
    query=(wine "$windows_dir/kovrin-query.exe")
    shown=kovrin-query.exe
fi

log=$(mktemp)
"$dir/tests/simulator/kovrin-simulator" --listen "$address" >"$log" 2>&1 &
simulator=$!
trap 'kill -TERM $simulator 2>/dev/null || true; wait $simulator 2>/dev/null || true; rm -f "$log"
    [ -z "$windows" ] || wineserver -k 2>/dev/null || true' EXIT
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
    echo "\$ $shown --generation $generation $address"
    "${query[@]}" --generation "$generation" "$@" "$address" ||
        status=1
done

kill -TERM $simulator
wait $simulator || status=1
echo
echo "$(grep -c '^{' "$log" || true) requests logged; $(tail -n 1 "$log")"
exit $status
