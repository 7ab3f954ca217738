#include "tools/camera_raw_writer.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <utility>

namespace picsort::testing {

namespace {

using Bytes = std::vector<std::uint8_t>;

void put16(Bytes& out, unsigned value) {
  out.push_back(static_cast<std::uint8_t>(value >> 8));
  out.push_back(static_cast<std::uint8_t>(value));
}

void put32(Bytes& out, std::uint32_t value) {
  put16(out, value >> 16);
  put16(out, value & 0xFFFF);
}

void put64(Bytes& out, std::uint64_t value) {
  put32(out, static_cast<std::uint32_t>(value >> 32));
  put32(out, static_cast<std::uint32_t>(value));
}

// Copied after a resize: GCC 12 warns wrongly about insert() into a vector it knows to be empty.
void append(Bytes& out, const void* data, std::size_t size) {
  const std::size_t at = out.size();
  out.resize(at + size);
  if (size > 0) std::memcpy(out.data() + at, data, size);
}
void append(Bytes& out, std::string_view text) { append(out, text.data(), text.size()); }
void append(Bytes& out, const Bytes& bytes) { append(out, bytes.data(), bytes.size()); }

// A big-endian TIFF block with one IFD: the picture's size (when not 0),
// make, model and orientation.
Bytes cameraTiff(std::string_view make, std::string_view model, int width, int height, int orientation) {
  const unsigned entries = width > 0 ? 5 : 3;
  const std::uint32_t dataStart = 8 + 2 + 12 * entries + 4;
  Bytes values;
  Bytes ifd;
  put16(ifd, entries);
  const auto shortEntry = [&](unsigned tag, unsigned value) {
    put16(ifd, tag), put16(ifd, 3), put32(ifd, 1), put16(ifd, value), put16(ifd, 0);
  };
  const auto textEntry = [&](unsigned tag, std::string_view text) {
    put16(ifd, tag), put16(ifd, 2), put32(ifd, static_cast<std::uint32_t>(text.size() + 1));
    put32(ifd, dataStart + static_cast<std::uint32_t>(values.size()));
    append(values, text);
    values.push_back(0);
    if (values.size() % 2) values.push_back(0);
  };
  if (width > 0) {
    shortEntry(0x100, static_cast<unsigned>(width));
    shortEntry(0x101, static_cast<unsigned>(height));
  }
  textEntry(0x10F, make);
  textEntry(0x110, model);
  shortEntry(0x112, static_cast<unsigned>(orientation));
  put32(ifd, 0);  // no next IFD
  Bytes tiff;
  append(tiff, std::string_view("MM\0\x2A", 4));
  put32(tiff, 8);
  append(tiff, ifd);
  append(tiff, values);
  return tiff;
}

// The raw samples, 16 bits each, big-endian: a ramp, or zeros.
Bytes rawSamples(const CameraRawPicture& p) {
  Bytes samples;
  samples.reserve(static_cast<std::size_t>(p.rawWidth) * p.rawHeight * 2);
  for (int y = 0; y < p.rawHeight; ++y) {
    for (int x = 0; x < p.rawWidth; ++x) put16(samples, p.flatRaw ? 0 : static_cast<unsigned>(256 + 16 * x + 8 * y));
  }
  return samples;
}

Bytes box(std::string_view type, const Bytes& content) {
  Bytes out;
  put32(out, static_cast<std::uint32_t>(8 + content.size()));
  append(out, type);
  append(out, content);
  return out;
}

// A full box: version 0, no flags.
Bytes fullBox(std::string_view type, const Bytes& content) {
  Bytes withVersion;
  put32(withVersion, 0);
  append(withVersion, content);
  return box(type, withVersion);
}

constexpr std::string_view kCanonUuid("\x85\xC0\xB6\x87\x82\x0F\x11\xE0\x81\x11\xF4\xCE\x46\x2B\x6A\x48", 16);
constexpr std::string_view kPreviewUuid("\xEA\xF4\x2B\x5E\x1C\x98\x4B\x88\xB9\xFB\xB7\xDC\x40\x6E\x4D\x16", 16);

// The raw track: a video handler, a CRAW sample entry with its CMP1 header,
// and one sample of `size` bytes at `offset`.
Bytes rawTrack(const CameraRawPicture& p, std::uint32_t size, std::uint64_t offset) {
  Bytes cmp1;
  put32(cmp1, 0);
  put16(cmp1, 0x100);  // header version
  put16(cmp1, 0);
  put32(cmp1, static_cast<std::uint32_t>(p.rawWidth)), put32(cmp1, static_cast<std::uint32_t>(p.rawHeight));
  put32(cmp1, static_cast<std::uint32_t>(p.rawWidth)),
      put32(cmp1, static_cast<std::uint32_t>(p.rawHeight));  // one tile
  cmp1.insert(cmp1.end(),
              {14, 0x40, 0, 0});  // 14 bits, 4 planes in an RGGB pattern, one level, no tile rows or columns
  put32(cmp1, 16);                // the header size in mdat
  cmp1.resize(60, 0);
  Bytes craw(6, 0);
  put16(craw, 1);  // data reference index
  craw.resize(24, 0);
  put16(craw, static_cast<unsigned>(p.rawWidth)), put16(craw, static_cast<unsigned>(p.rawHeight));
  craw.resize(82, 0);
  append(craw, box("CMP1", cmp1));
  Bytes entries;
  put32(entries, 1);
  append(entries, box("CRAW", craw));
  Bytes sampleToChunk;
  put32(sampleToChunk, 1), put32(sampleToChunk, 1), put32(sampleToChunk, 1), put32(sampleToChunk, 1);
  Bytes sampleSize;
  put32(sampleSize, size), put32(sampleSize, 1);
  Bytes chunkOffset;
  put32(chunkOffset, 1), put64(chunkOffset, offset);
  Bytes table = fullBox("stsd", entries);
  append(table, fullBox("stsc", sampleToChunk));
  append(table, fullBox("stsz", sampleSize));
  append(table, fullBox("co64", chunkOffset));
  Bytes handler(4, 0);
  append(handler, "vide");
  handler.resize(4 + 4 + 12 + 1, 0);
  Bytes media = fullBox("hdlr", handler);
  append(media, box("minf", box("stbl", table)));
  return box("trak", box("mdia", media));
}

// Everything before mdat, whose samples start at `rawOffset`.
Bytes cr3Head(const CameraRawPicture& p, std::uint32_t rawSize, std::uint64_t rawOffset) {
  Bytes ftyp;
  append(ftyp, "crx ");
  put32(ftyp, 1);
  append(ftyp, "crx isom");
  Bytes canon;
  append(canon, kCanonUuid);
  // LibRaw takes the orientation from the largest IFD it read: CMT1 gives the raw size.
  append(canon, box("CMT1", cameraTiff("Canon", "Canon EOS TEST", p.rawWidth, p.rawHeight, p.orientation)));
  if (!p.thumbnailJpeg.empty()) {
    Bytes thumbnail;
    put16(thumbnail, static_cast<unsigned>(p.thumbnailWidth)),
        put16(thumbnail, static_cast<unsigned>(p.thumbnailHeight));
    put32(thumbnail, static_cast<std::uint32_t>(p.thumbnailJpeg.size()));
    put16(thumbnail, 1), put16(thumbnail, 0);
    append(thumbnail, p.thumbnailJpeg);
    append(canon, fullBox("THMB", thumbnail));
  }
  Bytes movie = box("uuid", canon);
  append(movie, rawTrack(p, rawSize, rawOffset));
  Bytes head = box("ftyp", ftyp);
  append(head, box("moov", movie));
  if (!p.previewJpeg.empty()) {
    Bytes preview;
    append(preview, kPreviewUuid);
    put64(preview, 1);
    Bytes prvw;
    put16(prvw, 1), put16(prvw, static_cast<unsigned>(p.previewWidth)),
        put16(prvw, static_cast<unsigned>(p.previewHeight));
    put16(prvw, 1), put32(prvw, static_cast<std::uint32_t>(p.previewJpeg.size()));
    append(prvw, p.previewJpeg);
    append(preview, fullBox("PRVW", prvw));
    append(head, box("uuid", preview));
  }
  return head;
}

void putLittle16(Bytes& out, unsigned value) {
  out.push_back(static_cast<std::uint8_t>(value));
  out.push_back(static_cast<std::uint8_t>(value >> 8));
}

void putLittle32(Bytes& out, std::uint32_t value) {
  putLittle16(out, value & 0xFFFF);
  putLittle16(out, value >> 16);
}

// A CIFF heap: the records' values, then the table of their tags, sizes and
// offsets, then where the table starts.
Bytes ciffHeap(const std::vector<std::pair<unsigned, Bytes>>& records) {
  Bytes heap;
  Bytes table;
  putLittle16(table, static_cast<unsigned>(records.size()));
  for (const auto& [tag, value] : records) {
    putLittle16(table, tag);
    putLittle32(table, static_cast<std::uint32_t>(value.size()));
    putLittle32(table, static_cast<std::uint32_t>(heap.size()));
    append(heap, value);
    if (heap.size() % 2) heap.push_back(0);
  }
  const auto tableOffset = static_cast<std::uint32_t>(heap.size());
  append(heap, table);
  putLittle32(heap, tableOffset);
  return heap;
}

// The EXIF orientations CRW's rotation (in degrees clockwise) can say; 0 for the others.
std::uint32_t crwRotation(int orientation) {
  switch (orientation) {
    case 3:
      return 180;
    case 6:
      return 90;
    case 8:
      return 270;
    default:
      return 0;
  }
}

}  // namespace

std::vector<std::uint8_t> rafFile(const CameraRawPicture& p) {
  // The camera's EXIF as an APP1 segment right after the JPEG's SOI, where both readers look for it.
  Bytes exif;
  append(exif, std::string_view("Exif\0\0", 6));
  append(exif, cameraTiff("FUJIFILM", "FinePix TEST", 0, 0, p.orientation));
  Bytes jpeg(p.previewJpeg.begin(), p.previewJpeg.begin() + std::min<std::size_t>(2, p.previewJpeg.size()));
  jpeg.insert(jpeg.end(), {0xFF, 0xE1});
  put16(jpeg, static_cast<unsigned>(exif.size() + 2));
  append(jpeg, exif);
  if (p.previewJpeg.size() > 2) jpeg.insert(jpeg.end(), p.previewJpeg.begin() + 2, p.previewJpeg.end());

  Bytes cfaHeader;
  put32(cfaHeader, 2);                           // records
  put16(cfaHeader, 0x100), put16(cfaHeader, 4);  // the raw size
  put16(cfaHeader, static_cast<unsigned>(p.rawHeight)), put16(cfaHeader, static_cast<unsigned>(p.rawWidth));
  put16(cfaHeader, 0x121), put16(cfaHeader, 4);  // the picture's size
  put16(cfaHeader, static_cast<unsigned>(p.rawHeight)), put16(cfaHeader, static_cast<unsigned>(p.rawWidth));
  const Bytes samples = rawSamples(p);

  constexpr std::uint32_t kJpegOffset = 160;
  const auto jpegLength = static_cast<std::uint32_t>(jpeg.size());
  const auto headerLength = static_cast<std::uint32_t>(cfaHeader.size());
  Bytes raf;
  append(raf, "FUJIFILMCCD-RAW 0201FF383501");
  Bytes camera;
  append(camera, "FinePix TEST");
  camera.resize(32, 0);
  append(raf, camera);
  append(raf, "0100");
  raf.resize(84, 0);
  put32(raf, kJpegOffset), put32(raf, jpegLength);
  put32(raf, kJpegOffset + jpegLength), put32(raf, headerLength);
  put32(raf, kJpegOffset + jpegLength + headerLength), put32(raf, static_cast<std::uint32_t>(samples.size()));
  raf.resize(kJpegOffset, 0);
  append(raf, jpeg);
  append(raf, cfaHeader);
  append(raf, samples);
  return raf;
}

std::vector<std::uint8_t> cr3File(const CameraRawPicture& p) {
  const Bytes samples = rawSamples(p);
  const auto size = static_cast<std::uint32_t>(samples.size());
  // The head's length does not depend on the offset it holds.
  const std::uint64_t rawOffset = cr3Head(p, size, 0).size() + 8;
  Bytes cr3 = cr3Head(p, size, rawOffset);
  append(cr3, box("mdat", samples));
  return cr3;
}

bool writeFileBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return false;
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  return std::fclose(file) == 0 && written;
}

std::vector<std::uint8_t> crwFile(const CameraRawPicture& p) {
  Bytes camera;
  append(camera, std::string_view("Canon\0Canon EOS TEST\0", 21));
  camera.resize(32, 0);
  Bytes imageInfo;
  putLittle32(imageInfo, static_cast<std::uint32_t>(p.rawWidth));
  putLittle32(imageInfo, static_cast<std::uint32_t>(p.rawHeight));
  putLittle32(imageInfo, 0x3F800000);  // pixel aspect ratio 1.0f
  putLittle32(imageInfo, crwRotation(p.orientation));
  imageInfo.resize(28, 0);
  const Bytes samples = rawSamples(p);
  const Bytes properties = ciffHeap({{0x080A, camera}, {0x1810, imageInfo}});
  Bytes crw;
  append(crw, "II");
  putLittle32(crw, 26);  // the header's length
  append(crw, "HEAPCCDR");
  putLittle32(crw, 0x00010002);
  crw.resize(26, 0);
  append(crw, ciffHeap({{0x300A, properties}, {0x2007, p.previewJpeg}, {0x2005, samples}}));
  return crw;
}

}  // namespace picsort::testing
