// Whole-file replacing for the control's save command.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace picsort::rotateimage {

// Creates or replaces `path` with `bytes`: written to a temporary file beside
// it and renamed over, so a failed write never leaves a partial file under
// that name. Throws std::system_error on failure.
void replaceFile(const std::string& path, std::span<const std::uint8_t> bytes);

}  // namespace picsort::rotateimage
