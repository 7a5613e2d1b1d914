# The Linux side: the C++ host built for Linux over libkovrin.so answers
# what the Windows hosts must answer, and the driver runs both against the
# same replies, once for each Windows build tree, each on a /24 of its own
# and with a wine prefix of its own in this tree.
add_executable(kovrin-linux-host CppHost.cpp HostSteps.c HostSystem.c)
target_include_directories(kovrin-linux-host PRIVATE ${PROJECT_SOURCE_DIR}/include)
target_link_libraries(kovrin-linux-host PRIVATE ${CMAKE_DL_LIBS})

add_executable(windows_hosts_test hosts_driver_test.cpp)
target_link_libraries(windows_hosts_test PRIVATE kovrin_test_server kovrin_wine_run GTest::gtest
                      GTest::gtest_main)
target_include_directories(windows_hosts_test PRIVATE ${PROJECT_SOURCE_DIR})
target_compile_definitions(windows_hosts_test PRIVATE
    KOVRIN_LINUX_HOST="$<TARGET_FILE:kovrin-linux-host>" KOVRIN_LIBRARY="$<TARGET_FILE:kovrin>")
add_dependencies(windows_hosts_test kovrin kovrin-linux-host)

kovrin_windows_driver_tests(windows_hosts_test hosts 40 900)
