# Compare mode's next step in the window against a bare libjpeg decode of the same JPEG.
picsort_add_bench(compare_bench ${CMAKE_CURRENT_LIST_DIR}/compare_bench.cpp)
target_link_libraries(compare_bench PRIVATE picsort_bench_window)
