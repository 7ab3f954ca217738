# Ratings for the file list against the list's read without them; a rating key's sidecar write.
picsort_add_bench(ratings_bench ${CMAKE_CURRENT_LIST_DIR}/ratings_bench.cpp)
target_link_libraries(ratings_bench PRIVATE picsort_ui)
# A rating key in the window with a 24 MP picture on show, against the bare sidecar write.
picsort_add_bench(rating_key_bench ${CMAKE_CURRENT_LIST_DIR}/rating_key_bench.cpp)
target_link_libraries(rating_key_bench PRIVATE picsort_bench_window)
