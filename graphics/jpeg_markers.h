// Walking a JPEG file's markers without decoding it: the number of scans, so
// that a file whose scans would take too long is refused before anything is
// allocated, and the frame size, so that a file far larger than any picture
// of that size is not read whole.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

namespace picsort::graphics::jpeg {

// The number of start-of-scan markers in `bytes`: segments are skipped by
// their lengths, entropy-coded data byte by byte (its 0xFF bytes are stuffed
// or restart markers). Stops at the end-of-image marker or the data's end.
long countScans(std::span<const std::uint8_t> bytes);

// Width, height and component count of a frame header.
struct FrameSize {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  int components = 0;
};

// The first frame header found in `head` (the file's first bytes), if it is there.
std::optional<FrameSize> findFrameSize(std::span<const std::uint8_t> head);

}  // namespace picsort::graphics::jpeg
