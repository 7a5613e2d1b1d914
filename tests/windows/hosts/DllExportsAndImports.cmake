# Fails, with a line for each fault, unless the DLL exports exactly Kovrin,
# undecorated, and imports only DLLs that every Windows machine has.
#
#   cmake -DOBJDUMP=objdump -DDLL=Kovrin.dll -P DllExportsAndImports.cmake
set(system_dlls kernel32 advapi32 user32 ws2_32 wininet crypt32 secur32 msvcrt ucrtbase
                "api-ms-win-[a-z0-9-]+")
list(JOIN system_dlls "|" system_pattern)

execute_process(COMMAND ${OBJDUMP} -p ${DLL} OUTPUT_VARIABLE dump RESULT_VARIABLE failed)
if(failed)
    message(FATAL_ERROR "${OBJDUMP} -p ${DLL} failed")
endif()

set(faults)
string(REGEX MATCHALL "DLL Name: [^\n]+" imports "${dump}")
foreach(import IN LISTS imports)
    string(REPLACE "DLL Name: " "" name "${import}")
    string(TOLOWER "${name}" lower)
    if(NOT lower MATCHES "^(${system_pattern})\\.dll$")
        list(APPEND faults "imports ${name}")
    endif()
endforeach()

string(REGEX MATCH "\\[Ordinal/Name Pointer\\] Table\n(\t[^\n]+\n)*" table "${dump}")
string(REGEX MATCHALL "\t\\[ *[0-9]+\\] [^\n]+" exports "${table}")
list(TRANSFORM exports REPLACE "\t\\[ *[0-9]+\\] " "")
if(NOT exports STREQUAL "Kovrin")
    list(APPEND faults "exports [${exports}], not Kovrin alone")
endif()

if(faults)
    list(JOIN faults "\n" text)
    message(FATAL_ERROR "${DLL}:\n${text}")
endif()
