#include "rotateimage/row_split.h"

#include <algorithm>
#include <system_error>
#include <thread>
#include <vector>

namespace picsort::rotateimage {

void splitRows(std::int64_t rows, std::uint64_t pixels, const std::function<void(std::int64_t, std::int64_t)>& work) {
  const std::int64_t cores = std::max<std::int64_t>(1, std::thread::hardware_concurrency());
  const std::int64_t parts = pixels < kSplitPixels ? 1 : std::min<std::int64_t>({4, cores, rows});
  if (parts <= 1) {
    if (rows > 0) work(0, rows);
    return;
  }
  const std::int64_t step = (rows + parts - 1) / parts;
  std::vector<std::jthread> helpers;
  std::int64_t first = step;
  for (; first < rows; first += step) {
    const std::int64_t end = std::min(rows, first + step);
    try {
      helpers.emplace_back([&work, first, end] { work(first, end); });
    } catch (const std::system_error&) {
      // No thread to be had: the calling thread does the rest itself.
      break;
    }
  }
  if (first < rows) work(first, rows);
  work(0, std::min(rows, step));
}

}  // namespace picsort::rotateimage
