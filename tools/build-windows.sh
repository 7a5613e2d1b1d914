#!/usr/bin/env bash
# Cross-builds Kovrin.dll and kovrin-query.exe for Windows with Debian's
# mingw-w64, Release, for x86 (build/windows-x86) and x64
# (build/windows-x64), each with its package for Windows hosts
# (kovrin-windows-x86.zip, kovrin-windows-x64.zip). Quiet unless a step
# fails; extra arguments go to CMake (-DKOVRIN_BUILD_TOOLS=OFF: the DLL
# alone).
#
#   tools/build-windows.sh [CMAKE_OPTION...]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/tools/install-deps.sh"

for arch in x86:i686 x64:x86_64; do
    name=${arch%%:*} triple=${arch#*:}
    "$root/tools/quiet-build.sh" "$root/build/windows-$name" all \
        -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchains/mingw-w64-$triple.cmake" \
        -DCMAKE_BUILD_TYPE=Release -DKOVRIN_WERROR=ON -DKOVRIN_BUILD_TOOLS=ON "$@"
    echo "build/windows-$name/Kovrin.dll build/windows-$name/kovrin-query.exe" \
        "build/windows-$name/kovrin-windows-$name.zip"
done
