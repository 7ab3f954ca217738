# The BMP reader over arbitrary input.
picsort_add_fuzzer(bmp_fuzzer bmp_fuzzer.cpp)
