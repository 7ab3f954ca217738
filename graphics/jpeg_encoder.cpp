#include <algorithm>
#include <cerrno>
#include <new>
#include <vector>

#include "graphics/bmp_file_io.h"
#include "graphics/jpeg_codec.h"
#include "graphics/jpeg_rows.h"
#include "graphics/jpeg_session.h"

namespace picsort::graphics {

namespace {

using jpeg::Compressor;

// A JPEG segment's body after its two length bytes.
constexpr std::size_t kMaxSegmentBody = 65533;

// The libjpeg work of one encode; only plain data, see jpeg_session.h.
struct EncodeJob {
  j_compress_ptr info;
  const Dib* picture;
  unsigned char** buffer;
  unsigned long* size;
  std::uint8_t* scratch;  // one B,G,R row for depths libjpeg cannot read directly, or null
  int quality;
  const std::uint8_t* exif;  // APP1 body, or null
  unsigned exifSize;
};

void encodeStep(void* context) {
  auto* job = static_cast<EncodeJob*>(context);
  j_compress_ptr info = job->info;
  const Dib& picture = *job->picture;
  jpeg_mem_dest(info, job->buffer, job->size);
  info->image_width = static_cast<JDIMENSION>(picture.width());
  info->image_height = static_cast<JDIMENSION>(picture.height());
  info->input_components = picture.bitCount() == 32 ? 4 : 3;
  info->in_color_space = picture.bitCount() == 32 ? JCS_EXT_BGRX : JCS_EXT_BGR;
  jpeg_set_defaults(info);
  jpeg_set_quality(info, job->quality, TRUE);
  // An Exif file starts with its APP1 segment rather than JFIF's APP0.
  if (job->exif != nullptr) info->write_JFIF_header = FALSE;
  jpeg_start_compress(info, TRUE);
  if (job->exif != nullptr) jpeg_write_marker(info, JPEG_APP0 + 1, job->exif, job->exifSize);
  while (info->next_scanline < info->image_height) {
    const int y = static_cast<int>(info->next_scanline);
    JSAMPROW row = job->scratch;
    if (row == nullptr) {
      // libjpeg only reads the rows it is given.
      row = const_cast<JSAMPROW>(picture.row(y));
    } else {
      jpeg::dibRowToBgr(picture, y, row);
    }
    jpeg_write_scanlines(info, &row, 1);
  }
  jpeg_finish_compress(info);
}

JpegResult encode(const Dib& picture, int quality, std::span<const std::uint8_t> exif, std::vector<std::uint8_t>& out) {
  if (picture.empty() || picture.bits() == nullptr) return {JpegStatus::EmptyPicture, 0, "no picture"};
  if (exif.size() > kMaxSegmentBody) return {JpegStatus::Unsupported, 0, "EXIF block longer than one segment"};
  std::vector<std::uint8_t> scratch;
  try {
    if (picture.bitCount() != 24 && picture.bitCount() != 32) {
      scratch.resize(static_cast<std::size_t>(picture.width()) * 3);
    }
  } catch (const std::bad_alloc&) {
    return {JpegStatus::OutOfMemory, ENOMEM, "row buffer"};
  }
  Compressor session;
  if (!session.create()) return session.failure();
  EncodeJob job{&session.info(),
                &picture,
                session.buffer(),
                session.size(),
                scratch.empty() ? nullptr : scratch.data(),
                std::clamp(quality, 0, 100),
                exif.empty() ? nullptr : exif.data(),
                static_cast<unsigned>(exif.size())};
  if (!session.run(encodeStep, &job)) return session.failure();
  try {
    out.assign(*session.buffer(), *session.buffer() + *session.size());
  } catch (const std::bad_alloc&) {
    return {JpegStatus::OutOfMemory, ENOMEM, "output buffer"};
  }
  return {};
}

}  // namespace

JpegResult encodeJpeg(const Dib& picture, int quality, std::vector<std::uint8_t>& out,
                      std::span<const std::uint8_t> exif) {
  out.clear();
  return encode(picture, quality, exif, out);
}

JpegResult encodeJpeg(const Dib& picture, int quality, const std::string& path, std::span<const std::uint8_t> exif) {
  std::vector<std::uint8_t> bytes;
  if (JpegResult r = encodeJpeg(picture, quality, bytes, exif); !r.ok()) return r;
  const fileio::FileIoResult io = fileio::writeWholeFile(path, bytes);
  if (!io.ok()) return {JpegStatus::IoError, io.error, "cannot write file"};
  return {};
}

}  // namespace picsort::graphics
