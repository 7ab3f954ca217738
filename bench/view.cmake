# Opening pictures in the main window against a bare libjpeg decode.
add_library(picsort_bench_support STATIC ${CMAKE_CURRENT_LIST_DIR}/camera_jpeg.cpp)
target_link_libraries(picsort_bench_support PUBLIC picsort_engine)
picsort_add_bench(view_open_bench ${CMAKE_CURRENT_LIST_DIR}/view_open_bench.cpp)
target_link_libraries(view_open_bench PRIVATE picsort_ui picsort_bench_support)
