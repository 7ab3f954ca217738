// Pictures with metadata for tests and benchmarks: EXIF blocks made with
// libexif, ICC profiles made with Little CMS, and JPEG and PNG files that
// carry them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "graphics/dib.h"

namespace picsort::testing {

using Bytes = std::vector<std::uint8_t>;

// Tags of a test EXIF block; zero or empty fields are left out.
struct ExifTags {
  int orientation = 0;
  std::string model;
  std::string dateTimeOriginal;  // "YYYY:MM:DD HH:MM:SS"
  int pixelWidth = 0;            // PixelXDimension and PixelYDimension, stored as SHORT
  int pixelHeight = 0;
  bool thumbnail = false;  // an IFD1 with a small JPEG thumbnail
};

// An APP1 Exif body ("Exif\0\0" and a big-endian TIFF block).
Bytes exifBlock(const ExifTags& tags);

// An APP1 Exif body with only the orientation tag (none for 0).
Bytes orientationExif(int orientation);

// An APP1 Exif body written byte by byte: one IFD holding only the
// orientation, as one number of the TIFF field type `fieldType` (1 BYTE,
// 3 SHORT, 4 LONG, 6 SBYTE, 8 SSHORT, 9 SLONG), in Intel or Motorola byte order.
Bytes orientationExifAs(int orientation, int fieldType, bool intel);

// Reads back one tag of an APP1 Exif body as text ("" when absent).
std::string exifTagText(const Bytes& exif, int ifd, int tag);

// Matrix-shaper RGB profiles built with Little CMS, as ICC bytes.
Bytes proPhotoProfile();
Bytes adobeRgbProfile();
Bytes srgbProfile();
// A grey profile with a gamma 1.8 curve.
Bytes greyProfile();

// A JPEG segment: its marker (0xE1 for APP1 …) and body.
struct Segment {
  int marker;
  Bytes body;
};

// Inserts `segments` right after the SOI marker of `jpeg`, in order.
Bytes withSegments(Bytes jpeg, const std::vector<Segment>& segments);

// `profile` split into `count` APP2 ICC_PROFILE segments, numbered 1..count in order.
std::vector<Segment> iccSegments(const Bytes& profile, int count);

// A 24-bit PNG of `picture` with an iCCP chunk holding `compressedProfile`
// (a zlib stream; see deflated) under the name "test".
Bytes pngWithProfile(const graphics::Dib& picture, const Bytes& compressedProfile);

// `bytes` as a zlib stream.
Bytes deflated(const Bytes& bytes);

// A picture of solid blocks: `colours` (0x00RRGGBB) left to right, top to
// bottom, in a grid of `columns` blocks of `block` × `block` pixels.
graphics::Dib blockPicture(const std::vector<std::uint32_t>& colours, int columns, int block);

}  // namespace picsort::testing
