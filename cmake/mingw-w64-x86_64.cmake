# Cross-builds for 64-bit Windows with Debian's MinGW-w64 (posix threads, so
# std::thread and std::mutex work) and runs what it builds under Wine.
#
#   cmake --preset windows     (see CMakePresets.json)
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(NETLARK_MINGW_TRIPLET x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${NETLARK_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${NETLARK_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${NETLARK_MINGW_TRIPLET}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${NETLARK_MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Every program carries its C and C++ runtimes and the threads library, so
# it runs on a Windows machine with nothing installed.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

# ctest runs the test programs under Wine, in a prefix of the build's own
# (tests/CMakeLists.txt makes it before the first test). Quiet, since Wine's
# own notes would mix with the tests' output, and without the browser and
# .NET runtime a prefix otherwise offers to install.
find_program(NETLARK_WINE wine REQUIRED)
find_program(NETLARK_WINESERVER wineserver REQUIRED)
set(NETLARK_WINE_ENVIRONMENT ${CMAKE_COMMAND} -E env WINEDEBUG=-all
    WINEPREFIX=${CMAKE_BINARY_DIR}/wine-prefix WINEDLLOVERRIDES=mscoree,mshtml=)
set(CMAKE_CROSSCOMPILING_EMULATOR ${NETLARK_WINE_ENVIRONMENT} ${NETLARK_WINE})
