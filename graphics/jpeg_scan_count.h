// Counting the scans of a JPEG file by walking its markers, so that a file
// whose scans would take too long is refused before anything is allocated.
#pragma once

#include <cstdint>
#include <span>

namespace picsort::graphics::jpeg {

// The number of start-of-scan markers in `bytes`: segments are skipped by
// their lengths, entropy-coded data byte by byte (its 0xFF bytes are stuffed
// or restart markers). Stops at the end-of-image marker or the data's end.
long countScans(std::span<const std::uint8_t> bytes);

}  // namespace picsort::graphics::jpeg
