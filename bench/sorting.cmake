# Benchmarks of the sorting file operations.
picsort_add_bench(bench_copy copy_bench.cpp)
