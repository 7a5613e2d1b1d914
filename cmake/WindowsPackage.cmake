# kovrin-windows-x86.zip (x64): what a Windows host needs, in a folder of
# that name: Kovrin.dll stripped, the host header, Kovrin.def, Kovrin.lib
# (an import library Visual C++'s linker and lld-link accept) and
# LOADING.txt, and kovrin-query.exe stripped when the tools are built.
# KOVRIN_PACKAGE_DIR is that folder, for the hosts' tests.
find_program(KOVRIN_DLLTOOL llvm-dlltool)
if(NOT KOVRIN_DLLTOOL)
    message(FATAL_ERROR "The Windows package needs llvm-dlltool: install the Debian package llvm "
                        "(tools/install-deps.sh installs all the project needs)")
endif()
if(CMAKE_SYSTEM_PROCESSOR STREQUAL "i686")
    set(package_arch x86)
    set(dlltool_machine i386)
else()
    set(package_arch x64)
    set(dlltool_machine i386:x86-64)
endif()
set(package_name kovrin-windows-${package_arch})
set(KOVRIN_PACKAGE_DIR ${CMAKE_BINARY_DIR}/${package_name})
set(package_zip ${CMAKE_BINARY_DIR}/${package_name}.zip)
set(package_text ${PROJECT_SOURCE_DIR}/cmake/windows-package/LOADING.txt)
set(host_header ${PROJECT_SOURCE_DIR}/include/kovrin/kovrin.h)
set(definitions ${PROJECT_SOURCE_DIR}/front/Kovrin.def)

set(package_tools)
set(package_tool_targets)
if(KOVRIN_BUILD_TOOLS)
    set(package_tool_targets kovrin-query)
    set(package_tools COMMAND ${CMAKE_STRIP} --strip-all -o ${KOVRIN_PACKAGE_DIR}/kovrin-query.exe
                      $<TARGET_FILE:kovrin-query>)
endif()

add_custom_command(OUTPUT ${package_zip} ${KOVRIN_PACKAGE_DIR}/Kovrin.dll
                          ${KOVRIN_PACKAGE_DIR}/Kovrin.lib
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${KOVRIN_PACKAGE_DIR}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${KOVRIN_PACKAGE_DIR}/include/kovrin
    COMMAND ${CMAKE_STRIP} --strip-all -o ${KOVRIN_PACKAGE_DIR}/Kovrin.dll $<TARGET_FILE:kovrin>
    COMMAND ${CMAKE_COMMAND} -E copy ${host_header} ${KOVRIN_PACKAGE_DIR}/include/kovrin/
    COMMAND ${CMAKE_COMMAND} -E copy ${definitions} ${package_text} ${KOVRIN_PACKAGE_DIR}/
    COMMAND ${KOVRIN_DLLTOOL} -m ${dlltool_machine} -d ${definitions}
            -l ${KOVRIN_PACKAGE_DIR}/Kovrin.lib
    ${package_tools}
    COMMAND ${CMAKE_COMMAND} -E tar cf ${package_zip} --format=zip ${package_name}
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
    DEPENDS kovrin ${package_tool_targets} ${host_header} ${definitions} ${package_text}
    COMMENT "${package_name}.zip"
    VERBATIM)
add_custom_target(kovrin_package ALL DEPENDS ${package_zip})
