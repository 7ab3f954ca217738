# A synced import of 200 camera pictures against cp followed by sync.
picsort_add_bench(import_sync_bench ${CMAKE_CURRENT_LIST_DIR}/import_sync_bench.cpp)
target_link_libraries(import_sync_bench PRIVATE picsort_bench_support)
