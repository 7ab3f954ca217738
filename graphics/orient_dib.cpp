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

// Copies the shown pixels that come from `stored`'s rows in 64 × 64 tiles,
// so a quarter turn reads each stored row's bytes while they are still in the cache.
template <int Bits>
void remap(const StoredRows& stored, Dib& shown, Mapping m) {
  constexpr int kTile = 64;
  const int lastColumn = stored.width - 1;
  const int lastRow = stored.height - 1;
  // The shown coordinate that picks the stored row (x when transposed, else y) runs over these.
  const int from = m.flipRow ? lastRow - (stored.first + stored.count - 1) : stored.first;
  const int to = from + stored.count;
  const int beginX = m.transpose ? from : 0;
  const int endX = m.transpose ? to : shown.width();
  const int beginY = m.transpose ? 0 : from;
  const int endY = m.transpose ? shown.height() : to;
  for (int tileY = beginY; tileY < endY; tileY += kTile) {
    const int tileEndY = std::min(tileY + kTile, endY);
    for (int tileX = beginX; tileX < endX; tileX += kTile) {
      const int tileEndX = std::min(tileX + kTile, endX);
      for (int y = tileY; y < tileEndY; ++y) {
        std::uint8_t* out = shown.mutableRow(y);
        for (int x = tileX; x < tileEndX; ++x) {
          const int column = m.transpose ? y : x;
          const int row = m.transpose ? x : y;
          const std::uint8_t* in =
              stored.top +
              (static_cast<std::ptrdiff_t>(m.flipRow ? lastRow - row : row) - stored.first) * stored.stride;
          PixelAt<Bits>::set(out, x, PixelAt<Bits>::get(in, m.flipColumn ? lastColumn - column : column));
        }
      }
    }
  }
}

// remap for the picture's depth; false for a depth it does not know.
bool remapAny(int bitCount, const StoredRows& stored, Dib& shown, Mapping m) {
  switch (bitCount) {
    case 1:
      remap<1>(stored, shown, m);
      return true;
    case 4:
      remap<4>(stored, shown, m);
      return true;
    case 8:
      remap<8>(stored, shown, m);
      return true;
    case 16:
      remap<16>(stored, shown, m);
      return true;
    case 24:
      remap<24>(stored, shown, m);
      return true;
    case 32:
      remap<32>(stored, shown, m);
      return true;
    default:
      return false;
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
  // The stored rows bottom-up in memory: from the top row, each next one a stride back.
  const StoredRows all{
      picture.row(0),  -static_cast<std::ptrdiff_t>(picture.stride()), 0, picture.height(), picture.width(),
      picture.height()};
  if (remapAny(picture.bitCount(), all, shown, mapping)) picture = std::move(shown);
}

void placeOriented(const StoredRows& rows, int orientation, Dib& shown) {
  if (orientation < 2 || orientation > 8 || shown.empty() || shown.bitCount() < 8) return;
  remapAny(shown.bitCount(), rows, shown, kMappings[orientation]);
}

}  // namespace picsort::graphics
