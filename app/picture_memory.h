// How the process keeps the memory of camera pictures: blocks of tens of
// megabytes stay in the heap when freed, so the next picture reuses their
// pages instead of mapping fresh ones and faulting in every page again
// (a 72 MB buffer is 18,000 page faults each time it is mapped anew), on
// every thread.
#pragma once

namespace picsort::app {

// Called once at start, before the first picture; the program and the
// benchmarks that measure its opens both call it.
void keepPictureMemoryForReuse();

}  // namespace picsort::app
