#!/usr/bin/env bash
# Installs the Debian packages the project builds and tests with. Quick and
# silent when they are all there; apt's output is shown only when it fails.
set -euo pipefail

packages=(
    build-essential cmake ninja-build pkg-config python3
    libboost-dev
    libcurl4-openssl-dev libssl-dev
    libgtest-dev libgmock-dev googletest
    libbenchmark-dev
    libxml2-dev libpugixml-dev
    valgrind
    clang libclang-rt-14-dev clang-format
    openssl
    tinyproxy
    iproute2 util-linux
    gsoap libgsoap-dev
    g++-mingw-w64-i686-posix g++-mingw-w64-x86-64-posix
    lld llvm zip unzip
    wine wine64 wine32:i386
)

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -ne 0 ] && ! command -v sudo >/dev/null 2>&1; then
    echo "install-deps: missing Debian packages: ${missing[*]}" >&2
    echo "install-deps: run as root: apt-get install ${missing[*]}" >&2
    exit 1
fi
as_root=()
[ "$(id -u)" -ne 0 ] && as_root=(sudo)
echo "install-deps: installing ${missing[*]}"
log=$(mktemp)
trap 'rm -f "$log"' EXIT
export DEBIAN_FRONTEND=noninteractive
# wine32, the 32-bit Windows programs' runtime, comes from the i386
# architecture.
if ! dpkg --print-foreign-architectures | grep -qx i386; then
    "${as_root[@]}" dpkg --add-architecture i386
fi
if ! { "${as_root[@]}" apt-get update -q &&
       "${as_root[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"; } \
       >"$log" 2>&1; then
    cat "$log" >&2
    echo "install-deps: could not install: ${missing[*]}" >&2
    exit 1
fi
