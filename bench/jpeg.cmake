# The program's JPEG open against a bare libjpeg decode of the same file.
picsort_add_bench(jpeg_decode_bench ${CMAKE_CURRENT_LIST_DIR}/jpeg_decode_bench.cpp)
target_link_libraries(jpeg_decode_bench PRIVATE picsort_bench_support)
