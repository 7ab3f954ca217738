#include "rotateimage/color_tune.h"

namespace picsort::rotateimage {

int tuneChannel(int x, int amount) {
  if (amount == 0) return x;
  const int m = amount / 8;
  const int c = amount * x * (255 - x) / 32768;
  if (amount > 0) return m + x * (255 - m) / 255 + c;
  return x * (255 + m) / 255 + c;
}

std::uint32_t tuneColor(std::uint32_t rgb, ColorTune tune) {
  const int r = (rgb >> 16) & 0xFF, g = (rgb >> 8) & 0xFF, b = rgb & 0xFF;
  const int gray = tune.gray;
  const int keep = 510 - 2 * gray;
  const int r1 = (gray * (g + b) + r * keep) / 510;
  const int g1 = (gray * (r + b) + g * keep) / 510;
  const int b1 = (gray * (r + g) + b * keep) / 510;
  return (static_cast<std::uint32_t>(tuneChannel(r1, tune.red)) << 16) |
         (static_cast<std::uint32_t>(tuneChannel(g1, tune.green)) << 8) |
         static_cast<std::uint32_t>(tuneChannel(b1, tune.blue));
}

ColourStage::ColourStage(ColorTune tune, bool negative) : gray_(tune.gray) {
  const int flip = negative ? 255 : 0;
  for (int x = 0; x < 256; ++x) {
    red_[x] = static_cast<std::uint8_t>(tuneChannel(x, tune.red) ^ flip);
    green_[x] = static_cast<std::uint8_t>(tuneChannel(x, tune.green) ^ flip);
    blue_[x] = static_cast<std::uint8_t>(tuneChannel(x, tune.blue) ^ flip);
    wide_[0][x] = blue_[x];
    wide_[1][x] = std::uint32_t{green_[x]} << 8;
    wide_[2][x] = std::uint32_t{red_[x]} << 16;
    identity_ = identity_ && red_[x] == x && green_[x] == x && blue_[x] == x;
  }
}

}  // namespace picsort::rotateimage
