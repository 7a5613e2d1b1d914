# Kovrin.dll: the one export by name (Kovrin.def), and the compiler's own
# runtime (libstdc++, libgcc, winpthread) linked in, so that the DLL
# imports only what every Windows machine has.
set_target_properties(kovrin PROPERTIES
    OUTPUT_NAME Kovrin
    PREFIX ""
    IMPORT_PREFIX ""
    LINK_DEPENDS ${PROJECT_SOURCE_DIR}/front/Kovrin.def)
# RuntimeMemoryWindows.cpp gives back what that runtime keeps once the
# library is unloaded.
target_sources(kovrin PRIVATE ${PROJECT_SOURCE_DIR}/front/Kovrin.def
                              ${PROJECT_SOURCE_DIR}/front/RuntimeMemoryWindows.cpp)
target_link_options(kovrin PRIVATE -static -static-libgcc -static-libstdc++ -Wl,--exclude-all-symbols)
# The export's declaration in the host header is dllimport elsewhere.
target_compile_definitions(kovrin PRIVATE KOVRIN_BUILDING)
include(cmake/WindowsPackage.cmake)
