# The hosts, each from the same steps (HostSteps.c): CppHost.cpp as Visual
# C++ compiles it (clang in the MSVC ABI, linked by lld-link against
# mingw-w64's import libraries, with no MSVC runtime here), as mingw-w64 g++
# and as clang for mingw compile it, and CHost.c, the table as C function
# pointers. The host header is compiled in each C++ standard by each
# compiler, with warnings as errors.
find_program(KOVRIN_CLANG clang)
find_program(KOVRIN_LLD_LINK lld-link)
if(NOT KOVRIN_CLANG OR NOT KOVRIN_LLD_LINK)
    message(FATAL_ERROR "The Windows hosts need clang and lld-link: install the Debian packages "
                        "clang and lld (tools/install-deps.sh installs all the project needs)")
endif()
find_library(KOVRIN_KERNEL32 libkernel32.a REQUIRED)
find_library(KOVRIN_MSVCRT libmsvcrt.a REQUIRED)

set(host_dir ${CMAKE_CURRENT_SOURCE_DIR})
set(host_headers ${host_dir}/HostSteps.h ${host_dir}/HostSystem.h
                 ${PROJECT_SOURCE_DIR}/include/kovrin/kovrin.h)
set(host_standards 11 14 17 20)
set(host_warnings -Wall -Wextra -Wpedantic -Werror)

# kovrin_clang_object(OUT kind source [flag...]): source compiled by clang
# into kind/, its path in OUT.
function(kovrin_clang_object out kind source)
    string(MAKE_C_IDENTIFIER "${source}${ARGN}" name)
    set(object ${CMAKE_CURRENT_BINARY_DIR}/${kind}/${name}.obj)
    add_custom_command(OUTPUT ${object}
        COMMAND ${KOVRIN_CLANG} ${ARGN} -O2 ${host_warnings} -I${PROJECT_SOURCE_DIR}/include
                -I${host_dir} -c ${host_dir}/${source} -o ${object}
        DEPENDS ${host_dir}/${source} ${host_headers}
        COMMENT "clang (${kind}): ${source}"
        VERBATIM)
    set(${out} ${object} PARENT_SCOPE)
endfunction()

# kovrin_clang_host(kind [flag...]): the C++ host compiled in every
# standard (CHECKS); OBJECTS, the host's: its C++11 object, the oldest
# standard the header serves, and the steps' and system's objects.
function(kovrin_clang_host kind)
    set(checks)
    foreach(standard IN LISTS host_standards)
        kovrin_clang_object(object ${kind} CppHost.cpp ${ARGN} -std=c++${standard})
        list(APPEND checks ${object})
    endforeach()
    list(GET checks 0 objects)
    foreach(source HostSteps.c HostSystem.c)
        kovrin_clang_object(object ${kind} ${source} ${ARGN} -std=c11)
        list(APPEND objects ${object})
    endforeach()
    set(CHECKS ${checks} PARENT_SCOPE)
    set(OBJECTS ${objects} PARENT_SCOPE)
endfunction()

# The Visual C++ ABI: its own entry point (MsvcEntry.c) over msvcrt.dll.
set(msvc --target=${CMAKE_SYSTEM_PROCESSOR}-pc-windows-msvc)
set(msvc_link ${KOVRIN_LLD_LINK} /nologo /subsystem:console /entry:kovrinHostStart)
if(CMAKE_SYSTEM_PROCESSOR STREQUAL "i686")
    list(APPEND msvc_link /safeseh:no)
endif()
kovrin_clang_host(msvc ${msvc})
set(msvc_checks ${CHECKS})
kovrin_clang_object(msvc_entry msvc MsvcEntry.c ${msvc} -std=c11)
set(msvc_host ${CMAKE_CURRENT_BINARY_DIR}/kovrin-msvc-host.exe)
add_custom_command(OUTPUT ${msvc_host}
    COMMAND ${msvc_link} /out:${msvc_host} ${OBJECTS} ${msvc_entry} ${KOVRIN_KERNEL32}
            ${KOVRIN_MSVCRT}
    DEPENDS ${OBJECTS} ${msvc_entry}
    COMMENT "lld-link: kovrin-msvc-host.exe"
    VERBATIM)

