// PICSORT's camera RAW plug-in (ifraw.spi) on LibRaw. It shows the largest
// embedded JPEG preview (found by LibRaw, else in the XMP packet, else by
// Exiv2) when that has at least kMinPreviewSide pixels on its long side (no
// development), else a half-size development; either way turned upright by
// the RAW's own orientation. A RAW whose sensor data is flat, damaged or cut
// (LibRaw reads on with zeros) is refused.
#include <libraw/libraw.h>
#include <string.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "graphics/jpeg_codec.h"
#include "graphics/raw_signature.h"
#include "spi/chosen_previews.h"
#include "spi/cr3_boxes.h"
#include "spi/format_plugin.h"
#include "spi/jpeg_size.h"
#include "spi/raw_previews.h"
#include "spi/upright_copy.h"
#include "spi/whole_input.h"
#include "spi/working_budget.h"
#include "spi/xmp_thumbnail.h"

namespace picsort::spi {

namespace {

constexpr const char* kTexts[] = {
    "00IN", "PICSORT camera RAW plug-in (LibRaw)",
    "*.cr2;*.cr3;*.crw;*.nef;*.nrw;*.arw;*.dng;*.raf;*.orf;*.rw2;*.rwl;*.pef;*.srw;*.3fr;*.fff;*.iiq;*.mef;*.mos;*.erf;"
    "*.x3f",
    "Camera RAW"};
constexpr int kMinPreviewSide = 1000;
// The fewest bytes a camera stores per raw pixel: half a bit (lossless
// compressions of real sensor data take several bits); a file smaller than
// its raw size at this rate claims a size its data cannot hold.
constexpr std::uint64_t kPixelsPerStoredByte = 16;
constexpr std::size_t kProbeBytes = graphics::kRawSignatureBytes;

bool isRaw(const char* filename, const unsigned char* head, std::size_t size) {
  return graphics::isRawFile(filename, head, size);
}

// LibRaw's flip (bit 1: mirror left-right, 2: top-bottom, 4: transpose) as an EXIF orientation.
int orientationOfFlip(int flip) {
  static constexpr int kOrientation[8] = {1, 2, 4, 3, 5, 8, 6, 7};
  return kOrientation[flip & 7];
}

// LibRaw with the questions its public interface leaves open: what kind of
// thumbnail the file holds and where, known before unpack_thumb reads it.
// unpack_thumb's paths for the other kinds are not safe on damaged files in
// the LibRaw this builds on, so only a JPEG within the file is ever unpacked.
class RawReader : public LibRaw {
 public:
  RawReader() : LibRaw(LIBRAW_OPTIONS_NONE) {}

  // LibRaw's constructor leaves part of its state unset, and damaged files
  // make it read that state: the object starts zeroed, so a file opens the
  // same way every time.
  static void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return std::calloc(1, size); }
  static void operator delete(void* object) noexcept { std::free(object); }
  static void operator delete(void* object, const std::nothrow_t&) noexcept { std::free(object); }

  bool hasJpegThumbnailInside() const {
    constexpr unsigned kSmallestJpeg = 128;
    const INT64 offset = libraw_internal_data.internal_data.toffset;
    const INT64 length = imgdata.thumbnail.tlength;
    return write_thumb == &RawReader::jpeg_thumb && length >= kSmallestJpeg && offset > 0 &&
           offset <= libraw_internal_data.internal_data.input->size() - length;
  }

  // How many times LibRaw found the file's data damaged or cut short (it
  // reads on with zeros and would develop what it made of them); counted
  // here instead of printed on stderr.
  int dataErrors() const { return dataErrors_; }
  void countDataErrors() { set_dataerror_handler(countDataError, &dataErrors_); }

  // The size of the file or buffer LibRaw reads.
  std::uint64_t inputSize() const {
    const INT64 size = libraw_internal_data.internal_data.input->size();
    return size > 0 ? static_cast<std::uint64_t>(size) : 0;
  }

 private:
  static void countDataError(void* count, const char*, int) { ++*static_cast<int*>(count); }

