// The memory budget of one decoded picture: the smaller of 1 GiB and half the
// physical memory. Every decoder refuses a picture whose buffers would exceed
// it, before allocating them.
#pragma once

#include <cstdint>

namespace picsort::graphics {

// The budget in bytes, computed once per process.
std::uint64_t pictureBudgetBytes();

// Bytes of `copies` pictures of width × height at `bitCount` bits with rows
// padded to 4 bytes; UINT64_MAX for negative or absurd sizes.
std::uint64_t pictureBytes(std::int64_t width, std::int64_t height, int bitCount, int copies = 1);

// True when `bytes` fit the budget.
inline bool fitsPictureBudget(std::uint64_t bytes) { return bytes <= pictureBudgetBytes(); }

}  // namespace picsort::graphics
