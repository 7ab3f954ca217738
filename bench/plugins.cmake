# Opening a DNG and a CR3 by their previews, a HEIC and a PNG with gAMA
# through PICSORT's plug-ins, against a bare decode of the preview, libheif's
# own decode and the plain PNG decode.
picsort_add_bench(plugin_open_bench ${CMAKE_CURRENT_LIST_DIR}/plugin_open_bench.cpp)
target_link_libraries(plugin_open_bench PRIVATE picsort_bench_library_decodes picsort_format_writers picsort_picture_writers)
add_dependencies(plugin_open_bench ifpng ifgif ifheif ifwebp iftiff ifraw)
