#!/usr/bin/env bash
# Installs the Debian packages the project builds and tests with. Quick when
# they are all there; says what is missing when it cannot install them.
set -euo pipefail

packages=(
    build-essential cmake ninja-build pkg-config python3
    libboost-dev
    libcurl4-openssl-dev
    libgtest-dev libgmock-dev
    libbenchmark-dev
    libxml2-dev
    clang libclang-rt-14-dev
    openssl libssl-dev
    tinyproxy
    gsoap libgsoap-dev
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
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update -qq
if ! "${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"; then
    echo "install-deps: could not install: ${missing[*]}" >&2
    exit 1
fi
