# Benchmarks of the sorting file operations.
picsort_add_bench(bench_copy copy_bench.cpp)
# One destination click in the window against cp plus a bare decode of the next picture.
picsort_add_bench(sorting_click_bench ${CMAKE_CURRENT_LIST_DIR}/sorting_click_bench.cpp)
target_link_libraries(sorting_click_bench PRIVATE picsort_bench_window)
# Companions of one picture against a bare read of the folder's names; the grouped file list against a plain one.
picsort_add_bench(bench_companions companions_bench.cpp)
# A move, copy, trash and undo in folders of 3000 and 50,000 pictures against mv/cp/the trash move plus a bare
# decode of the picture then shown; exec to the first picture against feh.
picsort_add_bench(big_folder_bench ${CMAKE_CURRENT_LIST_DIR}/big_folder_bench.cpp)
target_link_libraries(big_folder_bench PRIVATE picsort_bench_window picsort_bench_x11 Qt6::Test)
