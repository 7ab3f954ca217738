#include "graphics/colour_profile.h"

#include <lcms2.h>

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace picsort::graphics {

namespace {

struct ProfileRelease {
  void operator()(void* profile) const { cmsCloseProfile(profile); }
};
struct TransformRelease {
  void operator()(void* transform) const { cmsDeleteTransform(transform); }
};
using ProfilePtr = std::unique_ptr<void, ProfileRelease>;
using TransformPtr = std::unique_ptr<void, TransformRelease>;

// Colorants as profiles store them (D50, 1/65536 steps) and tone curves at
// every 8-bit level may differ by rounding between sRGB profiles of different makers.
constexpr double kColorantTolerance = 0.002;
constexpr float kCurveTolerance = 0.5f / 255.0f;

bool sameColorant(cmsHPROFILE a, cmsHPROFILE b, cmsTagSignature tag) {
  const auto* x = static_cast<const cmsCIEXYZ*>(cmsReadTag(a, tag));
  const auto* y = static_cast<const cmsCIEXYZ*>(cmsReadTag(b, tag));
  return x != nullptr && y != nullptr && std::abs(x->X - y->X) < kColorantTolerance &&
         std::abs(x->Y - y->Y) < kColorantTolerance && std::abs(x->Z - y->Z) < kColorantTolerance;
}

bool sameCurve(cmsHPROFILE a, cmsHPROFILE b, cmsTagSignature tag) {
  const auto* x = static_cast<const cmsToneCurve*>(cmsReadTag(a, tag));
  const auto* y = static_cast<const cmsToneCurve*>(cmsReadTag(b, tag));
  if (x == nullptr || y == nullptr) return false;
  for (int level = 0; level <= 255; level += 5) {
    const float v = static_cast<float>(level) / 255.0f;
    if (std::abs(cmsEvalToneCurveFloat(x, v) - cmsEvalToneCurveFloat(y, v)) > kCurveTolerance) return false;
  }
  return true;
}

// A matrix-shaper profile with sRGB's primaries and curves, whoever wrote it.
bool isSrgb(cmsHPROFILE profile, cmsHPROFILE srgb) {
  if (cmsGetColorSpace(profile) != cmsSigRgbData || !cmsIsMatrixShaper(profile)) return false;
  for (cmsTagSignature tag : {cmsSigRedColorantTag, cmsSigGreenColorantTag, cmsSigBlueColorantTag}) {
    if (!sameColorant(profile, srgb, tag)) return false;
  }
  for (cmsTagSignature tag : {cmsSigRedTRCTag, cmsSigGreenTRCTag, cmsSigBlueTRCTag}) {
    if (!sameCurve(profile, srgb, tag)) return false;
  }
  return true;
}

TransformPtr makeTransform(cmsHPROFILE from, cmsUInt32Number inFormat, cmsHPROFILE srgb, cmsUInt32Number outFormat) {
  return TransformPtr(cmsCreateTransform(from, inFormat, srgb, outFormat, INTENT_PERCEPTUAL, cmsFLAGS_NOCACHE));
}

bool convertPalette(cmsHPROFILE from, bool grey, cmsHPROFILE srgb, Dib& picture) {
  const TransformPtr transform = makeTransform(from, grey ? TYPE_GRAY_8 : TYPE_RGB_8, srgb, TYPE_RGB_8);
  if (!transform) return false;
  std::vector<std::uint32_t> colours = picture.palette();
  std::vector<std::uint8_t> in;
  for (std::uint32_t c : colours) {
    if (grey) {
      in.push_back(static_cast<std::uint8_t>(c >> 8));  // grey tables repeat the level in every component
    } else {
      in.insert(in.end(),
                {static_cast<std::uint8_t>(c >> 16), static_cast<std::uint8_t>(c >> 8), static_cast<std::uint8_t>(c)});
    }
  }
  std::vector<std::uint8_t> out(colours.size() * 3);
  cmsDoTransform(transform.get(), in.data(), out.data(), static_cast<cmsUInt32Number>(colours.size()));
  for (std::size_t i = 0; i < colours.size(); ++i) {
    colours[i] = (std::uint32_t{out[3 * i]} << 16) | (std::uint32_t{out[3 * i + 1]} << 8) | out[3 * i + 2];
  }
  picture.setPalette(std::move(colours));
  return true;
}

// The embedded profile and sRGB, open, when the profile calls for a
// conversion of a picture with (or without) a colour table: an RGB profile, or
// a grey one for a table, that is not sRGB itself.
struct Profiles {
  ProfilePtr embedded, srgb;
  bool grey = false;
};

bool openForConversion(std::span<const std::uint8_t> profile, bool indexed, Profiles& opened) {
  if (profile.empty()) return false;
  opened.embedded.reset(cmsOpenProfileFromMem(profile.data(), static_cast<cmsUInt32Number>(profile.size())));
  if (!opened.embedded) return false;
  const cmsColorSpaceSignature space = cmsGetColorSpace(opened.embedded.get());
  opened.grey = space == cmsSigGrayData;
  if (space != cmsSigRgbData && !(opened.grey && indexed)) return false;
  opened.srgb.reset(cmsCreate_sRGBProfile());
  return opened.srgb && !isSrgb(opened.embedded.get(), opened.srgb.get());
}

// Little CMS converts about 150 megapixels a second on one core, so a camera
// picture is converted on several threads at once. The rows are dealt out in
// small chunks as they become ready: on a busy machine a thread that gets no
// core holds back only its current chunk, as the others take over the rest.
constexpr std::size_t kPixelsPerThread = std::size_t{1} << 20;
constexpr std::size_t kMaxThreads = 12;
constexpr std::size_t kPixelsPerChunk = std::size_t{1} << 18;
// Alongside a decode, a row costs Little CMS about two and a half times what
// it costs libjpeg: four helpers keep pace, and more only take cores and
// memory bandwidth from the decoder (measured on a 24 MP picture).
constexpr std::size_t kHelpersAlongsideDecode = 4;

}  // namespace

struct SrgbRowConversion::State {
  Profiles profiles;
  TransformPtr transform;
  bool started = false;
  bool usable = true;
  // Keeps the pixel buffer alive should the decoder drop the picture while helpers still convert it.
  Dib keep;
  std::uint8_t* bits = nullptr;
  std::size_t stride = 0, width = 0, rows = 0, chunkRows = 1;
  std::mutex mutex;
  std::condition_variable more;
  std::size_t ready = 0, claimed = 0;
  bool closing = false;
  std::vector<std::jthread> helpers;

  bool start(Dib& picture, std::size_t rowsDone);
  void convertRows(std::size_t first, std::size_t count) const;
  void work();
};

bool SrgbRowConversion::State::start(Dib& picture, std::size_t rowsDone) {
  if (picture.empty() || (picture.bitCount() != 24 && picture.bitCount() != 32)) return false;
  const cmsUInt32Number format = picture.bitCount() == 32 ? TYPE_BGRA_8 : TYPE_BGR_8;
  transform = makeTransform(profiles.embedded.get(), format, profiles.srgb.get(), format);
  if (!transform) return false;
  // The buffer is taken before it is shared, so writing through it copies nothing.
  bits = picture.mutableBits();
  keep = picture;
  stride = picture.stride();
  width = static_cast<std::size_t>(picture.width());
  rows = static_cast<std::size_t>(picture.height());
  chunkRows = std::clamp<std::size_t>(kPixelsPerChunk / width, 1, rows);
  const std::size_t chunks = (rows + chunkRows - 1) / chunkRows;
  const std::size_t threads = std::clamp<std::size_t>(
      rows * width / kPixelsPerThread, 1,
      std::min({kMaxThreads, chunks, std::size_t{std::max(1u, std::thread::hardware_concurrency())}}));
  // A whole picture at once is converted by every thread; rows still decoding by a few.
  const std::size_t helperCount = rowsDone >= rows ? threads - 1 : std::min(threads - 1, kHelpersAlongsideDecode);
  for (std::size_t helper = 0; helper < helperCount; ++helper) {
    try {
      helpers.emplace_back([this] { work(); });
    } catch (const std::system_error&) {
      break;  // no thread to spare: the others take its chunks
    }
  }
  return true;
}

void SrgbRowConversion::State::convertRows(std::size_t first, std::size_t count) const {
  // In place: lcms leaves the fourth byte of 32-bit pixels as it is. The
  // transform keeps no per-call cache (cmsFLAGS_NOCACHE), so threads may share it.
  // Rows count from the top; the buffer holds them bottom-up, so they lie in one block ending at row `first`.
  std::uint8_t* block = bits + (rows - first - count) * stride;
  const auto lineBytes = static_cast<cmsUInt32Number>(stride);
  cmsDoTransformLineStride(transform.get(), block, block, static_cast<cmsUInt32Number>(width),
                           static_cast<cmsUInt32Number>(count), lineBytes, lineBytes, 0, 0);
}

void SrgbRowConversion::State::work() {
  for (;;) {
    std::size_t first = 0, count = 0;
    {
      std::unique_lock lock(mutex);
      // A whole chunk, or once the decode is over whatever is left.
      more.wait(lock, [this] { return closing || ready - claimed >= chunkRows; });
      if (claimed == ready) return;
      first = claimed;
      count = std::min(chunkRows, ready - claimed);
      claimed += count;
    }
    convertRows(first, count);
  }
}

SrgbRowConversion::SrgbRowConversion(std::span<const std::uint8_t> profile) : state_(std::make_unique<State>()) {
  if (!openForConversion(profile, false, state_->profiles)) state_.reset();
}

SrgbRowConversion::~SrgbRowConversion() { finish(); }

void SrgbRowConversion::rowsReady(Dib& picture, int rowsDone) noexcept {
  if (!state_ || !state_->usable) return;
  if (!state_->started) {
    state_->started = true;
    state_->usable = state_->start(picture, static_cast<std::size_t>(std::max(rowsDone, 0)));
    if (!state_->usable) return;
  }
  {
    const std::lock_guard lock(state_->mutex);
    state_->ready =
        std::clamp<std::size_t>(static_cast<std::size_t>(std::max(rowsDone, 0)), state_->ready, state_->rows);
    if (state_->ready - state_->claimed < state_->chunkRows) return;
  }
  state_->more.notify_one();
}

bool SrgbRowConversion::finish() noexcept {
  if (!state_ || !state_->started || !state_->usable) return false;
  {
    const std::lock_guard lock(state_->mutex);
    state_->closing = true;
  }
  state_->more.notify_all();
  state_->work();
  state_->helpers.clear();
  state_->usable = false;
  state_->keep.clear();
  return state_->ready == state_->rows;
}

bool convertToSrgb(std::span<const std::uint8_t> profile, Dib& picture) {
  if (picture.empty() || picture.bits() == nullptr) return false;
  if (picture.bitCount() > 8) {
    SrgbRowConversion conversion(profile);
    conversion.rowsReady(picture, picture.height());
    return conversion.finish();
  }
  Profiles opened;
  if (!openForConversion(profile, true, opened)) return false;
  return convertPalette(opened.embedded.get(), opened.grey, opened.srgb.get(), picture);
}

}  // namespace picsort::graphics
