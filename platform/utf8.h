// UTF-8 checks for bytes that come from outside: file names, hand-over messages.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace picsort::platform {

// True when `bytes` is well-formed UTF-8 (no overlong forms, no surrogates,
// nothing above U+10FFFF).
bool isValidUtf8(std::string_view bytes);

// Length of the well-formed UTF-8 sequence at the start of `bytes`; 0 when
// there is none (or `bytes` is empty).
std::size_t utf8SequenceLength(std::string_view bytes);

// `bytes` as UTF-8 with each ill-formed sequence replaced by U+FFFD.
std::string utf8Replacing(std::string_view bytes);

}  // namespace picsort::platform