# The same host linked with the package's import library instead of
# loading the DLL, beside the package's DLL; the steps' and system's
# objects as they are.
list(SUBLIST OBJECTS 1 -1 msvc_steps)
kovrin_clang_object(msvc_linked msvc CppHost.cpp ${msvc} -std=c++11 -DKOVRIN_HOST_LINKED)
set(linked_dir ${CMAKE_CURRENT_BINARY_DIR}/linked)
set(linked_host ${linked_dir}/kovrin-msvc-linked-host.exe)
add_custom_command(OUTPUT ${linked_host}
    COMMAND ${CMAKE_COMMAND} -E copy ${KOVRIN_PACKAGE_DIR}/Kovrin.dll ${linked_dir}/Kovrin.dll
    COMMAND ${msvc_link} /out:${linked_host} ${msvc_linked} ${msvc_steps} ${msvc_entry}
            ${KOVRIN_PACKAGE_DIR}/Kovrin.lib ${KOVRIN_KERNEL32} ${KOVRIN_MSVCRT}
    DEPENDS ${msvc_linked} ${msvc_steps} ${msvc_entry} kovrin_package
            ${KOVRIN_PACKAGE_DIR}/Kovrin.dll ${KOVRIN_PACKAGE_DIR}/Kovrin.lib
    COMMENT "lld-link: kovrin-msvc-linked-host.exe with Kovrin.lib"
    VERBATIM)

# Clang for mingw, with mingw-w64's headers and libstdc++'s, linked by
# mingw-w64 g++.
execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=include/c++
                OUTPUT_VARIABLE libstdcxx OUTPUT_STRIP_TRAILING_WHITESPACE)
execute_process(COMMAND ${CMAKE_CXX_COMPILER} -dumpmachine
                OUTPUT_VARIABLE mingw_triple OUTPUT_STRIP_TRAILING_WHITESPACE)
kovrin_clang_host(clang-mingw --target=${CMAKE_SYSTEM_PROCESSOR}-w64-windows-gnu
                  --sysroot=${CMAKE_FIND_ROOT_PATH} -nostdinc++ -isystem ${libstdcxx}
                  -isystem ${libstdcxx}/${mingw_triple})
set(clang_mingw_checks ${CHECKS})
set(clang_mingw_host ${CMAKE_CURRENT_BINARY_DIR}/kovrin-clang-mingw-host.exe)
add_custom_command(OUTPUT ${clang_mingw_host}
    COMMAND ${CMAKE_CXX_COMPILER} -static -o ${clang_mingw_host} ${OBJECTS}
    DEPENDS ${OBJECTS}
    COMMENT "mingw-w64 g++: kovrin-clang-mingw-host.exe"
    VERBATIM)

add_custom_target(kovrin_clang_hosts ALL
    DEPENDS ${msvc_host} ${linked_host} ${clang_mingw_host} ${msvc_checks} ${clang_mingw_checks})

# mingw-w64 g++ and gcc, through CMake's own rules.
add_library(kovrin_host_steps STATIC HostSteps.c HostSystem.c)
target_compile_options(kovrin_host_steps PRIVATE ${host_warnings})
set_target_properties(kovrin_host_steps PROPERTIES C_STANDARD 11)
foreach(standard IN LISTS host_standards)
    add_library(kovrin_host_header_cxx${standard} OBJECT CppHost.cpp)
    target_include_directories(kovrin_host_header_cxx${standard} PRIVATE
                               ${PROJECT_SOURCE_DIR}/include)
    target_compile_options(kovrin_host_header_cxx${standard} PRIVATE ${host_warnings})
    set_target_properties(kovrin_host_header_cxx${standard} PROPERTIES
                          CXX_STANDARD ${standard} CXX_EXTENSIONS OFF)
