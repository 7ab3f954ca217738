# The hand-over message reader over arbitrary input, fed in pieces the input chooses:
#   build-fuzz/bin/handover_fuzzer build-fuzz/corpus/handover -max_total_time=600 -malloc_limit_mb=64 -max_len=70000
picsort_add_fuzzer(handover_fuzzer handover_fuzzer.cpp)
