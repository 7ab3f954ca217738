# Rendering speed of the rotating image control against a plain memcpy.
picsort_add_bench(rotateimage_bench ${CMAKE_CURRENT_LIST_DIR}/rotateimage_bench.cpp)
