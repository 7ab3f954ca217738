#include "tests/jpeg/jpeg_fixtures.h"

#include <cstddef>
#include <cstdio>
#include <cstdlib>
// jpeglib.h expects size_t and FILE to be declared already.
#include <jpeglib.h>

namespace picsort::testing {

namespace {

// The grey scan script: DC first, then per AC coefficient a first scan at
// bit 10 and ten refinements, cut to `count` scans.
std::vector<jpeg_scan_info> greyScript(int count) {
  std::vector<jpeg_scan_info> script;
  jpeg_scan_info dc{};
  dc.comps_in_scan = 1;
  script.push_back(dc);
  for (int k = 1; k <= 63; ++k) {
    for (int ah = 0; ah <= 10; ++ah) {
      jpeg_scan_info s{};
      s.comps_in_scan = 1;
      s.Ss = s.Se = k;
      s.Ah = ah == 0 ? 0 : 11 - ah;
      s.Al = 10 - ah;
      script.push_back(s);
    }
  }
  if (count < static_cast<int>(script.size())) script.resize(static_cast<std::size_t>(count));
  return script;
}

}  // namespace

Bytes makeFixtureJpeg(int w, int h, FixtureSpace space, const std::vector<std::uint8_t>& samples, int scans) {
  jpeg_compress_struct info{};
  jpeg_error_mgr errors{};
  info.err = jpeg_std_error(&errors);
  jpeg_create_compress(&info);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&info, &buffer, &size);
  const bool grey = space == FixtureSpace::Grey;
  info.image_width = static_cast<JDIMENSION>(w);
  info.image_height = static_cast<JDIMENSION>(h);
  info.input_components = grey ? 1 : 4;
  info.in_color_space = grey ? JCS_GRAYSCALE : JCS_CMYK;
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, 95, TRUE);
  if (!grey) {
    jpeg_set_colorspace(&info, space == FixtureSpace::YcckAdobe ? JCS_YCCK : JCS_CMYK);
    info.write_Adobe_marker = space != FixtureSpace::CmykPlain;
  }
  std::vector<jpeg_scan_info> script;
  if (scans > 0) {
    script = greyScript(scans);
    info.scan_info = script.data();
    info.num_scans = static_cast<int>(script.size());
    info.progressive_mode = TRUE;
  }
  jpeg_start_compress(&info, TRUE);
  std::vector<std::uint8_t> row(static_cast<std::size_t>(w) * samples.size());
  for (std::size_t i = 0; i < row.size(); ++i) row[i] = samples[i % samples.size()];
  while (info.next_scanline < info.image_height) {
    JSAMPROW p = row.data();
    jpeg_write_scanlines(&info, &p, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  Bytes out(buffer, buffer + size);
  std::free(buffer);
  return out;
}

Bytes withFrameSize(Bytes jpeg, int w, int h) {
  for (std::size_t i = 2; i + 8 < jpeg.size(); ++i) {
    if (jpeg[i] == 0xFF && (jpeg[i + 1] == 0xC0 || jpeg[i + 1] == 0xC2)) {
      jpeg[i + 5] = static_cast<std::uint8_t>(h >> 8);
      jpeg[i + 6] = static_cast<std::uint8_t>(h);
      jpeg[i + 7] = static_cast<std::uint8_t>(w >> 8);
      jpeg[i + 8] = static_cast<std::uint8_t>(w);
      break;
    }
  }
  return jpeg;
}

}  // namespace picsort::testing
