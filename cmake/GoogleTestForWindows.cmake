# GoogleTest for a cross build: built here with the cross compiler from
# Debian's sources (the googletest package), since the build machine's
# libraries cannot link into a Windows program. The targets are the ones
# find_package(GTest) gives on Linux (GTest::gtest, GTest::gmock,
# GTest::gtest_main).
set(KOVRIN_GOOGLETEST_SOURCE /usr/src/googletest)
if(NOT EXISTS ${KOVRIN_GOOGLETEST_SOURCE}/CMakeLists.txt)
    message(FATAL_ERROR "GoogleTest sources not found: install the Debian package googletest "
                        "(tools/install-deps.sh installs all the project needs)")
endif()
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
add_subdirectory(${KOVRIN_GOOGLETEST_SOURCE} ${PROJECT_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
# Its code is GoogleTest's, so its warnings are not ours.
foreach(target gtest gtest_main gmock gmock_main)
    target_compile_options(${target} PRIVATE -w)
endforeach()
