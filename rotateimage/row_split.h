// Splitting a picture-sized pass over rows between a few threads.
#pragma once

#include <cstdint>
#include <functional>

namespace picsort::rotateimage {

// Below this many pixels a pass stays on the calling thread: starting threads
// would cost more than they save.
inline constexpr std::uint64_t kSplitPixels = std::uint64_t{1} << 20;

// Runs `work(first, end)` over rows [0, rows), `pixels` in all: in one call
// on the calling thread for small passes, else split into contiguous ranges
// on up to four threads, the calling one among them. Returns when every range
// is done. `work` must only write what its own rows own.
void splitRows(std::int64_t rows, std::uint64_t pixels, const std::function<void(std::int64_t, std::int64_t)>& work);

}  // namespace picsort::rotateimage
