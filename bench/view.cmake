# Opening pictures in the main window against a bare libjpeg decode.
picsort_add_bench(view_open_bench ${CMAKE_CURRENT_LIST_DIR}/view_open_bench.cpp)
# The Adobe RGB pictures are made with the test fixtures.
target_link_libraries(view_open_bench PRIVATE picsort_bench_window picsort_test_engine_support)
# The next picture with and without read-ahead, the first picture after start and the peak memory.
find_package(PkgConfig REQUIRED)
pkg_check_modules(XCB REQUIRED IMPORTED_TARGET xcb)
# The X display the window benchmarks measure on, and exec to pixels on it seen from outside.
add_library(picsort_bench_x11 STATIC ${CMAKE_CURRENT_LIST_DIR}/x11_flush.cpp ${CMAKE_CURRENT_LIST_DIR}/x11_session.cpp
                                     ${CMAKE_CURRENT_LIST_DIR}/screen_watch.cpp)
target_link_libraries(picsort_bench_x11 PUBLIC picsort_engine Qt6::Widgets PkgConfig::XCB)
# The program started as a child on a file, timed to its first picture painted.
add_library(picsort_bench_start STATIC ${CMAKE_CURRENT_LIST_DIR}/first_picture_start.cpp)
target_link_libraries(picsort_bench_start PUBLIC picsort_bench_window picsort_bench_x11)
picsort_add_bench(viewer_bench ${CMAKE_CURRENT_LIST_DIR}/viewer_bench.cpp)
target_link_libraries(viewer_bench PRIVATE picsort_bench_start Qt6::Test)
# The next picture with the shooting data and the histogram shown, against the same step without them.
picsort_add_bench(picture_info_bench ${CMAKE_CURRENT_LIST_DIR}/picture_info_bench.cpp)
target_link_libraries(picture_info_bench PRIVATE picsort_bench_window picsort_bench_x11 Qt6::Test)
# The first picture of a HEIC, a WebP and a DNG named on the command line against each library's own decode
# plus the start on a JPEG of the same size less its decode.
picsort_add_bench(plugin_start_bench ${CMAKE_CURRENT_LIST_DIR}/plugin_start_bench.cpp)
target_link_libraries(plugin_start_bench PRIVATE picsort_bench_start picsort_bench_library_decodes
                                                 picsort_format_writers)
add_dependencies(plugin_start_bench ifheif ifwebp ifraw)
