#include "graphics/jpeg_metadata.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "graphics/file_head.h"

namespace picsort::graphics {

namespace {

// Real files carry a handful of segments before the scan; a header longer
// than this is not walked further.
constexpr int kMaxSegments = 1024;
constexpr std::uint64_t kMaxHeaderBytes = std::uint64_t{64} << 20;

constexpr unsigned kSos = 0xDA;
constexpr unsigned kEoi = 0xD9;
constexpr unsigned kApp1 = 0xE1;
constexpr unsigned kApp2 = 0xE2;

constexpr char kExifId[] = "Exif\0";                        // with the terminating NUL: six bytes
constexpr char kIccId[] = "ICC_PROFILE";                    // with the terminating NUL: twelve bytes
constexpr std::size_t kIccChunkHeader = sizeof kIccId + 2;  // identifier, sequence number, chunk count

bool standalone(unsigned marker) { return marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8); }

}  // namespace

// The APP2 chunks of one ICC profile, numbered 1..count.
class JpegMetadataCollector::IccChunks {
 public:
  void add(unsigned sequence, unsigned count, std::vector<std::uint8_t> body) {
    if (count == 0 || sequence == 0 || sequence > count || (count_ != 0 && count != count_)) {
      broken_ = true;
      return;
    }
    if (count_ == 0) {
      count_ = count;
      chunks_.resize(count);
    }
    if (!chunks_[sequence - 1].empty()) broken_ = true;
    chunks_[sequence - 1] = std::move(body);
  }

  std::vector<std::uint8_t> joined() const {
    std::vector<std::uint8_t> profile;
    if (broken_ || count_ == 0) return profile;
    for (const auto& chunk : chunks_) {
      if (chunk.empty()) return {};
      profile.insert(profile.end(), chunk.begin(), chunk.end());
    }
    return profile;
  }

 private:
  unsigned count_ = 0;
  bool broken_ = false;
  std::vector<std::vector<std::uint8_t>> chunks_;
};

JpegMetadataCollector::JpegMetadataCollector() : icc_(std::make_unique<IccChunks>()) {}
JpegMetadataCollector::~JpegMetadataCollector() = default;

bool JpegMetadataCollector::wanted(unsigned marker) { return marker == kApp1 || marker == kApp2; }

bool JpegMetadataCollector::wantsBody(unsigned marker, std::span<const std::uint8_t> head) const {
  if (marker == kApp1) {
    return found_.exif.empty() && head.size() >= sizeof kExifId &&
           std::memcmp(head.data(), kExifId, sizeof kExifId) == 0;
  }
  return marker == kApp2 && head.size() >= kIccChunkHeader && std::memcmp(head.data(), kIccId, sizeof kIccId) == 0;
}

void JpegMetadataCollector::add(unsigned marker, std::span<const std::uint8_t> body) {
  if (!wantsBody(marker, body.first(std::min(body.size(), kIdentifierBytes)))) return;
  if (marker == kApp1) {
    found_.exif.assign(body.begin(), body.end());
  } else {
    const std::span<const std::uint8_t> chunk = body.subspan(kIccChunkHeader);
    icc_->add(body[sizeof kIccId], body[sizeof kIccId + 1], std::vector<std::uint8_t>(chunk.begin(), chunk.end()));
  }
}

JpegMetadata JpegMetadataCollector::take() {
  found_.icc = icc_->joined();
  return std::move(found_);
}

JpegMetadata readJpegMetadata(const std::string& path) {
  JpegMetadataCollector collector;
  const FileHead file(path);
  std::array<std::uint8_t, 4> head{};
  if (!file.readAt(0, std::span(head).first(2)) || head[0] != 0xFF || head[1] != 0xD8) return collector.take();
  std::uint64_t offset = 2;
  for (int segment = 0; segment < kMaxSegments && offset < kMaxHeaderBytes; ++segment) {
    if (!file.readAt(offset, head) || head[0] != 0xFF) break;
    const unsigned marker = head[1];
    if (marker == 0xFF) {  // fill byte before a marker
      offset += 1;
      continue;
    }
    if (standalone(marker)) {
      offset += 2;
      continue;
    }
    if (marker == kSos || marker == kEoi) break;
    const unsigned length = bigEndian16(&head[2]);
    if (length < 2) break;
    const std::uint64_t body = offset + 4;
    const std::size_t bodySize = length - 2;
    offset += 2 + length;
    if (!JpegMetadataCollector::wanted(marker)) continue;
    std::array<std::uint8_t, JpegMetadataCollector::kIdentifierBytes> id{};
    const std::span<std::uint8_t> idBytes = std::span(id).first(std::min(id.size(), bodySize));
    if (!file.readAt(body, idBytes)) break;
    if (!collector.wantsBody(marker, idBytes)) continue;
    std::vector<std::uint8_t> whole(bodySize);
    if (!file.readAt(body, whole)) break;
    collector.add(marker, whole);
  }
  return collector.take();
}

}  // namespace picsort::graphics
