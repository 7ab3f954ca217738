# JPEG decoding and encoding on libjpeg.
target_sources(picsort_engine PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/jpeg_decoder.cpp
  ${CMAKE_CURRENT_LIST_DIR}/jpeg_encoder.cpp
  ${CMAKE_CURRENT_LIST_DIR}/jpeg_file_source.cpp
  ${CMAKE_CURRENT_LIST_DIR}/jpeg_rows.cpp
  ${CMAKE_CURRENT_LIST_DIR}/jpeg_markers.cpp
  ${CMAKE_CURRENT_LIST_DIR}/jpeg_session.cpp)
