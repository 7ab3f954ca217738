# BMP reading and writing.
target_sources(picsort_engine PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/bmp_bitfields.cpp
  ${CMAKE_CURRENT_LIST_DIR}/bmp_file_io.cpp
  ${CMAKE_CURRENT_LIST_DIR}/bmp_header.cpp
  ${CMAKE_CURRENT_LIST_DIR}/bmp_reader.cpp
  ${CMAKE_CURRENT_LIST_DIR}/bmp_rle.cpp
  ${CMAKE_CURRENT_LIST_DIR}/bmp_writer.cpp)
