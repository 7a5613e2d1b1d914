# kovrin_require(PACKAGE DEBIAN_PACKAGE [find_package arguments...]) finds a
# package, or stops the configuration with one line that names the Debian
# package to install, rather than letting a compile fail deep in a header.
# A macro, so the package's targets and variables land in the caller's scope.
macro(kovrin_require package debian)
    find_package(${package} ${ARGN} QUIET)
    if(NOT ${package}_FOUND)
        message(FATAL_ERROR "${package} not found: install the Debian package ${debian} "
                            "(tools/install-deps.sh installs all the project needs)")
    endif()
endmacro()
