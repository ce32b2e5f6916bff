# MinGW-w64 cross toolchain with the POSIX thread model (std::thread, std::mutex).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_C_COMPILER ${ZELT_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${ZELT_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${ZELT_MINGW_TRIPLET}-windres)
set(ZELT_DEPS_PREFIX "/opt/zelt-deps/${ZELT_MINGW_TRIPLET}" CACHE PATH "MinGW dependency prefix")
set(CMAKE_FIND_ROOT_PATH ${ZELT_DEPS_PREFIX} /usr/${ZELT_MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
# Tests and tools of this build run under Wine.
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/../scripts/wine-run ${ZELT_WINE_ARCH})