  int dataErrors_ = 0;
};

// Which picture of the RAW is shown.
enum class Source { JpegPreview, Development };

// One opened RAW; LibRaw reads from `bytes` when the input is not a whole file.
struct RawFile {
  std::unique_ptr<RawReader> raw;
  std::vector<std::uint8_t> bytes;
  Source source = Source::Development;
  int width = 0;  // as stored, before the orientation
  int height = 0;
  int orientation = 1;
  // The preview shown: LibRaw's thumbnail buffer, or `foundPreview`.
  std::span<const std::uint8_t> preview;
  std::vector<std::uint8_t> foundPreview;
};

std::span<const std::uint8_t> thumbnailBytes(const LibRaw& raw) {
  const libraw_thumbnail_t& thumbnail = raw.imgdata.thumbnail;
  if (!thumbnail.thumb) return {};
  return {reinterpret_cast<const std::uint8_t*>(thumbnail.thumb), thumbnail.tlength};
}

int longSide(const JpegSize& size) { return std::max(size.width, size.height); }

// The XMP packet LibRaw read from the file, if any.
std::string_view xmpPacket(const LibRaw& raw) {
  const libraw_iparams_t& ids = raw.imgdata.idata;
  if (!ids.xmpdata) return {};
  return {ids.xmpdata, strnlen(ids.xmpdata, ids.xmplen)};
}

// Takes `found` as the preview when it is a JPEG with a longer side than `best`.
void takeLongerPreview(RawFile& file, std::vector<std::uint8_t> found, JpegSize& best) {
  JpegSize size;
  if (!readJpegSize(found, size) || longSide(size) <= longSide(best)) return;
  best = size;
  file.foundPreview = std::move(found);
  file.preview = file.foundPreview;
}

// Picks the largest embedded JPEG preview when it is big enough, else the
// half-size development. LibRaw's own thumbnail is asked first; when that is
// missing or small, the XMP packet's thumbnail as Adobe writes it (read from
// the packet LibRaw holds, without parsing it as XML), then Exiv2, which looks
// further (maker notes, every form of XMP, CR3's boxes, RAF's header).
void choosePicture(RawFile& file, const ByteSource& source) {
  RawReader& raw = *file.raw;
  file.orientation = orientationOfFlip(raw.imgdata.sizes.flip);
  JpegSize best;
  if (raw.hasJpegThumbnailInside() && raw.unpack_thumb() == LIBRAW_SUCCESS &&
      raw.imgdata.thumbnail.tformat == LIBRAW_THUMBNAIL_JPEG && readJpegSize(thumbnailBytes(raw), best)) {
    file.preview = thumbnailBytes(raw);
  }
  if (longSide(best) < kMinPreviewSide) takeLongerPreview(file, xmpThumbnailBytes(xmpPacket(raw)), best);
  if (longSide(best) < kMinPreviewSide) {
    takeLongerPreview(file, largestExiv2JpegPreview(source.wholeFile(), file.bytes), best);
  }
  if (longSide(best) >= kMinPreviewSide) {
    file.source = Source::JpegPreview;
    file.width = best.width;
    file.height = best.height;
    return;
  }
  file.source = Source::Development;
  file.orientation = 1;  // LibRaw turns the development itself
  raw.imgdata.params.half_size = 1;
  raw.imgdata.params.use_camera_wb = 1;
  raw.imgdata.params.output_bps = 8;
}

// True when the half-size development fits the picture budget: LibRaw's
// 16-bit raw data, its four-channel half-size image, the 8-bit picture it
// makes of that, and the host's copies.
bool developmentFits(const RawFile& file) {
  const libraw_image_sizes_t& sizes = file.raw->imgdata.sizes;
  const std::int64_t halfWidth = (sizes.width + 1) / 2;
  const std::int64_t halfHeight = (sizes.height + 1) / 2;
  const std::uint64_t raw = std::uint64_t{sizes.raw_width} * sizes.raw_height * 2;
  const std::uint64_t image = graphics::pictureBytes(halfWidth, halfHeight, 32, 2);  // ushort[4] per pixel
  const std::uint64_t made = graphics::pictureBytes(halfWidth, halfHeight, 24);
  if (image == UINT64_MAX || made == UINT64_MAX) return false;
  return fitsWorkingBudget(raw + image + made, halfWidth, halfHeight);
}

// The size of the development, as LibRaw computes it for its settings and
// the flip. LibRaw cannot develop after this, so only GetPictureInfo asks.
void takeDevelopedSize(RawFile& file) {
  LibRaw& raw = *file.raw;
  raw.adjust_sizes_info_only();
  file.width = raw.imgdata.sizes.iwidth;
  file.height = raw.imgdata.sizes.iheight;  // already turned by the flip
}

// LibRaw 0.20 reads a few of its stack variables before setting them when a
// file is damaged (its TIFF parser, for one). Zeroing the stack it is about
// to use makes most such files decode the same way every time; a few still
// depend on what LibRaw left in its own memory.
[[gnu::noinline]] void clearStackBelow() {
  unsigned char area[128 * 1024];
  explicit_bzero(area, sizeof area);
}

// True when the sensor data is in Canon's CRX coding (CR3). LibRaw 0.20's
// CRX decoder reads outside its buffers on data that is not what the header
// says, and a CR3 needs developing only when all its JPEG previews are gone,
// which a camera never writes: such a file is refused, not developed.
bool crxCoded(LibRaw& raw) { return std::string_view(raw.unpack_function_name()) == "crxLoadRaw()"; }

// Opens the RAW and chooses what to show; the size is known then for the previews only.
int openRaw(ByteSource& source, RawFile& file) {
  file.raw.reset(new (std::nothrow) RawReader);
  if (!file.raw) return SPI_NO_MEMORY;
  file.raw->countDataErrors();
  int result = LIBRAW_SUCCESS;
  if (source.wholeFile()) {
    if (!libRawMayParse(source.wholeFile(), {})) return SPI_OUT_OF_ORDER;
    clearStackBelow();
    result = file.raw->open_file(source.wholeFile());  // LibRaw reads only the parts it needs
  } else {
    const int code = readWholeInput(source, file.bytes);
    if (code != SPI_ALL_RIGHT) return code;
    if (!libRawMayParse(nullptr, file.bytes)) return SPI_OUT_OF_ORDER;
    clearStackBelow();
    result = file.raw->open_buffer(file.bytes.data(), file.bytes.size());
  }
  if (result != LIBRAW_SUCCESS) return result == LIBRAW_UNSUFFICIENT_MEMORY ? SPI_NO_MEMORY : SPI_OUT_OF_ORDER;
  const libraw_image_sizes_t& sizes = file.raw->imgdata.sizes;
  PictureInfo rawSize{};
  const int code = reportUprightSize(sizes.raw_width, sizes.raw_height, 1, rawSize);
  if (code != SPI_ALL_RIGHT) return code;
  if (std::uint64_t{sizes.raw_width} * sizes.raw_height / kPixelsPerStoredByte > file.raw->inputSize()) {
    return SPI_OUT_OF_ORDER;
  }
  choosePicture(file, source);
  if (file.source == Source::JpegPreview) return SPI_ALL_RIGHT;
  if (crxCoded(*file.raw)) return SPI_OUT_OF_ORDER;
  return developmentFits(file) ? SPI_ALL_RIGHT : SPI_NO_MEMORY;
}

// The previews chosen by GetPictureInfo, for the GetPicture that follows.
ChosenPreviews& chosenPreviews() {
  static ChosenPreviews previews;
  return previews;
}

ChosenPreview chosenPreview(RawFile& file) {
  ChosenPreview chosen{std::move(file.foundPreview), file.width, file.height, file.orientation};
  if (chosen.jpeg.empty()) chosen.jpeg.assign(file.preview.begin(), file.preview.end());  // LibRaw's thumbnail
  file.preview = {};
  return chosen;
}

// Reads the size; a preview chosen from a whole file is kept when the file
// did not change while it was read and any later change will show in its times.
int readRawInfo(ByteSource& source, PictureInfo& info) {
  const std::optional<FileIdentity> before = identityOf(source.wholeFile());
  RawFile file;
  int code = openRaw(source, file);
  if (code != SPI_ALL_RIGHT) return code;
  if (file.source == Source::Development) takeDevelopedSize(file);
  code = reportUprightSize(file.width, file.height, file.orientation, info);
  if (code == SPI_ALL_RIGHT && file.source == Source::JpegPreview && before &&
      identityOf(source.wholeFile()) == before && writtenBeforeThisTick(*before)) {
    chosenPreviews().keep(*before, chosenPreview(file));
  }
  return code;
}

// Decodes the preview, which must be as large as its frame header said when it was chosen.
int decodeJpegPreview(std::span<const std::uint8_t> jpeg, int width, int height, int orientation, DibBlocks& blocks) {
  graphics::Dib preview;
  if (!graphics::decodeJpeg(jpeg, graphics::JpegOptions{}, preview).ok()) return SPI_OUT_OF_ORDER;
  if (preview.width() != width || preview.height() != height) return SPI_OUT_OF_ORDER;
  // Rows of the bottom-up DIB, walked from the top.
  const StoredPixels pixels{preview.row(0), preview.width(), preview.height(),
                            -static_cast<std::ptrdiff_t>(preview.stride()),
                            preview.bitCount() == 8 ? SampleOrder::Grey : SampleOrder::Bgr};
  return copyUpright(pixels, orientation, blocks);
}

// LibRaw's progress during the development; a non-zero answer stops it.
int developmentProgress(void* data, LibRaw_progress, int, int) {
  return static_cast<const Progress*>(data)->keepGoing(0, 1) ? 0 : 1;
}

struct ClearImage {
  void operator()(libraw_processed_image_t* image) const { LibRaw::dcraw_clear_mem(image); }
};

// True when every sample of the unpacked sensor data is the same: a file
// whose image data is missing or was cut (LibRaw reads what is not there as
// zeros) has nothing to develop but a flat black or white rectangle.
bool flatSensorData(const LibRaw& raw) {
  const libraw_rawdata_t& data = raw.imgdata.rawdata;
  const libraw_image_sizes_t& sizes = raw.imgdata.sizes;
  const std::uint16_t* first = nullptr;
  int samplesPerPixel = 1;
  if (data.raw_image) {
    first = data.raw_image;
  } else if (data.color3_image) {
    first = data.color3_image[0];
    samplesPerPixel = 3;
  } else if (data.color4_image) {
    first = data.color4_image[0];
    samplesPerPixel = 4;
  } else {
    return false;  // a format LibRaw keeps elsewhere (floating point): not judged here
  }
  const std::size_t pitch = sizes.raw_pitch / sizeof(std::uint16_t);
  const std::size_t samples = std::size_t{sizes.raw_width} * static_cast<std::size_t>(samplesPerPixel);
  if (pitch < samples) return false;
  for (unsigned y = 0; y < sizes.raw_height; ++y) {
    const std::uint16_t* row = first + y * pitch;
    if (std::any_of(row, row + samples, [first](std::uint16_t v) { return v != *first; })) return false;
  }
  return true;
}

int develop(RawFile& file, DibBlocks& blocks, const Progress& progress) {
  LibRaw& raw = *file.raw;
  raw.set_progress_handler(developmentProgress, const_cast<Progress*>(&progress));
  clearStackBelow();
  int result = raw.unpack();
  // Sensor data that is damaged, cut or all one value is no picture.
  if (result == LIBRAW_SUCCESS && (file.raw->dataErrors() > 0 || flatSensorData(raw))) return SPI_OUT_OF_ORDER;
  if (result == LIBRAW_SUCCESS) result = raw.dcraw_process();
  if (result == LIBRAW_CANCELLED_BY_CALLBACK) return SPI_ABORT;
  if (result != LIBRAW_SUCCESS) return result == LIBRAW_UNSUFFICIENT_MEMORY ? SPI_NO_MEMORY : SPI_OUT_OF_ORDER;
  int error = LIBRAW_SUCCESS;
  const std::unique_ptr<libraw_processed_image_t, ClearImage> image(raw.dcraw_make_mem_image(&error));
  if (!image || image->type != LIBRAW_IMAGE_BITMAP || image->bits != 8 || (image->colors != 3 && image->colors != 1)) {
    return SPI_OUT_OF_ORDER;
  }
  const std::size_t stride = std::size_t{image->width} * image->colors;
  if (image->data_size < stride * image->height) {
    return SPI_OUT_OF_ORDER;
  }
  return copyUpright({image->data, image->width, image->height, static_cast<std::ptrdiff_t>(stride),
                      image->colors == 3 ? SampleOrder::Rgb : SampleOrder::Grey},
                     1, blocks);
}

// The picture the file shows: the preview GetPictureInfo chose when the file
// is unchanged since, else what opening it again chooses.
int choosePictureToDecode(ByteSource& source, RawFile& file, std::optional<ChosenPreview>& kept) {
  if (const std::optional<FileIdentity> identity = identityOf(source.wholeFile())) {
    kept = chosenPreviews().take(*identity);
    if (kept) return SPI_ALL_RIGHT;
  }
  return openRaw(source, file);
}

int decodeRaw(ByteSource& source, DibBlocks& blocks, const Progress& progress) {
  RawFile file;
  std::optional<ChosenPreview> kept;
  int code = choosePictureToDecode(source, file, kept);
  if (code != SPI_ALL_RIGHT) return code;
  if (!progress.keepGoing(0, 1)) return SPI_ABORT;
  if (kept) {
    code = decodeJpegPreview(kept->jpeg, kept->width, kept->height, kept->orientation, blocks);
  } else if (file.source == Source::JpegPreview) {
    code = decodeJpegPreview(file.preview, file.width, file.height, file.orientation, blocks);
  } else {
    code = develop(file, blocks, progress);
  }
  if (code == SPI_ALL_RIGHT && !progress.keepGoing(1, 1)) return SPI_ABORT;
  return code;
}

}  // namespace

const FormatPlugin kFormat = {kTexts, 4, kProbeBytes, isRaw, readRawInfo, decodeRaw};

}  // namespace picsort::spi
