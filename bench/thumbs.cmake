# One thumbnail page of camera pictures against five bare reduced libjpeg decodes.
picsort_add_bench(thumbnail_page_bench ${CMAKE_CURRENT_LIST_DIR}/thumbnail_page_bench.cpp)
target_link_libraries(thumbnail_page_bench PRIVATE picsort_bench_window)
