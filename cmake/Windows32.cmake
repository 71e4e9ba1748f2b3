# Cross-compiles for 32-bit Windows with MinGW-w64, and runs the results under Wine.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86)
set(CMAKE_CXX_COMPILER i686-w64-mingw32-g++-posix)
set(CMAKE_C_COMPILER i686-w64-mingw32-gcc-posix)
set(CMAKE_RC_COMPILER i686-w64-mingw32-windres)
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/../scripts/wine)

# scripts/setup builds the libraries that Debian has no MinGW package of into this folder.
if(DEFINED ENV{XDG_CACHE_HOME})
    set(ZARN_WINDOWS_PREFIX $ENV{XDG_CACHE_HOME}/zarn/windows)
else()
    set(ZARN_WINDOWS_PREFIX $ENV{HOME}/.cache/zarn/windows)
endif()

list(APPEND CMAKE_FIND_ROOT_PATH ${ZARN_WINDOWS_PREFIX} /usr/i686-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(OPENSSL_USE_STATIC_LIBS ON)
