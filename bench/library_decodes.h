// Each format library's own decode of a whole file, read from its path: the
// floors the plug-in benchmarks compare PICSORT's opens with.
#pragma once

#include <string>

namespace picsort::bench {

// libheif's decode of the primary picture to interleaved R,G,B.
bool libheifDecode(const std::string& path);
// libwebp's decode to R,G,B.
bool libwebpDecode(const std::string& path);
// LibRaw's extraction of the embedded preview, then libjpeg's bare decode of it.
bool librawPreviewDecode(const std::string& path);

}  // namespace picsort::bench
