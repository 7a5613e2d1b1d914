#!/usr/bin/env bash
# header_languages.sh CC CXX INCLUDE_DIR: the host header stops a C
# compiler and a C++98 one with one error line that names C++11, and
# compiles as C++11.
set -uo pipefail
cc=$1 cxx=$2 include=$3
status=0

# refused WHAT COMPILER...: the header alone must fail with one error line
# naming C++11.
refused() {
    local what=$1 output errors
    shift
    if output=$("$@" -fsyntax-only -I"$include" - <<<'#include <kovrin/kovrin.h>' 2>&1); then
        echo "$what: the header compiled"
        status=1
        return
    fi
    errors=$(grep -c 'error:' <<<"$output")
    if [ "$errors" -ne 1 ] || ! grep 'error:' <<<"$output" | grep -q 'C++11'; then
        echo "$what: $errors error lines, not one naming C++11:"
        echo "$output"
        status=1
    fi
}

refused C "$cc" -x c
refused C++98 "$cxx" -x c++ -std=c++98
if ! "$cxx" -x c++ -std=c++11 -fsyntax-only -I"$include" - <<<'#include <kovrin/kovrin.h>'; then
    echo "C++11: the header did not compile"
    status=1
fi
exit $status
