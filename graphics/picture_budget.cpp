#include "graphics/picture_budget.h"

#include <unistd.h>

#include <algorithm>

namespace picsort::graphics {

namespace {

constexpr std::uint64_t kBudgetCeiling = std::uint64_t{1} << 30;
// A side of 2^24 pixels or more is never a real picture; below it the products cannot overflow.
constexpr std::int64_t kMaxSide = std::int64_t{1} << 24;

std::uint64_t halfPhysicalMemory() {
  const long pages = sysconf(_SC_PHYS_PAGES);
  const long pageSize = sysconf(_SC_PAGESIZE);
  if (pages <= 0 || pageSize <= 0) return kBudgetCeiling;
  return static_cast<std::uint64_t>(pages) / 2 * static_cast<std::uint64_t>(pageSize);
}

}  // namespace

std::uint64_t pictureBudgetBytes() {
  static const std::uint64_t budget = std::min(kBudgetCeiling, halfPhysicalMemory());
  return budget;
}

std::uint64_t pictureBytes(std::int64_t width, std::int64_t height, int bitCount, int copies) {
  if (width < 0 || height < 0 || width >= kMaxSide || height >= kMaxSide || bitCount <= 0 || bitCount > 32 ||
      copies < 0 || copies > 16) {
    return UINT64_MAX;
  }
  const std::uint64_t stride = (static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(bitCount) + 31) / 32 * 4;
  return stride * static_cast<std::uint64_t>(height) * static_cast<std::uint64_t>(copies);
}

}  // namespace picsort::graphics
