#include "graphics/raw_signature.h"

#include <cstring>
#include <string>
#include <string_view>

#include "platform/ascii_case.h"

namespace picsort::graphics {

namespace {

// The extension of `filename` in lower case, without the dot; empty when there is none.
std::string lowerExtension(const char* filename) {
  if (!filename) return {};
  const std::string_view name(filename);
  const std::size_t dot = name.find_last_of('.');
  if (dot == std::string_view::npos || name.find('/', dot) != std::string_view::npos) return {};
  return platform::lowerAsciiCopy(name.substr(dot + 1));
}

// RAW formats that are TIFF files underneath: only their extension tells them from a plain TIFF.
bool hasTiffRawExtension(const std::string& extension) {
  for (const char* raw : {"cr2", "nef", "nrw", "arw", "dng", "pef", "srw", "3fr", "fff", "iiq", "mef", "mos", "erf"}) {
    if (extension == raw) return true;
  }
  return false;
}

bool startsWith(const unsigned char* head, std::size_t size, std::size_t at, std::string_view text) {
  return size >= at + text.size() && std::memcmp(head + at, text.data(), text.size()) == 0;
}

// Phase One's own header ("IIII" or "MMMM") within the probed bytes.
bool hasPhaseOneHeader(const unsigned char* head, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(head), size);
  return bytes.find("IIII") != std::string_view::npos || bytes.find("MMMM") != std::string_view::npos;
}

}  // namespace

bool isRawFile(const char* filename, const unsigned char* head, std::size_t size) {
  if (startsWith(head, size, 0, "FUJIFILMCCD-RAW")) return true;                 // RAF
  if (startsWith(head, size, 4, "ftypcrx ")) return true;                        // CR3
  if (startsWith(head, size, 6, "HEAPCCDR")) return true;                        // CRW
  if (startsWith(head, size, 0, std::string_view("IIU\0", 4))) return true;      // RW2, RWL
  if (startsWith(head, size, 0, "FOVb")) return true;                            // X3F
  if (startsWith(head, size, 0, "IIRO") || startsWith(head, size, 0, "IIRS") ||  // ORF
      startsWith(head, size, 0, "MMOR")) {
    return true;
  }
  const std::string extension = lowerExtension(filename);
  if (!hasTiffRawExtension(extension)) return false;
  const bool tiff = startsWith(head, size, 0, std::string_view("II*\0", 4)) ||
                    startsWith(head, size, 0, std::string_view("MM\0*", 4));
  return tiff || (extension == "iiq" && hasPhaseOneHeader(head, size));  // CR2, NEF, ARW, DNG, PEF, SRW …
}

}  // namespace picsort::graphics
