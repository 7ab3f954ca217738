# The BMP reader over arbitrary input. The reader's sources are compiled into
# the fuzzer itself so that they carry its coverage and sanitizer flags.
picsort_add_fuzzer(bmp_fuzzer bmp_fuzzer.cpp
  ${CMAKE_SOURCE_DIR}/graphics/dib.cpp
  ${CMAKE_SOURCE_DIR}/graphics/bmp_bitfields.cpp
  ${CMAKE_SOURCE_DIR}/graphics/bmp_file_io.cpp
  ${CMAKE_SOURCE_DIR}/graphics/bmp_header.cpp
  ${CMAKE_SOURCE_DIR}/graphics/bmp_reader.cpp
  ${CMAKE_SOURCE_DIR}/graphics/bmp_rle.cpp
  ${CMAKE_SOURCE_DIR}/graphics/bmp_writer.cpp)
