#include "spi/png_decode.h"

#include <png.h>

#include <csetjmp>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "graphics/dib.h"
#include "spi/on_white.h"

namespace picsort::spi {

namespace {

constexpr std::uint32_t kWhite = 0xFFFFFF;
// Progress reports per picture; one per row would make the window's message pump dominate.
constexpr png_uint_32 kProgressSteps = 100;
// Deflate turns at most 1032 bytes into one (a 258-byte match in two bits).
constexpr std::uint64_t kMaxDeflateRatio = 1032;
// No chunk libpng still reads (PLTE, tRNS) may claim more than this.
constexpr png_alloc_size_t kMaxChunkBytes = png_alloc_size_t{16} << 20;
// What libpng reads of the picture data at a time.
constexpr std::size_t kPictureDataReadBytes = 4096;

enum class Mode {
  Palette,  // 8-bit indices into the PNG's palette
  Grey,     // 8-bit grey levels through a grey ramp
  Colour,   // B,G,R, or B,G,R,A composited on white
};

// Everything one decode owns. No stage function holds a resource of its own,
// so libpng's longjmp leaves nothing behind; the destructor frees it all.
struct PngJob {
  ByteSource* source = nullptr;
  DibBlocks* blocks = nullptr;
  const Progress* progress = nullptr;
  png_structp png = nullptr;
  png_infop info = nullptr;
  int code = SPI_ALL_RIGHT;
  png_uint_32 width = 0;
  png_uint_32 height = 0;
  int sourceDepth = 0;
  Mode mode = Mode::Colour;
  int passes = 1;
  int channels = 0;
  std::size_t rowBytes = 0;
  unsigned char* scratch = nullptr;  // B,G,R,A rows waiting to be composited
  bool inputEnded = false;           // the file ended inside the picture data
  int pass = 0;                      // the pass and row the decode reached
  png_uint_32 row = 0;

