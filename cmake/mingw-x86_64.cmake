set(ZELT_MINGW_TRIPLET x86_64-w64-mingw32)
set(ZELT_WINE_ARCH win64)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-common.cmake)
