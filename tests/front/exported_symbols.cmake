# Reads the dynamic symbol table of LIBRARY and fails unless the only
# defined symbol is Kovrin.
execute_process(COMMAND ${NM} -D --defined-only --format=posix ${LIBRARY}
                OUTPUT_VARIABLE table RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "nm failed on ${LIBRARY}")
endif()
string(REGEX MATCHALL "[^\n]+" lines "${table}")
set(names)
foreach(line IN LISTS lines)
    string(REGEX MATCH "^[^ ]+" name "${line}")
    list(APPEND names ${name})
endforeach()
if(NOT names STREQUAL "Kovrin")
    message(FATAL_ERROR "exported symbols: ${names}")
endif()
message(STATUS "exported symbols: ${names}")