  PngJob() = default;
  PngJob(const PngJob&) = delete;
  PngJob& operator=(const PngJob&) = delete;
  ~PngJob() {
    png_destroy_read_struct(&png, &info, nullptr);
    std::free(scratch);
  }
};

void readBytes(png_structp png, png_bytep data, png_size_t length) {
  auto* job = static_cast<PngJob*>(png_get_io_ptr(png));
  if (job->source->read(data, length) != length) {
    job->inputEnded = true;
    png_error(png, "unexpected end of data");
  }
}

[[noreturn]] void onError(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void onWarning(png_structp, png_const_charp) {}

// Runs one stage with libpng's error return armed; false when libpng failed.
// Locals here and in the stages are trivial, so the longjmp skips no destructor.
bool guarded(PngJob& job, void (*stage)(PngJob&)) {
  if (setjmp(png_jmpbuf(job.png))) return false;
  stage(job);
  return true;
}

// Reads the header and chooses the transforms that give the DIB's rows.
void configure(PngJob& job) {
  png_structp png = job.png;
  png_set_read_fn(png, &job, readBytes);
  // Every ancillary chunk but tRNS (text, sCAL, pCAL, sPLT, iCCP … and the
  // unknown ones) is skipped unread, so a claimed length costs nothing; the
  // profile and EXIF are read from the file by the engine afterwards.
  png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, nullptr, -1);
  png_set_chunk_malloc_max(png, kMaxChunkBytes);
  // The picture data is read in small pieces, so a cut file loses little more than what the cut took.
  png_set_compression_buffer_size(png, kPictureDataReadBytes);
  png_read_info(png, job.info);
  int colourType = 0;
  png_get_IHDR(png, job.info, &job.width, &job.height, &job.sourceDepth, &colourType, nullptr, nullptr, nullptr);
  if (std::uint64_t{job.width} * job.height > graphics::kMaxPixels) {
    job.code = SPI_NO_MEMORY;
    return;
  }
  // The rows (each with its filter byte) must fit what is left of the file at deflate's best ratio.
  const std::uint64_t rawBytes = std::uint64_t{job.height} * (png_get_rowbytes(png, job.info) + 1);
  if (job.source->remaining() * kMaxDeflateRatio < rawBytes) {
    job.code = SPI_OUT_OF_ORDER;
    return;
  }
  const bool transparency = png_get_valid(png, job.info, PNG_INFO_tRNS) != 0;
  if (colourType == PNG_COLOR_TYPE_PALETTE) {
    job.mode = Mode::Palette;  // tRNS is composited into the colour table
    if (job.sourceDepth < 8) png_set_packing(png);
  } else if (colourType == PNG_COLOR_TYPE_GRAY && !(transparency && job.sourceDepth == 16)) {
    job.mode = Mode::Grey;  // a transparent level becomes a white ramp entry
    if (job.sourceDepth < 8) png_set_expand_gray_1_2_4_to_8(png);
    if (job.sourceDepth == 16) png_set_scale_16(png);
  } else {
    job.mode = Mode::Colour;
    png_set_expand(png);
    png_set_scale_16(png);
    png_set_gray_to_rgb(png);
    png_set_bgr(png);
  }
  job.passes = png_set_interlace_handling(png);
  png_read_update_info(png, job.info);
  job.channels = png_get_channels(png, job.info);
  job.rowBytes = png_get_rowbytes(png, job.info);
  const int expected = job.mode == Mode::Colour ? (job.channels == 4 ? 4 : 3) : 1;
  if (job.channels != expected || job.rowBytes != std::size_t{job.width} * static_cast<std::size_t>(expected)) {
    job.code = SPI_OTHER_ERROR;
  }
}

void fillColourTable(PngJob& job) {
  DibBlocks& blocks = *job.blocks;
  if (job.mode == Mode::Palette) {
    png_colorp palette = nullptr;
    int count = 0;
    png_get_PLTE(job.png, job.info, &palette, &count);
    png_bytep alpha = nullptr;
    int alphaCount = 0;
    png_get_tRNS(job.png, job.info, &alpha, &alphaCount, nullptr);
    for (int i = 0; i < count && i < 256; ++i) {
      const unsigned a = i < alphaCount ? alpha[i] : 255;
      blocks.setColour(i, (std::uint32_t{onWhite(palette[i].red, a)} << 16) |
                              (std::uint32_t{onWhite(palette[i].green, a)} << 8) | onWhite(palette[i].blue, a));
    }
    return;
  }
  for (int i = 0; i < 256; ++i) blocks.setColour(i, static_cast<std::uint32_t>(i) * 0x010101u);
  png_color_16p transparent = nullptr;
  if (job.sourceDepth <= 8 && png_get_tRNS(job.png, job.info, nullptr, nullptr, &transparent) && transparent) {
    const unsigned scale = 255u / ((1u << job.sourceDepth) - 1u);  // as the 1-, 2- and 4-bit expansion scales
    blocks.setColour(static_cast<int>((transparent->gray * scale) & 0xFFu), kWhite);
  }
}

void compositeRow(const unsigned char* bgra, std::uint8_t* bgr, png_uint_32 width) {
  for (png_uint_32 x = 0; x < width; ++x, bgra += 4, bgr += 3) {
    bgr[0] = onWhite(bgra[0], bgra[3]);
    bgr[1] = onWhite(bgra[1], bgra[3]);
    bgr[2] = onWhite(bgra[2], bgra[3]);
  }
}

// Reads every row (every pass of an interlaced picture) into the DIB blocks.
void readPixels(PngJob& job) {
  DibBlocks& blocks = *job.blocks;
  const bool paletted = job.mode != Mode::Colour;
  if (!blocks.allocate(static_cast<int>(job.width), static_cast<int>(job.height), paletted ? 8 : 24,
                       paletted ? 256 : 0)) {
    job.code = SPI_NO_MEMORY;
    return;
  }
  if (paletted) fillColourTable(job);
  const bool alpha = job.channels == 4;
  // An interlaced picture needs all its rows until the last pass; otherwise one row will do.
  const png_uint_32 scratchRows = job.passes > 1 ? job.height : 1;
  if (alpha && !(job.scratch = static_cast<unsigned char*>(std::calloc(scratchRows, job.rowBytes)))) {
    job.code = SPI_NO_MEMORY;
    return;
  }

  const png_uint_32 total = job.height * static_cast<png_uint_32>(job.passes);
  const png_uint_32 step = total / kProgressSteps + 1;
  png_uint_32 done = 0;
  for (job.pass = 0; job.pass < job.passes; ++job.pass) {
    for (job.row = 0; job.row < job.height; ++job.row) {
      const png_uint_32 y = job.row;
      unsigned char* target =
          alpha ? job.scratch + (job.passes > 1 ? y : 0) * job.rowBytes : blocks.row(static_cast<int>(y));
      png_read_row(job.png, target, nullptr);
      if (alpha && job.passes == 1) compositeRow(target, blocks.row(static_cast<int>(y)), job.width);
      if (++done % step == 0 && !job.progress->keepGoing(static_cast<int>(done), static_cast<int>(total))) {
        job.code = SPI_ABORT;
        return;
      }
    }
  }
  if (alpha && job.passes > 1) {
    for (png_uint_32 y = 0; y < job.height; ++y) {
      compositeRow(job.scratch + y * job.rowBytes, blocks.row(static_cast<int>(y)), job.width);
    }
  }
  if (!job.progress->keepGoing(static_cast<int>(total), static_cast<int>(total))) job.code = SPI_ABORT;
}

// A file that ends inside its picture data keeps what was read: the rows
// done (every pass's pixels so far in an interlaced picture) and flat grey in
// the rows the data never reached, as a cut JPEG shows. False when not even
// one row (one pass) was read.
bool keepWhatWasRead(PngJob& job) {
  if (!job.inputEnded || (job.pass == 0 && job.row == 0) || job.code != SPI_ALL_RIGHT) return false;
  DibBlocks& blocks = *job.blocks;
  const bool interlaced = job.passes > 1;
  const bool alpha = job.channels == 4;
  if (alpha && interlaced) {
    for (png_uint_32 y = 0; y < job.height; ++y) {
      compositeRow(job.scratch + y * job.rowBytes, blocks.row(static_cast<int>(y)), job.width);
    }
  }
  if (interlaced) return true;
  // The grey: level 128 of the grey ramp, or a colour-table entry the palette leaves free.
  int greyIndex = 128;
  if (job.mode == Mode::Palette) {
    png_colorp palette = nullptr;
    int count = 256;
    png_get_PLTE(job.png, job.info, &palette, &count);
    greyIndex = count < 256 ? count : 0;
    if (count < 256) blocks.setColour(greyIndex, 0x808080);
  }
  const std::size_t rowBytes = job.mode == Mode::Colour ? std::size_t{job.width} * 3 : job.width;
  for (png_uint_32 y = job.row; y < job.height; ++y) {
    std::memset(blocks.row(static_cast<int>(y)), job.mode == Mode::Colour ? 0x80 : greyIndex, rowBytes);
  }
  return true;
}

// Creates the libpng structures and reads the header; a Susie code.
int start(PngJob& job) {
  job.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, onError, onWarning);
  if (!job.png || !(job.info = png_create_info_struct(job.png))) return SPI_NO_MEMORY;
  if (!guarded(job, configure)) return SPI_OUT_OF_ORDER;
  return job.code;
}

}  // namespace

bool isPng(const unsigned char* head, std::size_t size) {
  return size >= 8 && png_sig_cmp(const_cast<png_bytep>(head), 0, 8) == 0;
}

int readPngInfo(ByteSource& source, PictureInfo& info) {
  PngJob job;
  job.source = &source;
  const int code = start(job);
  if (code != SPI_ALL_RIGHT) return code;
  info.width = static_cast<std::int32_t>(job.width);
  info.height = static_cast<std::int32_t>(job.height);
  info.colorDepth = job.mode == Mode::Colour ? 24 : 8;
  return SPI_ALL_RIGHT;
}

int decodePng(ByteSource& source, DibBlocks& blocks, const Progress& progress) {
  PngJob job;
  job.source = &source;
  job.blocks = &blocks;
  job.progress = &progress;
  const int code = start(job);
  if (code != SPI_ALL_RIGHT) return code;
  if (!guarded(job, readPixels)) return keepWhatWasRead(job) ? SPI_PICTURE_INCOMPLETE : SPI_OUT_OF_ORDER;
  return job.code;
}

}  // namespace picsort::spi
