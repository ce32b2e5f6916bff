# Third-party libraries. Native builds use Debian's packages; the Windows build uses
# the MinGW builds that scripts/setup makes under ZELT_DEPS_PREFIX.
find_package(Threads REQUIRED)

if(WIN32)
  list(PREPEND CMAKE_PREFIX_PATH ${ZELT_DEPS_PREFIX})
endif()

if(WIN32)
  set(ZLIB_USE_STATIC_LIBS ON)
endif()
find_package(ZLIB REQUIRED)
find_package(GTest REQUIRED)

find_path(DEFLATE_INCLUDE_DIR libdeflate.h REQUIRED)
find_library(DEFLATE_LIBRARY NAMES libdeflate.a deflatestatic libdeflatestatic.lib deflate REQUIRED)
add_library(zelt::deflate INTERFACE IMPORTED)
set_target_properties(zelt::deflate PROPERTIES
  INTERFACE_INCLUDE_DIRECTORIES ${DEFLATE_INCLUDE_DIR}
  INTERFACE_LINK_LIBRARIES ${DEFLATE_LIBRARY})

if(NOT WIN32)
  find_package(benchmark QUIET)
endif()

# libzip (zlib only): Debian's libzip-dev natively, the static MinGW build of scripts/setup.
find_path(LIBZIP_INCLUDE_DIR zip.h REQUIRED)
find_library(LIBZIP_LIBRARY NAMES libzip.a zip REQUIRED)
add_library(zelt::zip INTERFACE IMPORTED)
set_target_properties(zelt::zip PROPERTIES
  INTERFACE_INCLUDE_DIRECTORIES ${LIBZIP_INCLUDE_DIR}
  INTERFACE_LINK_LIBRARIES "${LIBZIP_LIBRARY};ZLIB::ZLIB")
if(WIN32)
  set_property(TARGET zelt::zip APPEND PROPERTY INTERFACE_LINK_LIBRARIES advapi32)
endif()
