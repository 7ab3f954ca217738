// The colour tune of the rotating image control: a grey mix and one tone
// curve per channel, and the negative that may follow it.
#pragma once

#include <array>
#include <cstdint>

namespace picsort::rotateimage {

// Four bytes compared and stored as one word, least significant byte first:
// Red, Green, Blue (signed curve amounts) and Gray (grey mix, 170 = full grey).
struct ColorTune {
  std::int8_t red = 0;
  std::int8_t green = 0;
  std::int8_t blue = 0;
  std::uint8_t gray = 0;

  // The tune as its 32-bit word.
  constexpr std::uint32_t word() const {
    return static_cast<std::uint8_t>(red) | (static_cast<std::uint32_t>(static_cast<std::uint8_t>(green)) << 8) |
           (static_cast<std::uint32_t>(static_cast<std::uint8_t>(blue)) << 16) |
           (static_cast<std::uint32_t>(gray) << 24);
  }
  // The tune stored in a 32-bit word.
  static constexpr ColorTune fromWord(std::uint32_t w) {
    return {static_cast<std::int8_t>(w & 0xFF), static_cast<std::int8_t>((w >> 8) & 0xFF),
            static_cast<std::int8_t>((w >> 16) & 0xFF), static_cast<std::uint8_t>(w >> 24)};
  }
  friend constexpr bool operator==(ColorTune a, ColorTune b) { return a.word() == b.word(); }
};

// No change.
inline constexpr ColorTune kNormalTune = ColorTune::fromWord(0x00000000);
// Full grey.
inline constexpr ColorTune kMonochromeTune = ColorTune::fromWord(0xAA000000);
// Warm brown tone.
inline constexpr ColorTune kSepiaTune = ColorTune::fromWord(0x649C0A64);

// The tuned colour of `rgb` (0x00RRGGBB); integer arithmetic, divisions toward zero.
std::uint32_t tuneColor(std::uint32_t rgb, ColorTune tune);

// The tone curve of one channel value for a signed amount; always 0..255.
int tuneChannel(int x, int amount);

// Each channel c becomes 255 - c; the fourth byte stays 0.
constexpr std::uint32_t negativeColor(std::uint32_t rgb) { return (rgb ^ 0x00FFFFFFu) & 0x00FFFFFFu; }

// The tune followed by the optional negative, with the curves tabulated so the
// renderer pays one grey mix and three look-ups per pixel.
class ColourStage {
 public:
  ColourStage(ColorTune tune, bool negative);

  // Same result as tuneColor (then negativeColor when asked for).
  std::uint32_t apply(std::uint32_t rgb) const {
    int r = (rgb >> 16) & 0xFF, g = (rgb >> 8) & 0xFF, b = rgb & 0xFF;
    if (gray_ != 0) {
      const int keep = 510 - 2 * gray_;
      const int r1 = (gray_ * (g + b) + r * keep) / 510;
      const int g1 = (gray_ * (r + b) + g * keep) / 510;
      const int b1 = (gray_ * (r + g) + b * keep) / 510;
      r = r1;
      g = g1;
      b = b1;
    }
    return (std::uint32_t{red_[r]} << 16) | (std::uint32_t{green_[g]} << 8) | blue_[b];
  }

  // The grey mix amount g (0 leaves the channels unmixed).
  int gray() const { return gray_; }
  // The 256-entry curve, negative included, of channel 0 blue, 1 green, 2 red.
  const std::uint8_t* curve(int channel) const {
    return channel == 0 ? blue_.data() : channel == 1 ? green_.data() : red_.data();
  }
  // True when every curve leaves its channel as it is.
  bool identityCurves() const { return identity_; }
  // The same curve as words already in their place of a pixel word (blue
  // bits 0-7, green 8-15, red 16-23), for vector look-ups.
  const std::uint32_t* wideCurve(int channel) const { return wide_[channel].data(); }

 private:
  int gray_;
  bool identity_ = true;
  std::array<std::uint8_t, 256> red_{};
  std::array<std::uint8_t, 256> green_{};
  std::array<std::uint8_t, 256> blue_{};
  std::array<std::array<std::uint32_t, 256>, 3> wide_{};
};

}  // namespace picsort::rotateimage
