// PICSORT's TIFF plug-in (iftiff.spi) on libtiff: the first page, through
// libtiff's RGBA reader (grey, RGB, RGBA, palette, CMYK and YCbCr, 1 to 16
// bits, contiguous or planar, strips or tiles) or, for other integer depths,
// floating point and CIELab, sample by sample (tiff_samples.h); upright by the
// Orientation tag and in sRGB by the ICC profile tag; alpha is composited on white.
#include <tiffio.h>

#include <algorithm>
#include <bit>
#include <cstdarg>
#include <cstring>
#include <memory>
#include <new>
#include <span>
#include <vector>

#include "spi/format_plugin.h"
#include "spi/srgb_copy.h"
#include "spi/tiff_samples.h"
#include "spi/whole_input.h"
#include "spi/working_budget.h"

namespace picsort::spi {

namespace {

static_assert(std::endian::native == std::endian::little, "libtiff's ABGR words are read as R,G,B,A bytes");

constexpr const char* kTexts[] = {"00IN", "PICSORT TIFF plug-in (libtiff)", "*.tif;*.tiff;*.btf;*.tf8", "TIFF"};
// No single allocation inside libtiff (a strip, a tile, a tag array) may exceed this.
constexpr tmsize_t kMaxLibraryAllocation = tmsize_t{256} << 20;
// The most a TIFF codec expands its data (Deflate's limit is about 1032:1; a
// fax page of white lines is far below this): more raster per stored byte
// than this is a claim the file does not back.
constexpr std::uint64_t kMaxExpansion = 4096;

bool isTiff(const char* /*filename*/, const unsigned char* head, std::size_t size) {
  if (size < 4) return false;
  return std::memcmp(head, "II*\0", 4) == 0 || std::memcmp(head, "MM\0*", 4) == 0 ||  // classic TIFF
         std::memcmp(head, "II+\0", 4) == 0 || std::memcmp(head, "MM\0+", 4) == 0;    // BigTIFF
}

// The input in memory as libtiff's client file.
struct MemoryFile {
  std::vector<std::uint8_t> bytes;
  toff_t position = 0;
};

tmsize_t readMemory(thandle_t handle, void* destination, tmsize_t count) {
  auto* file = static_cast<MemoryFile*>(handle);
  if (count <= 0 || file->position >= file->bytes.size()) return 0;
  const std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(count), file->bytes.size() - file->position);
  std::memcpy(destination, file->bytes.data() + file->position, n);
  file->position += n;
  return static_cast<tmsize_t>(n);
}

tmsize_t refuseWrite(thandle_t, void*, tmsize_t) { return -1; }

toff_t seekMemory(thandle_t handle, toff_t offset, int whence) {
  auto* file = static_cast<MemoryFile*>(handle);
  const toff_t base = whence == SEEK_CUR ? file->position : whence == SEEK_END ? file->bytes.size() : 0;
  if (offset > UINT64_MAX - base) return static_cast<toff_t>(-1);
  file->position = base + offset;  // past the end reads nothing
  return file->position;
}

int closeMemory(thandle_t) { return 0; }
toff_t sizeOfMemory(thandle_t handle) { return static_cast<MemoryFile*>(handle)->bytes.size(); }

int mapMemory(thandle_t handle, void** base, toff_t* size) {
  auto* file = static_cast<MemoryFile*>(handle);
  *base = file->bytes.data();
  *size = file->bytes.size();
  return 1;
}
void unmapMemory(thandle_t, void*, toff_t) {}

// libtiff's messages are not shown: a damaged file simply fails.
int quiet(TIFF*, void*, const char*, const char*, va_list) { return 1; }

struct CloseTiff {
  void operator()(TIFF* tiff) const { TIFFClose(tiff); }
};
struct FreeOptions {
  void operator()(TIFFOpenOptions* options) const { TIFFOpenOptionsFree(options); }
};

// The first page: through libtiff's RGBA reader, ended when the object goes,
// or sample by sample for the pages that reader shows wrong.
class RgbaReader {
 public:
  RgbaReader() = default;
  ~RgbaReader() {
    if (begun_) TIFFRGBAImageEnd(&image_);
  }
  RgbaReader(const RgbaReader&) = delete;
  RgbaReader& operator=(const RgbaReader&) = delete;

