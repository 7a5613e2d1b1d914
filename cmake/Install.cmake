# Installs the shared library and the host header, with a CMake package
# (find_package(Kovrin) -> Kovrin::kovrin) and a pkg-config file.
include(CMakePackageConfigHelpers)

install(TARGETS kovrin EXPORT KovrinTargets
    LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
    ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
    RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY include/kovrin DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})

set(KOVRIN_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/Kovrin)
install(EXPORT KovrinTargets NAMESPACE Kovrin:: DESTINATION ${KOVRIN_CMAKE_DIR})
configure_package_config_file(cmake/KovrinConfig.cmake.in
    ${PROJECT_BINARY_DIR}/KovrinConfig.cmake
    INSTALL_DESTINATION ${KOVRIN_CMAKE_DIR})
write_basic_package_version_file(${PROJECT_BINARY_DIR}/KovrinConfigVersion.cmake
    COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/KovrinConfig.cmake
              ${PROJECT_BINARY_DIR}/KovrinConfigVersion.cmake
        DESTINATION ${KOVRIN_CMAKE_DIR})

# Relative to the .pc file, so the package works wherever it is installed.
file(RELATIVE_PATH KOVRIN_PC_TO_PREFIX "/prefix/${CMAKE_INSTALL_LIBDIR}/pkgconfig" "/prefix")
configure_file(cmake/kovrin.pc.in ${PROJECT_BINARY_DIR}/kovrin.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/kovrin.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
