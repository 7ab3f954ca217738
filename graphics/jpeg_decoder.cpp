#include <algorithm>
#include <cerrno>
#include <new>
#include <vector>

#include "graphics/jpeg_codec.h"
#include "graphics/jpeg_file_source.h"
#include "graphics/jpeg_markers.h"
#include "graphics/jpeg_rows.h"
#include "graphics/jpeg_session.h"
#include "graphics/orient_dib.h"
#include "graphics/picture_budget.h"

namespace picsort::graphics {

namespace {

using jpeg::Decompressor;

// JPEG files are compressed; one bigger than a raw 24-bit picture at the cap is not a picture.
constexpr std::uint64_t kMaxFileBytes = 3 * kMaxPixels;

// Arithmetic-coded frames up to this many pixels need not be backed by their data.
constexpr std::uint64_t kUnbackedArithmeticPixels = std::uint64_t{1} << 24;

// Room for metadata and embedded previews beside the picture's own data.
constexpr std::uint64_t kMetadataSlack = std::uint64_t{64} << 20;

// Stored rows decoded at a time before they are turned upright into the picture.
constexpr JDIMENSION kBandRows = 64;

// The longest JPEG file a frame can make: a sample never costs more than 8
// bytes (27-bit codes per coefficient, doubled by byte stuffing).
std::uint64_t largestFile(const jpeg_decompress_struct& info) {
  return std::uint64_t{info.image_width} * info.image_height * static_cast<std::uint64_t>(info.num_components) * 8 +
         kMetadataSlack;
}

// Where a decode reads from: bytes in memory, or a file as it is read.
struct Input {
  std::span<const std::uint8_t> bytes;  // when `file` is null
  jpeg::FileSource* file = nullptr;
};

// What one decode asks for.
struct DecodeRequest {
  bool quantise = false;  // 236 colours into 8 bits
  bool fast = false;      // fast DCT (and one-pass ordered dithering)
  const JpegScaleRule* scale = nullptr;
  const JpegFileHooks* hooks = nullptr;  // with a header hook, the metadata segments are kept
};

// The libjpeg work of one decode; only plain data, see jpeg_session.h.
struct DecodeJob {
  j_decompress_ptr info;
  Input input;
  bool keepMetadata;
  // Row pointers for output rows heldFirst .. heldFirst + heldRows - 1: into the
  // picture itself, or into a band of stored rows that is then turned into it.
  JSAMPROW* rows;
  JDIMENSION heldFirst;
  JDIMENSION heldRows;
  int orientation;  // 2..8 when the rows go through the band
  Dib* shown;       // the picture the band is turned into
  std::size_t bandStride;
  std::uint8_t* cmykRow;   // scratch row for CMYK output, or null
  std::uint32_t* palette;  // 256 entries, filled when quantising
  int paletteSize;
  const JpegRowsDecoded* rowsDecoded;  // told of the rows done, or null
};

void readHeaderStep(void* context) {
  auto* job = static_cast<DecodeJob*>(context);
  if (job->input.file != nullptr) {
    job->input.file->attach(*job->info);
  } else {
    jpeg_mem_src(job->info, job->input.bytes.data(), static_cast<unsigned long>(job->input.bytes.size()));
  }
  if (job->keepMetadata) {
    for (int marker = JPEG_APP0; marker <= JPEG_APP0 + 15; ++marker) {
      if (JpegMetadataCollector::wanted(static_cast<unsigned>(marker))) jpeg_save_markers(job->info, marker, 0xFFFF);
    }
  }
  jpeg_read_header(job->info, TRUE);
}

void dimensionsStep(void* context) { jpeg_calc_output_dimensions(static_cast<DecodeJob*>(context)->info); }

// Starts the decode: a file of several scans is read whole into libjpeg's
// coefficient buffer here, before the picture is made, and a two-pass quantiser
// chooses its colours.
void startStep(void* context) {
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
}

// Turns the band's rows upright into the picture and starts the next band.
void placeBand(DecodeJob& job) {
  const JDIMENSION done = job.info->output_scanline;
  const StoredRows band{job.rows[0],
                        static_cast<std::ptrdiff_t>(job.bandStride),
                        static_cast<int>(job.heldFirst),
                        static_cast<int>(done - job.heldFirst),
                        static_cast<int>(job.info->output_width),
                        static_cast<int>(job.info->output_height)};
  placeOriented(band, job.orientation, *job.shown);
  job.heldFirst = done;
}

void rowsStep(void* context) {
  auto* job = static_cast<DecodeJob*>(context);
  j_decompress_ptr info = job->info;
  const bool banded = job->shown != nullptr;
  while (info->output_scanline < info->output_height) {
    JSAMPROW* target = job->rows + (info->output_scanline - job->heldFirst);
    if (job->cmykRow != nullptr) {
      JSAMPROW scratch = job->cmykRow;
      if (jpeg_read_scanlines(info, &scratch, 1) != 1) break;
      jpeg::cmykToBgr(job->cmykRow, static_cast<int>(info->output_width), info->saw_Adobe_marker, *target);
    } else if (jpeg_read_scanlines(info, target, job->heldFirst + job->heldRows - info->output_scanline) == 0) {
      break;
    }
    if (banded) {
      if (info->output_scanline == job->heldFirst + job->heldRows || info->output_scanline == info->output_height) {
        placeBand(*job);
      }
    } else if (job->rowsDecoded != nullptr) {
      (*job->rowsDecoded)(static_cast<int>(info->output_scanline));
    }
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
// A progressive file's scans are counted here, its markers walked once more.
JpegResult checkClaims(const jpeg_decompress_struct& info, const Input& input) {
  const std::uint64_t data = input.file != nullptr ? input.file->bytesLeft() : info.src->bytes_in_buffer;
  const bool backed = info.arith_code
                          ? std::uint64_t{info.image_width} * info.image_height <= kUnbackedArithmeticPixels ||
                                data * 64 >= blockCount(info)
                          : data * 8 >= blockCount(info);
  if (!backed) {
    return fail(JpegStatus::Truncated, "the data is too short for the frame size");
  }
  if (input.file != nullptr && input.file->fileSize() > largestFile(info)) {
    return fail(JpegStatus::TooLarge, "file too large");
  }
  if (info.progressive_mode &&
      !jpeg::scansAllowed(input.file != nullptr ? input.file->countScans() : jpeg::countScans(input.bytes),
                          info.image_width, info.image_height)) {
    return fail(JpegStatus::TooManyScans, "too many scans for the picture size");
  }
  return {};
}

// The bytes of the input a decode holds: the file's chunk, or all of them in memory.
std::uint64_t inputBytes(const Input& input) {
  return input.file != nullptr ? jpeg::FileSource::kChunkBytes : input.bytes.size();
}

// The memory a decode takes besides the picture: the input it holds, the band
// of an upright turn and, for a file of several scans, libjpeg's whole-frame
// coefficient buffer.
std::uint64_t workingBytes(jpeg_decompress_struct& info, const Input& input, std::uint64_t bandBytes) {
  const std::uint64_t coefficients = jpeg_has_multiple_scans(&info) ? blockCount(info) * DCTSIZE2 * sizeof(JCOEF) : 0;
  return coefficients + inputBytes(input) + bandBytes;
}

// The metadata segments libjpeg kept while it read the header.
JpegMetadata keptMetadata(const jpeg_decompress_struct& info) {
  JpegMetadataCollector collector;
  for (jpeg_saved_marker_ptr m = info.marker_list; m != nullptr; m = m->next) {
    collector.add(m->marker, std::span<const std::uint8_t>(m->data, m->data_length));
  }
  return collector.take();
}

// The orientation the header hook asks for; 1 without one.
int askedOrientation(const jpeg_decompress_struct& info, const DecodeRequest& request) {
  if (request.hooks == nullptr || !request.hooks->headerRead) return 1;
  const int orientation = request.hooks->headerRead(keptMetadata(info));
  return orientation >= 2 && orientation <= 8 ? orientation : 1;
}

JpegResult decode(const Input& input, const DecodeRequest& request, Dib& out, const JpegProgress* progress) {
  Decompressor session(progress);
  if (!session.create()) return session.failure();
  jpeg_decompress_struct& info = session.info();
  DecodeJob job{};
  job.info = &info;
  job.input = input;
  job.keepMetadata = request.hooks != nullptr && request.hooks->headerRead;
  if (request.hooks != nullptr && request.hooks->rowsDecoded) job.rowsDecoded = &request.hooks->rowsDecoded;
  // A read that failed inside libjpeg is reported with its errno, not as damage.
  const auto failure = [&session, &input] {
    if (input.file != nullptr && input.file->readError() != 0) {
      return JpegResult{JpegStatus::IoError, input.file->readError(), "cannot read file"};
    }
    return session.failure();
  };
  if (!session.run(readHeaderStep, &job)) return failure();
  if (static_cast<std::uint64_t>(info.image_width) * info.image_height > kMaxPixels) {
    return fail(JpegStatus::TooLarge, "too many pixels");
  }
  if (JpegResult claims = checkClaims(info, input); !claims.ok()) return claims;
  if (!configure(info, request)) return fail(JpegStatus::Unsupported, "unsupported colour space");
  // The turn is known before the reduction: a scale rule sees the picture's full size upright.
  try {
    job.orientation = askedOrientation(info, request);
  } catch (const std::bad_alloc&) {
    return fail(JpegStatus::OutOfMemory, "metadata");
  }
  const bool turnedSideways = job.orientation >= 5;
  const int fullWidth = static_cast<int>(turnedSideways ? info.image_height : info.image_width);
  const int fullHeight = static_cast<int>(turnedSideways ? info.image_width : info.image_height);
  if (request.scale != nullptr && *request.scale) {
    info.scale_num = 1;
    info.scale_denom = static_cast<unsigned>(validDenominator((*request.scale)(fullWidth, fullHeight)));
  }
  if (!session.run(dimensionsStep, &job)) return failure();

  const bool eightBit = info.out_color_space == JCS_GRAYSCALE || info.quantize_colors;
  const int bitCount = eightBit ? 8 : 24;
  const std::uint64_t pictureSize = pictureBytes(info.output_width, info.output_height, bitCount);
  const std::uint64_t bandStride = std::uint64_t{info.output_width} * (eightBit ? 1 : 3);
  const std::uint64_t bandBytes = bandStride * std::min(kBandRows, info.output_height);
  // The band is held only for a turn; the budget counts it whenever a header hook may ask for one.
  // A file of several scans is read whole before its rows come out.
  const bool multipleScans = jpeg_has_multiple_scans(&info);
  const std::uint64_t working = workingBytes(info, input, job.keepMetadata ? bandBytes : 0);
  if (pictureSize > pictureBudgetBytes() || working > pictureBudgetBytes() - pictureSize) {
    return fail(JpegStatus::TooLarge, "above the picture memory budget");
  }
  if (progress != nullptr && *progress) (*progress)(JpegStage::Accepted, 0);
  // libjpeg's own large buffers get what the budget leaves; beyond it libjpeg fails instead of allocating.
  info.mem->max_memory_to_use = static_cast<long>(pictureBudgetBytes() - pictureSize - inputBytes(input));
  std::vector<JSAMPROW> rows;
  std::vector<std::uint8_t> band;
  std::vector<std::uint8_t> cmykRow;
  std::vector<std::uint32_t> palette;
  try {
    if (info.quantize_colors) palette.resize(256);
  } catch (const std::bad_alloc&) {
    return fail(JpegStatus::OutOfMemory, "palette");
  }
  job.palette = palette.data();
  if (!session.run(startStep, &job)) return failure();
  try {
    const bool sidesSwap = job.orientation >= 5;
    const JDIMENSION width = sidesSwap ? info.output_height : info.output_width;
    const JDIMENSION height = sidesSwap ? info.output_width : info.output_height;
    // Every pixel is written, by the decode or by the band's turn; a decode that ends early fails and clears it.
    if (!out.create(static_cast<int>(width), static_cast<int>(height), bitCount, DibContents::Overwritten)) {
      return fail(JpegStatus::TooLarge, "picture size refused");
    }
    if (job.orientation == 1) {
      job.heldRows = info.output_height;
      rows.resize(info.output_height);
      for (JDIMENSION y = 0; y < info.output_height; ++y) rows[y] = out.mutableRow(static_cast<int>(y));
    } else {
      job.heldRows = std::min(kBandRows, info.output_height);
      job.shown = &out;
      job.bandStride = static_cast<std::size_t>(bandStride);
      band.resize(static_cast<std::size_t>(bandBytes));
      rows.resize(job.heldRows);
      for (JDIMENSION y = 0; y < job.heldRows; ++y) rows[y] = band.data() + y * job.bandStride;
    }
    if (info.out_color_space == JCS_CMYK) cmykRow.resize(std::size_t{info.output_width} * 4);
  } catch (const std::bad_alloc&) {
    return fail(JpegStatus::OutOfMemory, "pixel buffer");
  }
  job.rows = rows.data();
  job.cmykRow = cmykRow.empty() ? nullptr : cmykRow.data();
  if (!session.run(rowsStep, &job)) return failure();
  if (info.output_scanline < info.output_height) return fail(JpegStatus::Truncated, "rows missing");
  if (info.out_color_space == JCS_GRAYSCALE) {
    out.setPalette(greyPalette());
  } else if (info.quantize_colors) {
    palette.resize(static_cast<std::size_t>(job.paletteSize));
    out.setPalette(std::move(palette));
  }
  JpegResult done;
  done.incomplete = session.incomplete(multipleScans);
  done.denominator = static_cast<int>(info.scale_denom / info.scale_num);
  done.fullWidth = fullWidth;
  done.fullHeight = fullHeight;
  return done;
}

JpegResult finish(JpegResult result, Dib& out) {
  if (!result.ok()) out.clear();
  return result;
}

JpegResult openFile(const std::string& path, jpeg::FileSource& file) { return file.open(path, kMaxFileBytes); }

// A decode of the main view (full size without a scale rule) with the progress reports around it.
JpegResult decodeShown(const Input& input, const JpegOptions& options, const JpegScaleRule* scale, Dib& out,
                       const JpegFileHooks& hooks) {
  const JpegProgress& progress = hooks.progress;
  if (progress) progress(JpegStage::Start, 0);
  JpegResult result = decode(input, {options.eightBit, options.speed, scale, &hooks}, out, &progress);
  if (progress) {
    if (result.ok()) progress(JpegStage::Running, 100);
    progress(JpegStage::End, result.ok() ? 100 : 0);
  }
  return finish(std::move(result), out);
}

}  // namespace

JpegResult decodeJpeg(std::span<const std::uint8_t> bytes, const JpegOptions& options, Dib& out,
                      const JpegProgress& progress) {
  return decodeShown(Input{bytes}, options, nullptr, out, JpegFileHooks{progress, {}, {}});
}

JpegResult decodeJpeg(const std::string& path, const JpegOptions& options, Dib& out, const JpegFileHooks& hooks) {
  jpeg::FileSource file;
  if (JpegResult r = openFile(path, file); !r.ok()) return finish(std::move(r), out);
  return decodeShown(Input{{}, &file}, options, nullptr, out, hooks);
}

JpegResult decodeJpegReduced(const std::string& path, const JpegOptions& options, const JpegScaleRule& scale, Dib& out,
                             const JpegFileHooks& hooks) {
  jpeg::FileSource file;
  if (JpegResult r = openFile(path, file); !r.ok()) return finish(std::move(r), out);
  return decodeShown(Input{{}, &file}, options, &scale, out, hooks);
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

JpegScaleRule jpegScaleForFit(int areaWidth, int areaHeight) {
  return [areaWidth, areaHeight](int fullWidth, int fullHeight) {
    if (areaWidth <= 0 || areaHeight <= 0 || fullWidth <= 0 || fullHeight <= 0) return 1;
    const double fit =
        std::min(static_cast<double>(areaWidth) / fullWidth, static_cast<double>(areaHeight) / fullHeight);
    for (int d = 8; d > 1; d /= 2) {
      if (fit * d <= 1.0) return d;
    }
    return 1;
  };
}

JpegResult decodeJpegScaled(std::span<const std::uint8_t> bytes, const JpegScaleRule& scale, Dib& out) {
  return finish(decode(Input{bytes}, DecodeRequest{false, true, &scale}, out, nullptr), out);
}

JpegResult decodeJpegScaled(const std::string& path, const JpegScaleRule& scale, Dib& out) {
  jpeg::FileSource file;
  if (JpegResult r = openFile(path, file); !r.ok()) return finish(std::move(r), out);
  return finish(decode(Input{{}, &file}, DecodeRequest{false, true, &scale}, out, nullptr), out);
}

}  // namespace picsort::graphics
