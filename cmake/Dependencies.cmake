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

# Picture codecs: Debian's libjpeg-turbo, libpng and giflib natively, static MinGW builds of
# scripts/setup for Windows.
find_path(JPEG_INCLUDE_DIR jpeglib.h REQUIRED)
find_library(JPEG_LIBRARY NAMES libjpeg.a jpeg REQUIRED)
find_path(PNG_INCLUDE_DIR png.h PATH_SUFFIXES libpng16 REQUIRED)
find_library(PNG_LIBRARY NAMES libpng.a png16 png REQUIRED)
find_path(GIF_INCLUDE_DIR gif_lib.h REQUIRED)
find_library(GIF_LIBRARY NAMES libgif.a gif REQUIRED)
add_library(zelt::pictures INTERFACE IMPORTED)
set_target_properties(zelt::pictures PROPERTIES
  INTERFACE_INCLUDE_DIRECTORIES "${JPEG_INCLUDE_DIR};${PNG_INCLUDE_DIR};${GIF_INCLUDE_DIR}"
  INTERFACE_LINK_LIBRARIES "${JPEG_LIBRARY};${PNG_LIBRARY};${GIF_LIBRARY};ZLIB::ZLIB")
