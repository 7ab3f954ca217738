// Turns the blocks a plug-in returned into the program's own bitmap, after
// checking every header field against the sizes the host can vouch for.
#pragma once

#include <cstddef>

#include "graphics/dib.h"
#include "plugins/susie_api.h"

namespace picsort::plugins {

enum class ImportStatus {
  Ok,
  Refused,      // a header field is out of range or disagrees with the blocks or the reported size
  OutOfMemory,  // the bitmap could not be allocated
};

// Copies a DIB given as an information block (`infoBytes` usable bytes) and a
// pixel block (`pixelBytes` usable bytes) into `out`. The picture must have the
// width and height that GetPictureInfo reported. `out` is left empty on failure.
ImportStatus importDib(const PictureInfo& reported, const void* info, std::size_t infoBytes, const void* pixels,
                       std::size_t pixelBytes, graphics::Dib& out);

}  // namespace picsort::plugins
