#include "graphics/jpeg_markers.h"

#include <algorithm>
#include <cstring>

namespace picsort::graphics::jpeg {

namespace {

constexpr std::uint8_t kSos = 0xDA;
constexpr std::uint8_t kEoi = 0xD9;

// Markers without a length field: SOI, EOI, TEM and the restart markers.
bool standsAlone(std::uint8_t marker) {
  return marker == 0xD8 || marker == kEoi || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7);
}

// Start-of-frame markers: C0..CF except DHT (C4), JPG (C8) and DAC (CC).
bool startsFrame(std::uint8_t marker) {
  return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

// Calls `visit(marker, segment)` for every marker with a segment, in order,
// until it returns false, the end-of-image marker or the data's end; the
// segment excludes the length field and may be cut short by the data's end.
template <typename Visit>
void walkSegments(std::span<const std::uint8_t> bytes, Visit visit) {
  std::size_t pos = 0;
  const std::size_t size = bytes.size();
  while (pos < size) {
    const void* found = std::memchr(bytes.data() + pos, 0xFF, size - pos);
    if (found == nullptr) return;
    pos = static_cast<std::size_t>(static_cast<const std::uint8_t*>(found) - bytes.data()) + 1;
    while (pos < size && bytes[pos] == 0xFF) ++pos;  // fill bytes before a marker
    if (pos >= size) return;
    const std::uint8_t marker = bytes[pos++];
    if (marker == kEoi) return;
    if (marker == 0x00 || standsAlone(marker)) continue;  // a stuffed byte or a marker without a segment
    if (size - pos < 2) return;
    const std::size_t length = (std::size_t{bytes[pos]} << 8) | bytes[pos + 1];
    const std::size_t body = pos + 2;
    if (!visit(marker, bytes.subspan(body, length < 2 ? 0 : std::min(length - 2, size - body)))) return;
    // A scan header is skipped like any segment; its entropy-coded data is then walked byte by byte.
    pos += length;
  }
}

}  // namespace

void ScanCounter::feed(std::span<const std::uint8_t> bytes) {
  std::size_t pos = 0;
  const std::size_t size = bytes.size();
  while (pos < size && state_ != State::Ended) {
    switch (state_) {
      case State::Data: {
        const void* found = std::memchr(bytes.data() + pos, 0xFF, size - pos);
        if (found == nullptr) return;
        pos = static_cast<std::size_t>(static_cast<const std::uint8_t*>(found) - bytes.data()) + 1;
        state_ = State::Marker;
        break;
      }
      case State::Marker: {
        const std::uint8_t marker = bytes[pos++];
        if (marker == 0xFF) break;  // fill bytes before a marker
        if (marker == kEoi) {
          state_ = State::Ended;
        } else if (marker == 0x00 || standsAlone(marker)) {
          state_ = State::Data;  // a stuffed byte or a marker without a segment
        } else {
          marker_ = marker;
          state_ = State::LengthHigh;
        }
        break;
      }
      case State::LengthHigh:
        lengthHigh_ = bytes[pos++];
        state_ = State::LengthLow;
        break;
      case State::LengthLow: {
        const std::size_t length = (std::size_t{lengthHigh_} << 8) | bytes[pos++];
        if (marker_ == kSos) ++scans_;
        // A scan header is skipped like any segment; its entropy-coded data is then walked byte by byte.
        segmentLeft_ = length < 2 ? 0 : length - 2;
        state_ = segmentLeft_ == 0 ? State::Data : State::Segment;
        break;
      }
      case State::Segment: {
        const std::size_t skipped = std::min(segmentLeft_, size - pos);
        pos += skipped;
        segmentLeft_ -= skipped;
        if (segmentLeft_ == 0) state_ = State::Data;
        break;
      }
      case State::Ended:
        return;
    }
  }
}

long countScans(std::span<const std::uint8_t> bytes) {
  ScanCounter counter;
  counter.feed(bytes);
  return counter.scans();
}

std::optional<FrameSize> findFrameSize(std::span<const std::uint8_t> head) {
  std::optional<FrameSize> frame;
  walkSegments(head, [&frame](std::uint8_t marker, std::span<const std::uint8_t> segment) {
    if (!startsFrame(marker)) return marker != kSos;  // a scan before any frame: give up
    if (segment.size() >= 6) {
      frame = FrameSize{(std::uint32_t{segment[3]} << 8) | segment[4], (std::uint32_t{segment[1]} << 8) | segment[2],
                        segment[5]};
    }
    return false;
  });
  return frame;
}

}  // namespace picsort::graphics::jpeg
