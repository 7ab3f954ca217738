// The first picture of a 12 MP HEIC, a lossy WebP and a DNG (by its
// embedded full-size preview) named on the command line, exec to pixels on
// the X display, against the floor of the same run: the library's own decode
// of the file (libheif; libwebp; LibRaw's preview extraction and libjpeg)
// plus PICSORT's start on a JPEG of the same size less that JPEG's read and
// decode. Starts are interleaved over the four files and their medians
// taken; the decodes are the medians of runs between them. It runs on the
// display DISPLAY names, else on an Xvfb it starts, with a window manager
// either way (bench/x11_session.h), and prints which.
#include <webp/encode.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/picture_memory.h"
#include "bench/bench_window.h"
#include "bench/camera_jpeg.h"
#include "bench/first_picture_start.h"
#include "bench/library_decodes.h"
#include "bench/x11_session.h"
#include "tools/heif_writer.h"
#include "tools/tiff_writer.h"

namespace {

constexpr int kWidth = 4032;
constexpr int kHeight = 3024;
constexpr int kRuns = 7;

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// Milliseconds of one call of `decode`; negative when it failed.
double timed(const std::function<bool()>& decode) {
  QElapsedTimer clock;
  clock.start();
  const bool ok = decode();
  return ok ? static_cast<double>(clock.nsecsElapsed()) / 1e6 : -1;
}

// A lossy WebP at quality 85, as a camera or phone writes one.
std::vector<std::uint8_t> lossyWebp(const std::vector<std::uint8_t>& rgb) {
  std::uint8_t* out = nullptr;
  const std::size_t size = WebPEncodeRGB(rgb.data(), kWidth, kHeight, kWidth * 3, 85, &out);
  std::vector<std::uint8_t> bytes(out, out + size);
  WebPFree(out);
  return bytes;
}

struct Format {
  const char* name;
  QString path;
  std::function<bool()> libraryDecode;
  std::vector<double> starts, decodes;
};

}  // namespace

int main(int argc, char** argv) {
  // The program's own memory setting, so the starts measured are the program's.
  picsort::app::keepPictureMemoryForReuse();
  const bool child = argc >= 3 && std::string(argv[1]) == picsort::bench::kFirstPictureFlag;
  std::unique_ptr<picsort::bench::X11Session> display;
  if (!child) {
    display = std::make_unique<picsort::bench::X11Session>();
    std::printf("display: %s\n", display->description().c_str());
  }
  if (qEnvironmentVariableIsEmpty("DISPLAY")) qputenv("QT_QPA_PLATFORM", "offscreen");
  if (child) return picsort::bench::firstPictureChild(argv);
  QApplication application(argc, argv);
  std::printf("painted means: %s\n", qEnvironmentVariableIsEmpty("DISPLAY")
                                         ? "drawn into the offscreen backing store (no display)"
                                         : "pushed to the X server and acknowledged by it");

  QTemporaryDir pictures;
  const std::vector<std::uint8_t> jpeg = picsort::bench::cameraJpeg(kWidth, kHeight);
  const std::vector<std::uint8_t> rgb = picsort::bench::rgbRows(jpeg);
  if (rgb.empty()) return 1;
  const QString jpegPath = pictures.filePath(QStringLiteral("IMG_0001.JPG"));
  const QString heicPath = pictures.filePath(QStringLiteral("IMG_0002.HEIC"));
  const QString webpPath = pictures.filePath(QStringLiteral("IMG_0003.WEBP"));
  const QString dngPath = pictures.filePath(QStringLiteral("IMG_0004.DNG"));
  picsort::testing::HeicPicture heic;
  heic.width = kWidth;
  heic.height = kHeight;
  heic.quality = 85;
  heic.samples = rgb;
  picsort::testing::DngPicture dng;
  dng.rawWidth = kWidth;
  dng.rawHeight = kHeight;
  dng.previewJpeg = jpeg;
  dng.previewWidth = kWidth;
  dng.previewHeight = kHeight;
  if (!picsort::bench::writeBytes(jpegPath, jpeg) || !picsort::testing::writeHeic(heicPath.toStdString(), heic) ||
      !picsort::bench::writeBytes(webpPath, lossyWebp(rgb)) ||
      !picsort::testing::writeDng(dngPath.toStdString(), dng)) {
    std::printf("the pictures could not be written\n");
    return 1;
  }

  const std::string jpegFile = jpegPath.toStdString(), heicFile = heicPath.toStdString();
  const std::string webpFile = webpPath.toStdString(), dngFile = dngPath.toStdString();
  std::vector<Format> formats{
      {"JPEG",
       jpegPath,
       [&jpegFile] {
         std::vector<std::uint8_t> bytes, pixels;
         if (!picsort::bench::readWhole(jpegFile, bytes)) return false;
         picsort::bench::bareDecode(bytes, pixels);
         return !pixels.empty();
       },
       {},
       {}},
      {"HEIC", heicPath, [&heicFile] { return picsort::bench::libheifDecode(heicFile); }, {}, {}},
      {"WebP", webpPath, [&webpFile] { return picsort::bench::libwebpDecode(webpFile); }, {}, {}},
      {"DNG", dngPath, [&dngFile] { return picsort::bench::librawPreviewDecode(dngFile); }, {}, {}},
  };

  // Its data and its single-instance lock in a folder of its own: a PICSORT running beside it takes no hand-over.
  QTemporaryDir home;
  qputenv("PICSORT_HOME", home.path().toUtf8());
  qputenv("XDG_RUNTIME_DIR", home.path().toUtf8());
  // One start of each first, so every file and the program are in the page cache.
  for (Format& format : formats) {
    if (picsort::bench::firstPictureMs(format.path) < 0 || timed(format.libraryDecode) < 0) {
      std::printf("%s: the start or the library's decode failed\n", format.name);
      return 1;
    }
  }
  for (int run = 0; run < kRuns; ++run) {
    for (Format& format : formats) {
      format.starts.push_back(picsort::bench::firstPictureMs(format.path));
      format.decodes.push_back(timed(format.libraryDecode));
      if (format.starts.back() < 0 || format.decodes.back() < 0) return 1;
    }
  }

  const double jpegStart = median(formats[0].starts), jpegDecode = median(formats[0].decodes);
  std::printf("JPEG %dx%d: start to first picture %.1f ms, its read + bare decode %.1f ms\n", kWidth, kHeight,
              jpegStart, jpegDecode);
  for (std::size_t i = 1; i < formats.size(); ++i) {
    const double start = median(formats[i].starts), decode = median(formats[i].decodes);
    const double floor = decode + jpegStart - jpegDecode;
    std::printf(
        "%s: start to first picture %.1f ms = %.2f x floor %.1f ms (library decode %.1f + JPEG start %.1f - its "
        "decode %.1f)\n",
        formats[i].name, start, start / floor, floor, decode, jpegStart, jpegDecode);
  }
  return 0;
}
