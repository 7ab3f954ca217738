# Opening a DNG by its preview and a HEIC through PICSORT's plug-ins, against a
# bare decode of the preview and libheif's own decode.
picsort_add_bench(plugin_open_bench ${CMAKE_CURRENT_LIST_DIR}/plugin_open_bench.cpp)
target_link_libraries(plugin_open_bench PRIVATE picsort_bench_support picsort_format_writers PkgConfig::HEIF)
add_dependencies(plugin_open_bench ifpng ifgif ifheif ifwebp iftiff ifraw)
