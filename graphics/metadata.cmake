# Picture metadata: EXIF orientation and blocks (libexif), embedded colour
# profiles (Little CMS 2, PNG profiles inflated with zlib), PNG gamma and chromaticities.
find_package(PkgConfig REQUIRED)
find_package(ZLIB REQUIRED)
pkg_check_modules(LIBEXIF REQUIRED IMPORTED_TARGET libexif)
pkg_check_modules(LCMS2 REQUIRED IMPORTED_TARGET lcms2)
target_link_libraries(picsort_engine PUBLIC PkgConfig::LIBEXIF PkgConfig::LCMS2 ZLIB::ZLIB)
target_sources(picsort_engine PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/colour_profile.cpp
  ${CMAKE_CURRENT_LIST_DIR}/exif_block.cpp
  ${CMAKE_CURRENT_LIST_DIR}/file_head.cpp
  ${CMAKE_CURRENT_LIST_DIR}/jpeg_metadata.cpp
  ${CMAKE_CURRENT_LIST_DIR}/orient_dib.cpp
  ${CMAKE_CURRENT_LIST_DIR}/png_colour.cpp
  ${CMAKE_CURRENT_LIST_DIR}/png_metadata.cpp
  ${CMAKE_CURRENT_LIST_DIR}/raw_signature.cpp
  ${CMAKE_CURRENT_LIST_DIR}/shown_picture.cpp)
