#include "graphics/orient_dib.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace picsort::graphics {

namespace {

// Where shown pixel (x, y) comes from: with `transpose` the stored column is
// y and the stored row x; each flip then counts that coordinate from the far edge.
struct Mapping {
  bool transpose;
  bool flipColumn;
  bool flipRow;
};

constexpr Mapping kMappings[9] = {
    {false, false, false}, {false, false, false}, {false, true, false}, {false, true, true}, {false, false, true},
    {true, false, false},  {true, false, true},   {true, true, true},   {true, true, false},
};

// Reads and writes one pixel of `Bits` bits; the target row starts zero-filled.
template <int Bits>
struct PixelAt {
  static std::uint32_t get(const std::uint8_t* row, int x) {
    if constexpr (Bits == 1) {
      return (row[x >> 3] >> (7 - (x & 7))) & 1u;
    } else if constexpr (Bits == 4) {
      return (x & 1) ? row[x >> 1] & 0x0Fu : row[x >> 1] >> 4;
    } else {
      std::uint32_t value = 0;
      std::memcpy(&value, row + static_cast<std::size_t>(x) * (Bits / 8), Bits / 8);
      return value;
    }
  }
  static void set(std::uint8_t* row, int x, std::uint32_t value) {
    if constexpr (Bits == 1) {
      row[x >> 3] = static_cast<std::uint8_t>(row[x >> 3] | (value << (7 - (x & 7))));
    } else if constexpr (Bits == 4) {
      row[x >> 1] = static_cast<std::uint8_t>(row[x >> 1] | ((x & 1) ? value : value << 4));
    } else {
      std::memcpy(row + static_cast<std::size_t>(x) * (Bits / 8), &value, Bits / 8);
    }
  }
};

// Copies every pixel in 64 × 64 tiles, so a quarter turn reads each stored
// row's bytes while they are still in the cache.
template <int Bits>
void remap(const Dib& stored, Dib& shown, Mapping m) {
  constexpr int kTile = 64;
  const int lastColumn = stored.width() - 1;
  const int lastRow = stored.height() - 1;
  for (int tileY = 0; tileY < shown.height(); tileY += kTile) {
    const int endY = std::min(tileY + kTile, shown.height());
    for (int tileX = 0; tileX < shown.width(); tileX += kTile) {
      const int endX = std::min(tileX + kTile, shown.width());
      for (int y = tileY; y < endY; ++y) {
        std::uint8_t* out = shown.mutableRow(y);
        for (int x = tileX; x < endX; ++x) {
          const int column = m.transpose ? y : x;
          const int row = m.transpose ? x : y;
          const std::uint8_t* in = stored.row(m.flipRow ? lastRow - row : row);
          PixelAt<Bits>::set(out, x, PixelAt<Bits>::get(in, m.flipColumn ? lastColumn - column : column));
        }
      }
    }
  }
}

}  // namespace

void orientDib(Dib& picture, int orientation) {
  if (orientation < 2 || orientation > 8 || picture.empty() || picture.bits() == nullptr) return;
  const Mapping mapping = kMappings[orientation];
  Dib shown;
  try {
    const int width = mapping.transpose ? picture.height() : picture.width();
    const int height = mapping.transpose ? picture.width() : picture.height();
    if (!shown.create(width, height, picture.bitCount())) return;
  } catch (const std::bad_alloc&) {
    return;
  }
  shown.setPalette(picture.palette());
  switch (picture.bitCount()) {
    case 1:
      remap<1>(picture, shown, mapping);
      break;
    case 4:
      remap<4>(picture, shown, mapping);
      break;
    case 8:
      remap<8>(picture, shown, mapping);
      break;
    case 16:
      remap<16>(picture, shown, mapping);
      break;
    case 24:
      remap<24>(picture, shown, mapping);
      break;
    case 32:
      remap<32>(picture, shown, mapping);
      break;
    default:
      return;
  }
  picture = std::move(shown);
}

}  // namespace picsort::graphics