  // Parses `bytes` and prepares the reader; a Susie code.
  int open(MemoryFile& file) {
    const std::unique_ptr<TIFFOpenOptions, FreeOptions> options(TIFFOpenOptionsAlloc());
    if (!options) return SPI_NO_MEMORY;
    TIFFOpenOptionsSetMaxSingleMemAlloc(options.get(), kMaxLibraryAllocation);
    TIFFOpenOptionsSetErrorHandlerExtR(options.get(), quiet, nullptr);
    TIFFOpenOptionsSetWarningHandlerExtR(options.get(), quiet, nullptr);
    tiff_.reset(TIFFClientOpenExt("picture", "r", &file, readMemory, refuseWrite, seekMemory, closeMemory, sizeOfMemory,
                                  mapMemory, unmapMemory, options.get()));
    if (!tiff_) return SPI_OUT_OF_ORDER;
    if (needsOwnSampleReader(tiff_.get())) return openForOwnSamples();
    char message[1024] = {};
    if (!TIFFRGBAImageOK(tiff_.get(), message)) return SPI_NOT_SUPPORT;
    if (!TIFFRGBAImageBegin(&image_, tiff_.get(), 1, message)) return SPI_OUT_OF_ORDER;
    begun_ = true;
    // Rows as stored, first row first: the orientation is applied when copying.
    image_.req_orientation = image_.orientation;
    return SPI_ALL_RIGHT;
  }

  // True when the page's strips or tiles lie within the file and hold enough
  // bytes for the raster the header claims (see kMaxExpansion); checked
  // before the raster is allocated.
  bool dataBacksRaster(std::uint64_t fileSize) const {
    TIFF* const tiff = tiff_.get();
    const std::uint64_t count = TIFFIsTiled(tiff) ? TIFFNumberOfTiles(tiff) : TIFFNumberOfStrips(tiff);
    if (count == 0) return false;
    std::uint64_t stored = 0;
    for (std::uint32_t strile = 0; strile < count; ++strile) {
      int failed = 0;
      const std::uint64_t offset = TIFFGetStrileOffsetWithErr(tiff, strile, &failed);
      const std::uint64_t size = failed ? 0 : TIFFGetStrileByteCountWithErr(tiff, strile, &failed);
      if (failed || offset > fileSize || size > fileSize - offset) return false;
      stored += size;
    }
    const std::uint64_t raster = std::uint64_t{image_.width} * image_.height * 4;
    return stored >= raster / kMaxExpansion;
  }

  int width() const { return static_cast<int>(image_.width); }
  int height() const { return static_cast<int>(image_.height); }
  int orientation() const { return image_.orientation; }
  // The page is read by readOwnSamples, not into a raster.
  bool ownSamples() const { return ownSamples_; }
  TIFF* tiff() const { return tiff_.get(); }

  // The page's ICC profile, or empty.
  std::span<const std::uint8_t> iccProfile() const {
    std::uint32_t size = 0;
    void* profile = nullptr;
    if (!TIFFGetField(tiff_.get(), TIFFTAG_ICCPROFILE, &size, &profile) || !profile || size > kMaxProfileBytes) {
      return {};
    }
    return {static_cast<const std::uint8_t*>(profile), size};
  }

  // Reads the page into `raster` (width × height words); false on damaged data.
  bool read(std::uint32_t* raster) { return TIFFRGBAImageGet(&image_, raster, image_.width, image_.height) != 0; }

