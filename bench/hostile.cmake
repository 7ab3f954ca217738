# Hostile files through the viewer's loader against a normal 12 MP open.
picsort_add_bench(hostile_open_bench ${CMAKE_CURRENT_LIST_DIR}/hostile_open_bench.cpp)
target_link_libraries(hostile_open_bench PRIVATE picsort_bench_support picsort_hostile_files)
add_dependencies(hostile_open_bench ifpng ifgif)
