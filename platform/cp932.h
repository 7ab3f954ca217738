// Conversion between UTF-8 (every text in memory) and CP932 (Shift-JIS as
// Windows writes it: the settings file and copy.log keep that byte format).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace picsort::platform {

// CP932 bytes as UTF-8; a byte sequence that is not CP932 becomes U+FFFD, so
// a damaged line still shows the rest of its text.
std::string cp932ToUtf8(std::string_view cp932);

// CP932 bytes as UTF-8; nothing when any byte sequence is not CP932.
std::optional<std::string> cp932ToUtf8Exact(std::string_view cp932);

// UTF-8 text as CP932 bytes; nothing when the text holds a character CP932
// cannot represent or is not valid UTF-8.
std::optional<std::string> utf8ToCp932(std::string_view utf8);

}  // namespace picsort::platform