 private:
  // Takes the size and orientation from the tags, as the RGBA reader would.
  int openForOwnSamples() {
    std::uint16_t orientation = ORIENTATION_TOPLEFT;
    if (!TIFFGetField(tiff_.get(), TIFFTAG_IMAGEWIDTH, &image_.width) ||
        !TIFFGetField(tiff_.get(), TIFFTAG_IMAGELENGTH, &image_.height)) {
      return SPI_OUT_OF_ORDER;
    }
    TIFFGetFieldDefaulted(tiff_.get(), TIFFTAG_ORIENTATION, &orientation);
    image_.orientation = orientation;
    ownSamples_ = true;
    return SPI_ALL_RIGHT;
  }

  std::unique_ptr<TIFF, CloseTiff> tiff_;
  TIFFRGBAImage image_{};
  bool begun_ = false;
  bool ownSamples_ = false;
};

int openTiff(ByteSource& source, MemoryFile& file, RgbaReader& reader, PictureInfo& info) {
  int code = readWholeInput(source, file.bytes);
  if (code == SPI_ALL_RIGHT) code = reader.open(file);
  if (code == SPI_ALL_RIGHT) code = reportUprightSize(reader.width(), reader.height(), reader.orientation(), info);
  if (code == SPI_ALL_RIGHT && !reader.dataBacksRaster(file.bytes.size())) code = SPI_OUT_OF_ORDER;
  // The RGBA raster libtiff fills, beside the picture's copies.
  if (code == SPI_ALL_RIGHT && !fitsWorkingBudget(graphics::pictureBytes(reader.width(), reader.height(), 32),
                                                  reader.width(), reader.height())) {
    code = SPI_NO_MEMORY;
  }
  return code;
}

int readTiffInfo(ByteSource& source, PictureInfo& info) {
  MemoryFile file;
  RgbaReader reader;
  return openTiff(source, file, reader, info);
}

int decodeTiff(ByteSource& source, DibBlocks& blocks, const Progress& progress) {
  MemoryFile file;
  RgbaReader reader;
  PictureInfo size{};
  const int code = openTiff(source, file, reader, size);
  if (code != SPI_ALL_RIGHT) return code;
  if (!progress.keepGoing(0, 1)) return SPI_ABORT;
  if (reader.ownSamples()) {
    std::vector<std::uint8_t> rgb;
    const int read = readOwnSamples(reader.tiff(), rgb);
    if (read != SPI_ALL_RIGHT) return read;
    const StoredPixels pixels{rgb.data(), reader.width(), reader.height(), std::ptrdiff_t{reader.width()} * 3,
                              SampleOrder::Rgb};
    // A CIELab page is in sRGB now; an ICC profile of its own describes Lab, which the conversion leaves alone.
    const int copied = copyUprightInSrgb(pixels, reader.orientation(), reader.iccProfile(), blocks);
    if (copied != SPI_ALL_RIGHT) return copied;
    return progress.keepGoing(1, 1) ? SPI_ALL_RIGHT : SPI_ABORT;
  }
  const std::size_t words = static_cast<std::size_t>(reader.width()) * static_cast<std::size_t>(reader.height());
  const std::unique_ptr<std::uint32_t[]> raster(new (std::nothrow) std::uint32_t[words]);
  if (!raster) return SPI_NO_MEMORY;
  if (!reader.read(raster.get())) return SPI_OUT_OF_ORDER;
  const StoredPixels pixels{reinterpret_cast<const std::uint8_t*>(raster.get()), reader.width(), reader.height(),
                            std::ptrdiff_t{reader.width()} * 4, SampleOrder::RgbaPremultiplied};
  if (copyUprightInSrgb(pixels, reader.orientation(), reader.iccProfile(), blocks) != SPI_ALL_RIGHT) {
    return SPI_NO_MEMORY;
  }
  return progress.keepGoing(1, 1) ? SPI_ALL_RIGHT : SPI_ABORT;
}

}  // namespace

const FormatPlugin kFormat = {kTexts, 4, 4, isTiff, readTiffInfo, decodeTiff};

}  // namespace picsort::spi
