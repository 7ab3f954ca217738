#include "app/picture_memory.h"

#include <malloc.h>

namespace picsort::app {

void keepPictureMemoryForReuse() {
  // Large blocks come from the heap rather than from a mapping of their own,
  // and up to 1 GiB of freed memory at its top is kept rather than given back.
  mallopt(M_MMAP_MAX, 0);
  mallopt(M_TRIM_THRESHOLD, 1 << 30);
  // One heap for every thread: a worker thread's own heap cannot hold a
  // picture, so a picture read ahead would get a mapping of its own after
  // all, and the window thread would unmap it (milliseconds) when it is done.
  mallopt(M_ARENA_MAX, 1);
}

}  // namespace picsort::app
