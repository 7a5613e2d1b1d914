# The test programs of a Windows build run under wine, in a wine prefix of
# this build tree's own (never the user's ~/.wine), quiet, and without the
# offers to install wine's .NET and HTML engines. Included by
# tests/CMakeLists.txt on Windows, so that it covers every test program
# made below it.
set(KOVRIN_WINE_PREFIX ${CMAKE_BINARY_DIR}/wineprefix)
set(CMAKE_CROSSCOMPILING_EMULATOR
    env WINEPREFIX=${KOVRIN_WINE_PREFIX} WINEDEBUG=-all WINEDLLOVERRIDES=mscoree,mshtml= wine)

# Each program carries its runtime (libstdc++, libgcc, winpthread), so it
# runs with no DLL of the compiler's beside it.
add_link_options(-static)

# The prefix is made once before the programs run: programs that started
# together on a prefix that does not exist yet would each begin making it.
add_test(NAME wine_prefix COMMAND ${CMAKE_CROSSCOMPILING_EMULATOR} wineboot --init)
set_tests_properties(wine_prefix PROPERTIES FIXTURES_SETUP wine_prefix TIMEOUT 300)

# kovrin_wine_tests(name...): the tests run in the prefix once it is made.
function(kovrin_wine_tests)
    set_tests_properties(${ARGN} PROPERTIES FIXTURES_REQUIRED wine_prefix)
endfunction()
