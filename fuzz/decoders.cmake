# The picture decoders as the viewer and the thumbnails call them, the plug-ins
# through the host, and the settings file reader; make_seeds writes their seeds.
picsort_add_fuzzer(jpeg_fuzzer jpeg_fuzzer.cpp)
picsort_add_fuzzer(png_plugin_fuzzer plugin_fuzzer.cpp)
target_compile_definitions(png_plugin_fuzzer PRIVATE PICSORT_FUZZ_EXTENSION=".png")
add_dependencies(png_plugin_fuzzer ifpng)
picsort_add_fuzzer(gif_plugin_fuzzer plugin_fuzzer.cpp)
target_compile_definitions(gif_plugin_fuzzer PRIVATE PICSORT_FUZZ_EXTENSION=".gif")
add_dependencies(gif_plugin_fuzzer ifgif)
picsort_add_fuzzer(settings_fuzzer settings_fuzzer.cpp)

add_executable(make_seeds make_seeds.cpp ${CMAKE_SOURCE_DIR}/tools/png_writer.cpp ${CMAKE_SOURCE_DIR}/tools/gif_writer.cpp
                          ${CMAKE_SOURCE_DIR}/tools/flat_jpeg.cpp)
target_link_libraries(make_seeds PRIVATE picsort_engine PNG::PNG GIF::GIF)
target_link_options(make_seeds PRIVATE -fsanitize=address,undefined)
