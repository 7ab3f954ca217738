// The sanitizers' options for every test program, built in: ctest hands a
// discovered GoogleTest case only the first entry of a list-valued
// environment, so these cannot come from the environment alone. Options set
// in the environment are read after these and win.
extern "C" {

const char* __asan_default_options() { return PICSORT_ASAN_OPTIONS; }
const char* __lsan_default_options() { return PICSORT_LSAN_OPTIONS; }
const char* __ubsan_default_options() { return PICSORT_UBSAN_OPTIONS; }
const char* __tsan_default_options() { return PICSORT_TSAN_OPTIONS; }
}
