#include <cerrno>
#include <new>
#include <optional>
#include <vector>

#include "graphics/bmp_file_io.h"
#include "graphics/jpeg_codec.h"
#include "graphics/jpeg_markers.h"
#include "graphics/jpeg_rows.h"
#include "graphics/jpeg_session.h"
#include "graphics/picture_budget.h"

namespace picsort::graphics {

namespace {

using jpeg::Decompressor;

// JPEG files are compressed; one bigger than a raw 24-bit picture at the cap is not a picture.
constexpr std::size_t kMaxFileBytes = 3 * kMaxPixels;

// Arithmetic-coded frames up to this many pixels need not be backed by their data.
constexpr std::uint64_t kUnbackedArithmeticPixels = std::uint64_t{1} << 24;

// Every JPEG starts with the start-of-image marker.
constexpr std::uint8_t kSignature[] = {0xFF, 0xD8};

// Room for metadata and embedded previews beside the picture's own data.
constexpr std::uint64_t kMetadataSlack = std::uint64_t{64} << 20;

// The longest JPEG file a frame can make: a sample never costs more than 8
// bytes (27-bit codes per coefficient, doubled by byte stuffing). 0 when the
// frame header is beyond the head.
std::uint64_t largestFile(std::span<const std::uint8_t> head) {
  const std::optional<jpeg::FrameSize> frame = jpeg::findFrameSize(head);
  if (!frame) return 0;
  return std::uint64_t{frame->width} * frame->height * static_cast<std::uint64_t>(frame->components) * 8 +
         kMetadataSlack;
}

// What one decode asks for.
struct DecodeRequest {
  bool quantise = false;  // 236 colours into 8 bits
  bool fast = false;      // fast DCT (and one-pass ordered dithering)
  const JpegScaleRule* scale = nullptr;
};

// The libjpeg work of one decode; only plain data, see jpeg_session.h.
struct DecodeJob {
  j_decompress_ptr info;
  const std::uint8_t* data;
  unsigned long size;
  JSAMPROW* rows;          // one per output row, into the picture
  std::uint8_t* cmykRow;   // scratch row for CMYK output, or null
  std::uint32_t* palette;  // 256 entries, filled when quantising
  int paletteSize;
  const JpegRowsDecoded* rowsDecoded;  // told of the rows done, or null
};

void readHeaderStep(void* context) {
  auto* job = static_cast<DecodeJob*>(context);
  jpeg_mem_src(job->info, job->data, job->size);
  jpeg_read_header(job->info, TRUE);
}

void dimensionsStep(void* context) { jpeg_calc_output_dimensions(static_cast<DecodeJob*>(context)->info); }

void decodeStep(void* context) {
  auto* job = static_cast<DecodeJob*>(context);
  j_decompress_ptr info = job->info;
  jpeg_start_decompress(info);
  if (info->quantize_colors) {
    job->paletteSize = info->actual_number_of_colors;
    for (int i = 0; i < job->paletteSize; ++i) {
      job->palette[i] = (std::uint32_t{info->colormap[0][i]} << 16) | (std::uint32_t{info->colormap[1][i]} << 8) |
                        info->colormap[2][i];
    }
  }
  while (info->output_scanline < info->output_height) {
    const JDIMENSION y = info->output_scanline;
    if (job->cmykRow != nullptr) {
      JSAMPROW scratch = job->cmykRow;
      if (jpeg_read_scanlines(info, &scratch, 1) != 1) break;
      jpeg::cmykToBgr(job->cmykRow, static_cast<int>(info->output_width), info->saw_Adobe_marker, job->rows[y]);
    } else if (jpeg_read_scanlines(info, job->rows + y, info->output_height - y) == 0) {
      break;
    }
    if (job->rowsDecoded != nullptr) (*job->rowsDecoded)(static_cast<int>(info->output_scanline));
  }
  if (info->output_scanline == info->output_height) jpeg_finish_decompress(info);
}

int validDenominator(int d) { return d >= 8 ? 8 : d >= 4 ? 4 : d >= 2 ? 2 : 1; }

// Sets colour space, transform, quantiser and scale; false for colour spaces we cannot show.
bool configure(jpeg_decompress_struct& info, const DecodeRequest& request) {
  info.dct_method = request.fast ? JDCT_IFAST : JDCT_ISLOW;
  info.do_block_smoothing = TRUE;
  switch (info.jpeg_color_space) {
    case JCS_GRAYSCALE:
      info.out_color_space = JCS_GRAYSCALE;
      return true;
    case JCS_CMYK:
    case JCS_YCCK:
      info.out_color_space = JCS_CMYK;  // libjpeg turns YCCK into CMYK; we finish to B,G,R
      return true;
    case JCS_YCbCr:
    case JCS_RGB:
      break;
    default:
      return false;
  }
  if (!request.quantise) {
    info.out_color_space = JCS_EXT_BGR;  // the picture's own sample order, rows written in place
    return true;
  }
  info.out_color_space = JCS_RGB;
  info.quantize_colors = TRUE;
  info.desired_number_of_colors = 236;
  info.two_pass_quantize = request.fast ? FALSE : TRUE;
  info.dither_mode = request.fast ? JDITHER_ORDERED : JDITHER_FS;
  return true;
}

std::vector<std::uint32_t> greyPalette() {
  std::vector<std::uint32_t> palette(256);
  for (std::uint32_t i = 0; i < 256; ++i) palette[i] = i * 0x010101u;
  return palette;
}

JpegResult fail(JpegStatus status, const char* detail) {
  return {status, status == JpegStatus::OutOfMemory ? ENOMEM : 0, detail};
}

// The 8 × 8 blocks of every component, as the frame header sizes them.
std::uint64_t blockCount(const jpeg_decompress_struct& info) {
  std::uint64_t blocks = 0;
  for (int c = 0; c < info.num_components; ++c) {
    blocks += std::uint64_t{info.comp_info[c].width_in_blocks} * info.comp_info[c].height_in_blocks;
  }
  return blocks;
}

// Refuses a frame that the file cannot hold or that would take too long,
// before anything is allocated. A Huffman code is at least one bit, so each
// block of each component costs at least one bit of the data after the first
// scan header. An arithmetic coder has no such floor (a flat picture takes a
// few hundred bytes at any size), so its files are held to an eighth of a bit
// per block only above kUnbackedArithmeticPixels (below it, at most 48 MB).
JpegResult checkClaims(const jpeg_decompress_struct& info, std::span<const std::uint8_t> bytes) {
  const std::uint64_t data = info.src->bytes_in_buffer;
  const bool backed = info.arith_code
                          ? std::uint64_t{info.image_width} * info.image_height <= kUnbackedArithmeticPixels ||
                                data * 64 >= blockCount(info)
                          : data * 8 >= blockCount(info);
  if (!backed) {
    return fail(JpegStatus::Truncated, "the data is too short for the frame size");
  }
  if (info.progressive_mode && !jpeg::scansAllowed(jpeg::countScans(bytes), info.image_width, info.image_height)) {
    return fail(JpegStatus::TooManyScans, "too many scans for the picture size");
  }
  return {};
}

// The memory a decode takes besides the picture: the file's bytes and, for a
// file of several scans, libjpeg's whole-frame coefficient buffer.
std::uint64_t workingBytes(jpeg_decompress_struct& info, std::size_t fileBytes) {
  const std::uint64_t coefficients = jpeg_has_multiple_scans(&info) ? blockCount(info) * DCTSIZE2 * sizeof(JCOEF) : 0;
  return coefficients + fileBytes;
}

JpegResult decode(std::span<const std::uint8_t> bytes, const DecodeRequest& request, Dib& out,
                  const JpegProgress* progress, const JpegRowsDecoded* rowsDecoded = nullptr) {
  Decompressor session(progress);
  if (!session.create()) return session.failure();
  jpeg_decompress_struct& info = session.info();
  DecodeJob job{&info, bytes.data(), static_cast<unsigned long>(bytes.size()), nullptr, nullptr, nullptr, 0, nullptr};
  if (rowsDecoded != nullptr && *rowsDecoded) job.rowsDecoded = rowsDecoded;
  if (!session.run(readHeaderStep, &job)) return session.failure();
  if (static_cast<std::uint64_t>(info.image_width) * info.image_height > kMaxPixels) {
    return fail(JpegStatus::TooLarge, "too many pixels");
  }
  if (JpegResult claims = checkClaims(info, bytes); !claims.ok()) return claims;
  if (!configure(info, request)) return fail(JpegStatus::Unsupported, "unsupported colour space");
  if (request.scale != nullptr && *request.scale) {
    info.scale_num = 1;
    info.scale_denom = static_cast<unsigned>(
        validDenominator((*request.scale)(static_cast<int>(info.image_width), static_cast<int>(info.image_height))));
  }
  if (!session.run(dimensionsStep, &job)) return session.failure();

  const bool eightBit = info.out_color_space == JCS_GRAYSCALE || info.quantize_colors;
  const std::uint64_t pictureSize = pictureBytes(info.output_width, info.output_height, eightBit ? 8 : 24);
  const std::uint64_t working = workingBytes(info, bytes.size());
  if (pictureSize > pictureBudgetBytes() || working > pictureBudgetBytes() - pictureSize) {
    return fail(JpegStatus::TooLarge, "above the picture memory budget");
  }
  // libjpeg's own large buffers get what the budget leaves; beyond it libjpeg fails instead of allocating.
  info.mem->max_memory_to_use = static_cast<long>(pictureBudgetBytes() - pictureSize - bytes.size());
  std::vector<JSAMPROW> rows;
  std::vector<std::uint8_t> cmykRow;
  std::vector<std::uint32_t> palette;
  try {
    // Every row is decoded into the bitmap; a decode that ends early fails and clears it.
    if (!out.create(static_cast<int>(info.output_width), static_cast<int>(info.output_height), eightBit ? 8 : 24,
                    DibContents::Overwritten)) {
      return fail(JpegStatus::TooLarge, "picture size refused");
    }
    rows.resize(info.output_height);
    for (JDIMENSION y = 0; y < info.output_height; ++y) rows[y] = out.mutableRow(static_cast<int>(y));
    if (info.out_color_space == JCS_CMYK) cmykRow.resize(std::size_t{info.output_width} * 4);
    if (info.quantize_colors) palette.resize(256);
  } catch (const std::bad_alloc&) {
    return fail(JpegStatus::OutOfMemory, "pixel buffer");
  }
  job.rows = rows.data();
  job.cmykRow = cmykRow.empty() ? nullptr : cmykRow.data();
  job.palette = palette.data();
  if (!session.run(decodeStep, &job)) return session.failure();
  if (info.output_scanline < info.output_height) return fail(JpegStatus::Truncated, "rows missing");
  if (info.out_color_space == JCS_GRAYSCALE) {
    out.setPalette(greyPalette());
  } else if (info.quantize_colors) {
    palette.resize(static_cast<std::size_t>(job.paletteSize));
    out.setPalette(std::move(palette));
  }
  return {};
}

JpegResult finish(JpegResult result, Dib& out) {
  if (!result.ok()) out.clear();
  return result;
}

JpegResult readFile(const std::string& path, std::vector<std::uint8_t>& bytes) {
  const fileio::FileIoResult io = fileio::readWholeFile(path, kMaxFileBytes, bytes, kSignature, largestFile);
  if (io.unrecognised) return fail(JpegStatus::Corrupt, "not a JPEG file");
  if (io.tooLarge) return fail(JpegStatus::TooLarge, "file too large");
  if (!io.ok()) return {JpegStatus::IoError, io.error, "cannot read file"};
  return {};
}

DecodeRequest fullRequest(const JpegOptions& options) { return {options.eightBit, options.speed, nullptr}; }

}  // namespace

JpegResult decodeJpeg(std::span<const std::uint8_t> bytes, const JpegOptions& options, Dib& out,
                      const JpegProgress& progress, const JpegRowsDecoded& rowsDecoded) {
  if (progress) progress(JpegStage::Start, 0);
  JpegResult result = decode(bytes, fullRequest(options), out, &progress, &rowsDecoded);
  if (progress) {
    if (result.ok()) progress(JpegStage::Running, 100);
    progress(JpegStage::End, result.ok() ? 100 : 0);
  }
  return finish(std::move(result), out);
}

JpegResult decodeJpeg(const std::string& path, const JpegOptions& options, Dib& out, const JpegProgress& progress,
                      const JpegRowsDecoded& rowsDecoded) {
  std::vector<std::uint8_t> bytes;
  if (JpegResult r = readFile(path, bytes); !r.ok()) return finish(std::move(r), out);
  return decodeJpeg(std::span<const std::uint8_t>(bytes), options, out, progress, rowsDecoded);
}

JpegScaleRule fixedJpegScale(int denominator) {
  return [d = validDenominator(denominator)](int, int) { return d; };
}

JpegScaleRule jpegScaleCovering(int width, int height) {
  return [width, height](int fullWidth, int fullHeight) {
    for (int d = 8; d > 1; d /= 2) {
      // libjpeg rounds the reduced size up.
      if ((fullWidth + d - 1) / d >= width && (fullHeight + d - 1) / d >= height) return d;
    }
    return 1;
  };
}

JpegResult decodeJpegScaled(std::span<const std::uint8_t> bytes, const JpegScaleRule& scale, Dib& out) {
  return finish(decode(bytes, DecodeRequest{false, true, &scale}, out, nullptr), out);
}

JpegResult decodeJpegScaled(const std::string& path, const JpegScaleRule& scale, Dib& out) {
  std::vector<std::uint8_t> bytes;
  if (JpegResult r = readFile(path, bytes); !r.ok()) return finish(std::move(r), out);
  return decodeJpegScaled(std::span<const std::uint8_t>(bytes), scale, out);
}

}  // namespace picsort::graphics
