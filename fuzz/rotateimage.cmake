# The rotating image control's BMP stream reader and the control showing what it reads.
picsort_add_fuzzer(loadfromstream_fuzzer loadfromstream_fuzzer.cpp)
