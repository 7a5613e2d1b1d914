#!/usr/bin/env bash
# consumer.sh BUILD_DIR CONSUMER_SOURCE WORK_DIR [CXXFLAGS]
set -euo pipefail
build=$1 source=$2 work=$3 flags=${4:-}
rm -rf "$work"
prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" >/dev/null

cmake -S "$source" -B "$work/cmake" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_CXX_FLAGS="$flags" >/dev/null
cmake --build "$work/cmake" >/dev/null
libdir=$(dirname "$(find "$prefix" -name 'libkovrin.so' | head -n 1)")
LD_LIBRARY_PATH=$libdir "$work/cmake/kovrin-consumer"

pcdir=$(dirname "$(find "$prefix" -name kovrin.pc | head -n 1)")
pc=$(PKG_CONFIG_PATH=$pcdir pkg-config --cflags --libs kovrin)
# shellcheck disable=SC2086
c++ -std=c++17 $flags "$source/main.cpp" $pc -o "$work/pkg-consumer"
LD_LIBRARY_PATH=$libdir "$work/pkg-consumer"
