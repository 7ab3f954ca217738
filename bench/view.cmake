# Opening pictures in the main window against a bare libjpeg decode.
picsort_add_bench(view_open_bench ${CMAKE_CURRENT_LIST_DIR}/view_open_bench.cpp)
# The Adobe RGB pictures are made with the test fixtures.
target_link_libraries(view_open_bench PRIVATE picsort_bench_window picsort_test_engine_support)
