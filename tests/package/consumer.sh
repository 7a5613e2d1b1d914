#!/usr/bin/env bash
# consumer.sh BUILD_DIR CONFIG CONSUMER_SOURCE README WORK_DIR [CXXFLAGS]
# Installs the build as a host engineer would and builds hosts against it:
# through find_package(Kovrin), pkg-config and a plain -lkovrin; then the
# README's dlopen example against the run-time files alone.
set -euo pipefail
build=$1 config=$2 source=$3 readme=$4 work=$5 flags=${6:-}
rm -rf "$work"
prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" >/dev/null
library=$(find "$prefix" -name 'libkovrin.so.*.*.*' -not -path '*/.debug/*')
libdir=$(dirname "$library")

fail() {
    echo "consumer: $*" >&2
    exit 1
}

# Stripped, the debug information apart where the build type has it.
sections=$(readelf -SW "$library")
! grep -qE ' \.(symtab|debug_info) ' <<<"$sections" || fail "$library is not stripped"
debug=$libdir/.debug/$(basename "$library").debug
case $config in
Debug | RelWithDebInfo)
    readelf -SW "$debug" | grep -q ' \.debug_info ' || fail "no debug information in $debug"
    grep -q ' \.gnu_debuglink ' <<<"$sections" || fail "$library has no debug link"
    ;;
*) [ ! -e "$debug" ] || fail "$debug installed for a $config build" ;;
esac

cmake -S "$source" -B "$work/cmake" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_CXX_FLAGS="$flags" >/dev/null
cmake --build "$work/cmake" >/dev/null
LD_LIBRARY_PATH=$libdir "$work/cmake/kovrin-consumer"

pcdir=$(dirname "$(find "$prefix" -name kovrin.pc | head -n 1)")
pc=$(PKG_CONFIG_PATH=$pcdir pkg-config --cflags --libs kovrin)
case " $pc" in
*/../* | */./* | *//*) fail "pkg-config answers paths that are not plain: $pc" ;;
esac
# shellcheck disable=SC2086
c++ -std=c++17 $flags "$source/main.cpp" $pc -o "$work/pkg-consumer"
LD_LIBRARY_PATH=$libdir "$work/pkg-consumer"

# shellcheck disable=SC2086
c++ -std=c++17 $flags "$source/main.cpp" -I"$prefix/include" -L"$libdir" -lkovrin \
    -o "$work/plain-consumer"
LD_LIBRARY_PATH=$libdir "$work/plain-consumer"

# The README's host example, as a host ships it: the run-time files alone
# (no link name libkovrin.so), the header from the development files. Its
# includes go first, its statements into main, with an address where
# nothing answers.
runtime=$work/runtime
cmake --install "$build" --prefix "$runtime" --component Runtime >/dev/null
[ ! -e "$runtime/$(basename "$libdir")/libkovrin.so" ] || fail "the run-time files hold the link name"
example=$(awk '/^## Using the library from a host/ { found = 1 }
               found && /^```cpp/ { inside = 1; next }
               inside && /^```/ { exit }
               inside { print }' "$readme")
[ -n "$example" ] || fail "no host example in $readme"
{
    grep '^#include' <<<"$example"
    echo '#include <arpa/inet.h>'
    echo 'int main() {'
    echo '    const uint32_t address = inet_addr("127.0.99.1");'
    grep -v '^#include' <<<"$example"
    echo '    return 0;'
    echo '}'
} >"$work/readme-example.cpp"
# shellcheck disable=SC2086
c++ -std=c++17 $flags "$work/readme-example.cpp" -I"$prefix/include" -ldl -o "$work/readme-example"
LD_LIBRARY_PATH=$runtime/$(basename "$libdir") "$work/readme-example" ||
    fail "the README's example did not run against the run-time files"
echo "consumer: the README's example ran"