endforeach()
add_executable(kovrin-gnu-host $<TARGET_OBJECTS:kovrin_host_header_cxx11>)
add_executable(kovrin-c-host CHost.c)
foreach(host kovrin-gnu-host kovrin-c-host)
    target_compile_options(${host} PRIVATE ${host_warnings})
    target_link_libraries(${host} PRIVATE kovrin_host_steps)
    target_link_options(${host} PRIVATE -static)
endforeach()
set_target_properties(kovrin-c-host PROPERTIES C_STANDARD 11)
# gcc's -Wpedantic calls this-call on a C function pointer a misuse; here
# it is the point.
target_compile_options(kovrin-c-host PRIVATE -Wno-pedantic)

# Each host once without a device: every slot, the flag's round trip, an
# all-zero record and the queries' failure with no address.
set(offline_steps address:0.0.0.0 supported set-supported:0 supported get:4134 attr:4134,41
                  info:)
# msvcrt.dll ends the lines in CR LF.
set(offline_output
    "supported 1\r?\nsupported 0\r?\nget 4134 0+\r?\nattr 80004005\r?\ninfo 80004005\r?\n")
set(hosts msvc-host ${msvc_host} msvc-linked-host ${linked_host} clang-mingw-host
          ${clang_mingw_host} gnu-host $<TARGET_FILE:kovrin-gnu-host> c-host
          $<TARGET_FILE:kovrin-c-host>)
set(host_tests)
while(hosts)
    list(POP_FRONT hosts name program)
    add_test(NAME windows_${name}
             COMMAND ${CMAKE_CROSSCOMPILING_EMULATOR} ${program} $<TARGET_FILE:kovrin>
                     ${offline_steps})
    list(APPEND host_tests windows_${name})
endwhile()
# The C host against the table g++ would lay out: it names the first slot
# that breaks Visual C++'s convention.
add_library(kovrin_gnu_table SHARED GnuTableLibrary.cpp)
target_link_options(kovrin_gnu_table PRIVATE -static)
add_test(NAME windows_c-host_refuses_gnu_table
         COMMAND ${CMAKE_CROSSCOMPILING_EMULATOR} $<TARGET_FILE:kovrin-c-host>
                 $<TARGET_FILE:kovrin_gnu_table> address:0.0.0.0 supported get:4134)
set_tests_properties(windows_c-host_refuses_gnu_table PROPERTIES
    PASS_REGULAR_EXPRESSION "supported 1\r?\nslot 1: "
    TIMEOUT 300)

set_tests_properties(${host_tests} PROPERTIES
    PASS_REGULAR_EXPRESSION "${offline_output}"
    FAIL_REGULAR_EXPRESSION "slot -?[0-9]:|malformed|error|answered no object"
    TIMEOUT 300)
kovrin_wine_tests(windows_c-host_refuses_gnu_table ${host_tests})

# The DLL, as built and as packaged, exports Kovrin alone and imports the
# system's DLLs only; the check refuses a DLL that does neither.
add_library(kovrin_bad_library SHARED BadLibrary.c)
target_link_libraries(kovrin_bad_library PRIVATE kovrin)
set(dll_check ${host_dir}/DllExportsAndImports.cmake)
foreach(dll IN ITEMS built:$<TARGET_FILE:kovrin> packaged:${KOVRIN_PACKAGE_DIR}/Kovrin.dll
                     refused:$<TARGET_FILE:kovrin_bad_library>)
    string(REGEX MATCH "^[a-z]+" name "${dll}")
    string(REGEX REPLACE "^[a-z]+:" "" path "${dll}")
    add_test(NAME windows_dll_${name}
             COMMAND ${CMAKE_COMMAND} -DOBJDUMP=${CMAKE_OBJDUMP} -DDLL=${path} -P ${dll_check})
endforeach()
set_tests_properties(windows_dll_refused PROPERTIES
    PASS_REGULAR_EXPRESSION "imports Kovrin\\.dll.*exports \\[extra\\], not Kovrin alone")
