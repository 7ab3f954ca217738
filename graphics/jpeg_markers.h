// Walking a JPEG file's markers without decoding it: the number of scans, so
// that a file whose scans would take too long is refused before anything is
// allocated, and the frame size, for a plug-in that checks an embedded JPEG's
// size before it decodes it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace picsort::graphics::jpeg {

// Counts the start-of-scan markers of a file fed piece by piece in order:
// segments are skipped by their lengths, entropy-coded data byte by byte (its
// 0xFF bytes are stuffed or restart markers), up to the end-of-image marker.
class ScanCounter {
 public:
  // The next bytes of the file.
  void feed(std::span<const std::uint8_t> bytes);
  long scans() const { return scans_; }
  // True once the end-of-image marker was seen: nothing more counts.
  bool ended() const { return state_ == State::Ended; }

 private:
  enum class State { Data, Marker, LengthHigh, LengthLow, Segment, Ended };
  State state_ = State::Data;
  std::uint8_t marker_ = 0;
  unsigned lengthHigh_ = 0;
  std::size_t segmentLeft_ = 0;
  long scans_ = 0;
};

// The number of start-of-scan markers in `bytes`, counted as above.
long countScans(std::span<const std::uint8_t> bytes);

// Width, height and component count of a frame header.
struct FrameSize {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  int components = 0;
};

// The first frame header found in `head` (the file's first bytes), if it is there
// with its size fields.
std::optional<FrameSize> findFrameSize(std::span<const std::uint8_t> head);

}  // namespace picsort::graphics::jpeg
