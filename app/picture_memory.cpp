#include "app/picture_memory.h"

#include <malloc.h>

namespace picsort::app {

void keepPictureMemoryForReuse() {
  // Large blocks come from the heap rather than from a mapping of their own,
  // and up to 1 GiB of freed memory at its top is kept rather than given back.
  mallopt(M_MMAP_MAX, 0);
  mallopt(M_TRIM_THRESHOLD, 1 << 30);
}

}  // namespace picsort::app
