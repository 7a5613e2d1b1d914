# Run at install time (cmake/Install.cmake): strips the installed library
# KOVRIN_INSTALLED_LIBRARY with KOVRIN_STRIP and, when the build kept its
# debug information in KOVRIN_DEBUG_FILE, links the library to that file's
# name with KOVRIN_OBJCOPY.
set(library "$ENV{DESTDIR}${KOVRIN_INSTALLED_LIBRARY}")

function(kovrin_run)
    execute_process(COMMAND ${ARGN} RESULT_VARIABLE failed)
    if(failed)
        message(FATAL_ERROR "installing ${library}: ${ARGN} failed")
    endif()
endfunction()

kovrin_run("${KOVRIN_STRIP}" --strip-unneeded "${library}")
if(KOVRIN_DEBUG_FILE)
    kovrin_run("${KOVRIN_OBJCOPY}" "--add-gnu-debuglink=${KOVRIN_DEBUG_FILE}" "${library}")
endif()
