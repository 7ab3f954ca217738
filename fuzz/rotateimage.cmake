# The rotating image control's BMP stream reader.
picsort_add_fuzzer(loadfromstream_fuzzer loadfromstream_fuzzer.cpp)
