// One format plug-in as its Susie exports need it. Each of PICSORT's plug-in
// modules defines picsort::spi::kFormat; format_exports.cpp, compiled into
// each of them, turns it into the exported functions.
#pragma once

#include <cstddef>

#include "spi/plugin_frame.h"

namespace picsort::spi {

struct FormatPlugin {
  const char* const* texts;  // "00IN", the plug-in's name, then pattern and type-name pairs
  int textCount;
  std::size_t probeBytes;  // how many of the file's first bytes `accepts` looks at
  // True when the file named `filename` (null when unknown) whose first bytes are `head` is this format.
  bool (*accepts)(const char* filename, const unsigned char* head, std::size_t size);
  InfoDecoder readInfo;
  PictureDecoder decode;
};

extern const FormatPlugin kFormat;

}  // namespace picsort::spi
