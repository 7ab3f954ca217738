#include "ratings/xmp_sidecar.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <exiv2/exiv2.hpp>
#include <mutex>
#include <optional>
#include <system_error>
#include <tuple>
#include <vector>

#include "platform/fd_io.h"
#include "platform/file_ops.h"
#include "platform/unique_fd.h"
#include "ratings/xmp_packet_edit.h"

namespace picsort::ratings {

namespace {

const char kRatingKey[] = "Xmp.xmp.Rating";
const char kLabelKey[] = "Xmp.xmp.Label";
// Sidecars beyond this are no sidecars a photo tool writes; refused rather than read whole.
constexpr off_t kMaxSidecarBytes = off_t{64} << 20;

// Exiv2's XMP toolkit keeps global state (its namespace registry): it calls this around every use.
void lockXmp(void* data, bool lock) {
  auto* mutex = static_cast<std::recursive_mutex*>(data);
  if (lock)
    mutex->lock();
  else
    mutex->unlock();
}

// The whole file at `path`; 0, ENOENT when absent, or the errno of the failure.
int readFile(const std::string& path, std::string& bytes) {
  platform::UniqueFd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
  if (!fd.valid()) return errno;
  struct stat st {};
  if (::fstat(fd.get(), &st) != 0) return errno;
  if (S_ISDIR(st.st_mode)) return EISDIR;
  if (!S_ISREG(st.st_mode)) return EINVAL;
  if (st.st_size > kMaxSidecarBytes) return EFBIG;
  bytes.resize(static_cast<std::size_t>(st.st_size));
  const ssize_t got = platform::readUpTo(fd.get(), bytes.data(), bytes.size());
  if (got < 0) return errno;
  bytes.resize(static_cast<std::size_t>(got));
  return 0;
}

bool blank(const std::string& bytes) { return bytes.find_first_not_of(" \t\r\n") == std::string::npos; }

// Decodes `packet` into `data`; empty on success, else why it cannot be read.
std::string decode(const std::string& packet, Exiv2::XmpData& data) {
  if (blank(packet)) return {};
  try {
    if (Exiv2::XmpParser::decode(data, packet) != 0) return "not readable as XMP (damaged XML)";
  } catch (const std::exception& error) {
    return std::string("not readable as XMP: ") + error.what();
  }
  // The toolkit reads a well-formed file without any RDF as empty; such a file is no sidecar to replace.
  if (data.empty() && packet.find("RDF") == std::string::npos) return "no XMP packet in the file";
  return {};
}

Rating ratingOf(const Exiv2::XmpData& data) {
  Rating rating;
  if (const auto it = data.findKey(Exiv2::XmpKey(kRatingKey)); it != data.end())
    rating.stars = starsFromText(it->toString());
  if (const auto it = data.findKey(Exiv2::XmpKey(kLabelKey)); it != data.end())
    rating.label = labelFromText(it->toString());
  return rating;
}

void setOrErase(Exiv2::XmpData& data, const char* key, const std::string& value) {
  const auto it = data.findKey(Exiv2::XmpKey(key));
  if (it != data.end()) data.erase(it);
  if (!value.empty()) data[key] = value;
}

bool isRatingKey(const std::string& key) { return key == kRatingKey || key == kLabelKey; }

using Contents = std::vector<std::tuple<std::string, int, std::string>>;

// The properties of `data`, the rating and the label only `withRating`, in one order.
Contents contents(const Exiv2::XmpData& data, bool withRating) {
  Contents properties;
  for (const Exiv2::Xmpdatum& datum : data) {
    if (withRating || !isRatingKey(datum.key())) properties.emplace_back(datum.key(), datum.typeId(), datum.toString());
  }
  std::sort(properties.begin(), properties.end());
  return properties;
}

std::string starsValue(int stars) { return stars == 0 ? std::string() : std::to_string(stars); }

// `old` with only the text of the changed properties edited, so that every
// other byte stays as the tool that wrote it left it; nothing when Exiv2 does
// not read back from it exactly `data` (the change made), for a layout the edit does not follow.
std::optional<std::string> editedInPlace(const std::string& old, const RatingChange& change, const Rating& wanted,
                                         const Exiv2::XmpData& data) {
  std::optional<std::string> packet = old;
  if (change.stars) packet = setBasicProperty(*packet, "Rating", starsValue(wanted.stars));
  if (packet && change.label) packet = setBasicProperty(*packet, "Label", labelText(wanted.label));
  if (!packet) return std::nullopt;
  Exiv2::XmpData check;
  if (!decode(*packet, check).empty() || contents(check, true) != contents(data, true)) return std::nullopt;
  return packet;
}

SidecarWrite failed(SidecarFailure failure, int error, std::string reason) {
  SidecarWrite result;
  result.failure = failure;
  result.errorNumber = error;
  result.reason = std::move(reason);
  return result;
}

constexpr std::string_view kXmlDeclaration = "<?xml";

// `data` as a new packet from Exiv2 in `packet`, written as darktable and
// digiKam write theirs (attributes for simple properties), with the packet
// wrapper only where `old` had one; a failure when Exiv2 does not read back
// `wanted` and all the other contents from it.
SidecarWrite writtenAnew(const std::string& old, const Exiv2::XmpData& data, const Rating& wanted,
                         std::string& packet) {
  std::uint16_t format = Exiv2::XmpParser::useCompactFormat;
  if (old.find("<?xpacket") == std::string::npos) format |= Exiv2::XmpParser::omitPacketWrapper;
  try {
    if (Exiv2::XmpParser::encode(packet, data, format) != 0)
      return failed(SidecarFailure::NotWritten, 0, "Exiv2 could not write the XMP");
  } catch (const std::exception& error) {
    return failed(SidecarFailure::NotWritten, 0, std::string("Exiv2 could not write the XMP: ") + error.what());
  }
  if (format & Exiv2::XmpParser::omitPacketWrapper && old.starts_with(kXmlDeclaration)) {
    packet.insert(0, old.substr(0, old.find('\n') + 1));
  }

  // Read back before anything is replaced: what Exiv2 cannot carry over stays untouched.
  Exiv2::XmpData check;
  if (!decode(packet, check).empty() || contents(data, false) != contents(check, false) || ratingOf(check) != wanted) {
    return failed(SidecarFailure::WouldLoseContent, 0, "written again, other contents of the sidecar would change");
  }
  return {};
}

}  // namespace

void startXmp() {
  static std::once_flag once;
  std::call_once(once, [] {
    static std::recursive_mutex toolkitMutex;
    Exiv2::LogMsg::setLevel(Exiv2::LogMsg::mute);
    Exiv2::XmpParser::initialize(lockXmp, &toolkitMutex);
  });
}

bool mayHoldRating(const std::string& packet) {
  return packet.find("Rating") != std::string::npos || packet.find("Label") != std::string::npos;
}

SidecarRead readSidecarPacket(const std::string& packet) {
  SidecarRead read;
  read.exists = true;
  if (!mayHoldRating(packet)) return read;
  startXmp();
  Exiv2::XmpData data;
  read.reason = decode(packet, data);
  if (!read.reason.empty()) {
    read.failure = SidecarFailure::Damaged;
    return read;
  }
  read.rating = ratingOf(data);
  return read;
}

SidecarRead readSidecar(const std::string& path) {
  std::string bytes;
  if (const int error = readFile(path, bytes)) {
    SidecarRead read;
    if (error == ENOENT) return read;
    read.exists = true;
    read.failure = SidecarFailure::Unreadable;
    read.errorNumber = error;
    read.reason = std::generic_category().message(error);
    return read;
  }
  return readSidecarPacket(bytes);
}

SidecarWrite writeSidecar(const std::string& path, const RatingChange& change, bool removeWhenEmpty) {
  std::string old;
  const int readError = readFile(path, old);
  if (readError != 0 && readError != ENOENT)
    return failed(SidecarFailure::Unreadable, readError, std::generic_category().message(readError));
  startXmp();

  Exiv2::XmpData data;
  if (std::string why = decode(old, data); !why.empty()) return failed(SidecarFailure::Damaged, 0, std::move(why));
  SidecarWrite result;
  result.created = readError == ENOENT;
  result.before = ratingOf(data);
  const Rating wanted = change.appliedTo(result.before);
  if (change.stars) setOrErase(data, kRatingKey, starsValue(wanted.stars));
  if (change.label) setOrErase(data, kLabelKey, std::string(labelText(wanted.label)));

  if (removeWhenEmpty && data.empty()) {
    // Nothing is left to keep: the sidecar goes, and an absent one is not made.
    if (!result.created) {
      if (platform::FileResult removed = platform::removeFile(path); !removed)
        return failed(SidecarFailure::NotWritten, removed.error, removed.reason);
      result.removed = true;
    }
    result.after = wanted;
    return result;
  }

  // An existing sidecar is edited where the two properties stand; else, and
  // for a layout that edit does not follow, Exiv2 writes it anew.
  std::string packet;
  if (std::optional<std::string> edited = blank(old) ? std::nullopt : editedInPlace(old, change, wanted, data)) {
    packet = std::move(*edited);
  } else if (SidecarWrite refused = writtenAnew(old, data, wanted, packet); !refused.ok()) {
    return refused;
  }
  if (platform::FileResult written = platform::replaceWhole(path, packet); !written)
    return failed(SidecarFailure::NotWritten, written.error, written.reason);
  result.after = wanted;
  return result;
}

}  // namespace picsort::ratings
