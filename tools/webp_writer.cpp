#include "tools/webp_writer.h"

#include <webp/encode.h>
#include <webp/mux.h>

#include <memory>

namespace picsort::testing {

namespace {

struct FreeWebp {
  void operator()(std::uint8_t* bytes) const { WebPFree(bytes); }
};
struct DeleteAnimEncoder {
  void operator()(WebPAnimEncoder* encoder) const { WebPAnimEncoderDelete(encoder); }
};
struct DeleteMux {
  void operator()(WebPMux* mux) const { WebPMuxDelete(mux); }
};

// `bitstream` with the chunks that are not empty; empty when libwebp refused.
std::string withChunks(const std::string& bitstream, const WebpChunks& chunks) {
  const WebPData image{reinterpret_cast<const std::uint8_t*>(bitstream.data()), bitstream.size()};
  const std::unique_ptr<WebPMux, DeleteMux> mux(WebPMuxCreate(&image, 1));
  if (!mux) return {};
  for (const auto& [name, bytes] : {std::pair{"ICCP", &chunks.iccp}, std::pair{"EXIF", &chunks.exif}}) {
    const WebPData chunk{bytes->data(), bytes->size()};
    if (!bytes->empty() && WebPMuxSetChunk(mux.get(), name, &chunk, 1) != WEBP_MUX_OK) return {};
  }
  WebPData assembled;
  WebPDataInit(&assembled);
  if (WebPMuxAssemble(mux.get(), &assembled) != WEBP_MUX_OK) return {};
  std::string bytes(reinterpret_cast<const char*>(assembled.bytes), assembled.size);
  WebPDataClear(&assembled);
  return bytes;
}

struct FreePicture {
  void operator()(WebPPicture* picture) const { WebPPictureFree(picture); }
};

}  // namespace

std::string encodeWebp(const WebpFrame& frame, bool alpha, const WebpChunks& chunks) {
  std::uint8_t* output = nullptr;
  std::size_t size = 0;
  if (alpha) {
    size = WebPEncodeLosslessRGBA(frame.rgba.data(), frame.width, frame.height, frame.width * 4, &output);
  } else {
    std::vector<std::uint8_t> rgb;
    for (std::size_t i = 0; i < frame.rgba.size(); i += 4) rgb.insert(rgb.end(), &frame.rgba[i], &frame.rgba[i] + 3);
    size = WebPEncodeLosslessRGB(rgb.data(), frame.width, frame.height, frame.width * 3, &output);
  }
  const std::unique_ptr<std::uint8_t, FreeWebp> owned(output);
  if (!size) return {};
  const std::string bitstream(reinterpret_cast<const char*>(output), size);
  return chunks.iccp.empty() && chunks.exif.empty() ? bitstream : withChunks(bitstream, chunks);
}

std::string encodeWebpAnimation(const std::vector<WebpFrame>& frames) {
  if (frames.empty()) return {};
  WebPAnimEncoderOptions options;
  WebPConfig config;
  if (!WebPAnimEncoderOptionsInit(&options) || !WebPConfigInit(&config)) return {};
  config.lossless = 1;
  const std::unique_ptr<WebPAnimEncoder, DeleteAnimEncoder> encoder(
      WebPAnimEncoderNew(frames[0].width, frames[0].height, &options));
  if (!encoder) return {};
  int timestamp = 0;
  for (const WebpFrame& frame : frames) {
    WebPPicture picture;
    if (!WebPPictureInit(&picture)) return {};
    picture.use_argb = 1;
    picture.width = frame.width;
    picture.height = frame.height;
    const std::unique_ptr<WebPPicture, FreePicture> owned(&picture);
    if (!WebPPictureImportRGBA(&picture, frame.rgba.data(), frame.width * 4)) return {};
    if (!WebPAnimEncoderAdd(encoder.get(), &picture, timestamp, &config)) return {};
    timestamp += 100;
  }
  if (!WebPAnimEncoderAdd(encoder.get(), nullptr, timestamp, nullptr)) return {};
  WebPData data;
  WebPDataInit(&data);
  if (!WebPAnimEncoderAssemble(encoder.get(), &data)) return {};
  std::string bytes(reinterpret_cast<const char*>(data.bytes), data.size);
  WebPDataClear(&data);
  return bytes;
}

}  // namespace picsort::testing
