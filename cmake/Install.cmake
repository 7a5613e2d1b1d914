# Installs the shared library and the host header, with a CMake package
# (find_package(Kovrin) -> Kovrin::kovrin) and a pkg-config file. The
# component Runtime holds what a host needs to run (the versioned library),
# Development the link name, the header and the package files, Debug the
# library's debug information.
include(CMakePackageConfigHelpers)

install(TARGETS kovrin EXPORT KovrinTargets
    LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT Runtime
            NAMELINK_COMPONENT Development
    ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT Development
    RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT Runtime)

# The installed library is stripped. The build types with debug information
# keep it apart: each link writes it beside the library, and the component
# Debug installs it in .debug/ beside the installed library, where gdb looks
# for the file the library's debug link names.
set(KOVRIN_HAS_DEBUG $<CONFIG:Debug,RelWithDebInfo>)
add_custom_command(TARGET kovrin POST_BUILD
    COMMAND "$<${KOVRIN_HAS_DEBUG}:${CMAKE_OBJCOPY};--only-keep-debug;$<TARGET_FILE:kovrin>;$<TARGET_FILE:kovrin>.debug>"
    COMMAND_EXPAND_LISTS VERBATIM)
install(CODE "
    set(KOVRIN_INSTALLED_LIBRARY
        \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_LIBDIR}/$<TARGET_FILE_NAME:kovrin>\")
    set(KOVRIN_DEBUG_FILE \"$<${KOVRIN_HAS_DEBUG}:$<TARGET_FILE:kovrin>.debug>\")
    set(KOVRIN_STRIP \"${CMAKE_STRIP}\")
    set(KOVRIN_OBJCOPY \"${CMAKE_OBJCOPY}\")
    include(\"${PROJECT_SOURCE_DIR}/cmake/StripInstalled.cmake\")"
    COMPONENT Runtime)
install(FILES $<TARGET_FILE:kovrin>.debug DESTINATION ${CMAKE_INSTALL_LIBDIR}/.debug
        CONFIGURATIONS Debug RelWithDebInfo COMPONENT Debug)

install(DIRECTORY include/kovrin DESTINATION ${CMAKE_INSTALL_INCLUDEDIR} COMPONENT Development)

set(KOVRIN_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/Kovrin)
install(EXPORT KovrinTargets NAMESPACE Kovrin:: DESTINATION ${KOVRIN_CMAKE_DIR}
        COMPONENT Development)
configure_package_config_file(cmake/KovrinConfig.cmake.in
    ${PROJECT_BINARY_DIR}/KovrinConfig.cmake
    INSTALL_DESTINATION ${KOVRIN_CMAKE_DIR})
write_basic_package_version_file(${PROJECT_BINARY_DIR}/KovrinConfigVersion.cmake
    COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/KovrinConfig.cmake
              ${PROJECT_BINARY_DIR}/KovrinConfigVersion.cmake
        DESTINATION ${KOVRIN_CMAKE_DIR} COMPONENT Development)

# Written at install time, with the prefix the installation goes to, so
# that pkg-config answers plain paths (no lib/pkgconfig/../..).
set(KOVRIN_PC_PREFIX @KOVRIN_PC_PREFIX@)
configure_file(cmake/kovrin.pc.in ${PROJECT_BINARY_DIR}/kovrin.pc.in @ONLY)
install(CODE "
    cmake_path(SET KOVRIN_PC_PREFIX NORMALIZE \"\${CMAKE_INSTALL_PREFIX}\")
    string(REGEX REPLACE \"(.)/+$\" \"\\\\1\" KOVRIN_PC_PREFIX \"\${KOVRIN_PC_PREFIX}\")
    configure_file(\"${PROJECT_BINARY_DIR}/kovrin.pc.in\" \"${PROJECT_BINARY_DIR}/kovrin.pc\" @ONLY)"
    COMPONENT Development)
install(FILES ${PROJECT_BINARY_DIR}/kovrin.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig
        COMPONENT Development)
