// TIFF pages that libtiff's RGBA reader shows wrong or not at all, read
// sample by sample: integer depths other than 1, 2, 4, 8 and 16 bits (12 and
// 14 bits from scanners and cameras), floating point, and CIELab.
#pragma once

#include <tiffio.h>

#include <cstdint>
#include <vector>

namespace picsort::spi {

// True when the current page of `tiff` is one of those.
bool needsOwnSampleReader(TIFF* tiff);

// Reads the current page into 8-bit R,G,B rows (grey repeated), first row
// first: integers scaled from their depth, floating point from 0..1 or, when
// a sample lies outside it, from the page's own range, CIELab converted to
// sRGB (relative to its white point). Extra samples (alpha) are left out. A
// Susie code: SPI_NOT_SUPPORT for a layout it does not read.
int readOwnSamples(TIFF* tiff, std::vector<std::uint8_t>& rgb);

}  // namespace picsort::spi
