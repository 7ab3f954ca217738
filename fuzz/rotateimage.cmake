# The rotating image control's BMP stream reader. The control's engine files
# are compiled into the target so that they carry the fuzzer's coverage
# instrumentation (the shared engine library is built without it).
set(PICSORT_ROTATEIMAGE_FUZZ_SOURCES
  bmp_image.cpp bmp_reader.cpp color_tune.cpp dib_bridge.cpp display_image.cpp file_io.cpp memory_stream.cpp
  render.cpp rotate_image.cpp sketch.cpp)
list(TRANSFORM PICSORT_ROTATEIMAGE_FUZZ_SOURCES PREPEND ${CMAKE_SOURCE_DIR}/rotateimage/)
picsort_add_fuzzer(loadfromstream_fuzzer loadfromstream_fuzzer.cpp ${PICSORT_ROTATEIMAGE_FUZZ_SOURCES}
  ${CMAKE_SOURCE_DIR}/graphics/dib.cpp)
