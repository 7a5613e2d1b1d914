# Cross build for Windows with Debian's mingw-w64 (the posix threads
# variant, whose libstdc++ has std::thread and std::mutex), for the
# processor the including file sets.
set(CMAKE_SYSTEM_NAME Windows)
set(KOVRIN_MINGW_TRIPLE ${CMAKE_SYSTEM_PROCESSOR}-w64-mingw32)

set(CMAKE_C_COMPILER ${KOVRIN_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${KOVRIN_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${KOVRIN_MINGW_TRIPLE}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${KOVRIN_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Programs built here run under wine.
set(CMAKE_CROSSCOMPILING_EMULATOR wine)
