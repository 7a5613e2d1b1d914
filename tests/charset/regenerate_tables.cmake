# Regenerates the mapping tables into OUTPUT and fails on any difference
# from the checked-in files in CHECKED_IN.
file(REMOVE_RECURSE "${OUTPUT}")
execute_process(COMMAND "${PYTHON}" "${GENERATOR}" "${OUTPUT}" RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "the table generator failed: ${status}")
endif()
execute_process(COMMAND diff -r "${CHECKED_IN}" "${OUTPUT}" RESULT_VARIABLE status
                OUTPUT_VARIABLE differences)
if(NOT status EQUAL 0)
    string(SUBSTRING "${differences}" 0 4000 differences)
    message(FATAL_ERROR "checked-in tables differ from the generator's output:\n${differences}")
endif()
