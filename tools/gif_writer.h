// Writes GIF files on giflib, for the plug-in tests and the demo pictures.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace picsort::testing {

struct GifFrame {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  bool interlaced = false;
  int transparent = -1;                // transparent index, -1 for none
  std::vector<std::uint32_t> colours;  // local colour table (0x00RRGGBB), empty for none
  std::vector<std::uint8_t> indices;   // width * height, top row first
};

struct GifPicture {
  int width = 0;  // logical screen
  int height = 0;
  int background = 0;
  std::vector<std::uint32_t> colours;  // global colour table, a power of two entries; empty for none
  std::vector<GifFrame> frames;
};

// The file's bytes (an interlaced frame's rows in interlaced order); empty when giflib refused.
std::string encodeGif(const GifPicture& picture);

}  // namespace picsort::testing
