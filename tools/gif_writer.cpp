#include "tools/gif_writer.h"

#include <gif_lib.h>

#include <memory>

namespace picsort::testing {

namespace {

int appendBytes(GifFileType* gif, const GifByteType* data, int length) {
  static_cast<std::string*>(gif->UserData)->append(reinterpret_cast<const char*>(data), length);
  return length;
}

struct FreeMap {
  void operator()(ColorMapObject* map) const { GifFreeMapObject(map); }
};
using MapPtr = std::unique_ptr<ColorMapObject, FreeMap>;

MapPtr makeMap(const std::vector<std::uint32_t>& colours) {
  if (colours.empty()) return nullptr;
  std::vector<GifColorType> entries;
  for (std::uint32_t c : colours) {
    entries.push_back(
        {static_cast<GifByteType>(c >> 16), static_cast<GifByteType>(c >> 8), static_cast<GifByteType>(c)});
  }
  return MapPtr(GifMakeMapObject(static_cast<int>(entries.size()), entries.data()));
}

bool writeFrame(GifFileType* gif, const GifFrame& frame) {
  if (frame.transparent >= 0) {
    GraphicsControlBlock control{};
    control.TransparentColor = frame.transparent;
    GifByteType block[4];
    const std::size_t length = EGifGCBToExtension(&control, block);
    if (EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(length), block) == GIF_ERROR) return false;
  }
  const MapPtr local = makeMap(frame.colours);
  if (EGifPutImageDesc(gif, frame.left, frame.top, frame.width, frame.height, frame.interlaced, local.get()) ==
      GIF_ERROR) {
    return false;
  }
  static constexpr int kFirst[] = {0, 4, 2, 1};
  static constexpr int kStep[] = {8, 8, 4, 2};
  for (int pass = 0; pass < (frame.interlaced ? 4 : 1); ++pass) {
    for (int y = frame.interlaced ? kFirst[pass] : 0; y < frame.height; y += frame.interlaced ? kStep[pass] : 1) {
      auto* row = const_cast<GifPixelType*>(frame.indices.data() + static_cast<std::size_t>(y) * frame.width);
      if (EGifPutLine(gif, row, frame.width) == GIF_ERROR) return false;
    }
  }
  return true;
}

}  // namespace

std::string encodeGif(const GifPicture& picture) {
  std::string out;
  int error = 0;
  GifFileType* gif = EGifOpen(&out, appendBytes, &error);
  if (!gif) return {};
  EGifSetGifVersion(gif, true);
  const MapPtr global = makeMap(picture.colours);
  bool ok = EGifPutScreenDesc(gif, picture.width, picture.height, 8, picture.background, global.get()) != GIF_ERROR;
  for (const GifFrame& frame : picture.frames) ok = ok && writeFrame(gif, frame);
  ok = EGifCloseFile(gif, &error) != GIF_ERROR && ok;
  return ok ? out : std::string();
}

}  // namespace picsort::testing
