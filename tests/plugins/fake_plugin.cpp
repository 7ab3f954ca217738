// A scripted Susie plug-in for the host's tests. It accepts files that start
// with "FAKESPI" and whose accept mask has this build's FAKE_ID bit; the rest of
// the file's first line says what GetPictureInfo and GetPicture return:
//   FAKESPI accept infoCode pictureCode width height bitCount headerHeight pixelBytes textInfo [holdMicroseconds]
// The picture is FAKE_COLOUR everywhere but the first stored row, which is green.
// FakeCalls(n) counts IsSupported (0), GetPictureInfo (1), GetPicture (2) and
// the IsSupported calls that received a file descriptor (3); FakeCalls(4) is
// the most calls that were ever inside the module at once. GetPicture stays
// inside for holdMicroseconds, so that overlapping calls would be seen.
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "plugins/susie_api.h"

namespace {

struct Script {
  int accept = 0;
  int infoCode = 0;
  int pictureCode = 0;
  int width = 0;
  int height = 0;
  int bitCount = 0;
  int headerHeight = 0;
  long pixelBytes = -1;  // -1: as many as the rows need
  int textInfo = 0;
  int holdMicroseconds = 0;
};

// Plain counters on purpose: the host must never let two calls into one module at once.
int calls[4];
std::atomic<int> inside{0};
std::atomic<int> mostInside{0};

// Counts the call as inside the module while it lives.
class Inside {
 public:
  Inside() {
    const int now = ++inside;
    int most = mostInside.load();
    while (now > most && !mostInside.compare_exchange_weak(most, now)) {
    }
  }
  ~Inside() { --inside; }
  Inside(const Inside&) = delete;
  Inside& operator=(const Inside&) = delete;
};

bool parse(const char* text, Script& s) {
  return std::sscanf(text, "FAKESPI %d %d %d %d %d %d %d %ld %d %d", &s.accept, &s.infoCode, &s.pictureCode, &s.width,
                     &s.height, &s.bitCount, &s.headerHeight, &s.pixelBytes, &s.textInfo, &s.holdMicroseconds) >= 9;
}

bool load(const char* buf, intptr_t len, unsigned flag, Script& s) {
  char text[256] = {};
  if ((flag & SPI_INPUT_MASK) == SPI_INPUT_MEMORY) {
    std::memcpy(text, buf,
                static_cast<std::size_t>(len) < sizeof text - 1 ? static_cast<std::size_t>(len) : sizeof text - 1);
  } else {
    std::FILE* file = std::fopen(buf, "rb");
    if (!file) return false;
    const std::size_t n = std::fread(text, 1, sizeof text - 1, file);
    std::fclose(file);
    text[n] = '\0';
  }
  return parse(text, s);
}

}  // namespace

extern "C" {

SUSIE_EXPORT int FakeCalls(int which) { return which == 4 ? mostInside.load() : calls[which]; }

SUSIE_EXPORT int IsSupported(const char*, uintptr_t dw) {
  const Inside call;
  ++calls[0];
  char head[SPI_PROBE_BYTES + 1] = {};
  if (dw <= SPI_MAX_FILE_HANDLE) {
    ++calls[3];
    if (::read(static_cast<int>(dw), head, SPI_PROBE_BYTES) < 0) return 0;
  } else {
    std::memcpy(head, reinterpret_cast<const char*>(dw), SPI_PROBE_BYTES);
  }
  Script s;
  return parse(head, s) && (s.accept & FAKE_ID) ? 1 : 0;
}

#ifndef FAKE_WITHOUT_GET_PICTURE_INFO
SUSIE_EXPORT int GetPictureInfo(const char* buf, intptr_t len, unsigned int flag, PictureInfo* info) {
  const Inside call;
  ++calls[1];
  Script s;
  if (!load(buf, len, flag, s)) return SPI_FILE_READ_ERROR;
  if (s.infoCode != SPI_ALL_RIGHT) return s.infoCode;
  *info = PictureInfo{};
  info->width = s.width;
  info->height = s.height;
  info->colorDepth = static_cast<int16_t>(s.bitCount);
  if (s.textInfo) info->hInfo = strdup("comment=fake\r\n");
  return SPI_ALL_RIGHT;
}
#endif

#ifndef FAKE_WITHOUT_GET_PICTURE
SUSIE_EXPORT int GetPicture(const char* buf, intptr_t len, unsigned int flag, void** infoBlock, void** pixelBlock,
                            SusieProgressCallback progress, intptr_t data) {
  const Inside call;
  ++calls[2];
  Script s;
  if (!load(buf, len, flag, s)) return SPI_FILE_READ_ERROR;
  std::this_thread::sleep_for(std::chrono::microseconds(s.holdMicroseconds));
  if (s.pictureCode != SPI_ALL_RIGHT) return s.pictureCode;
  if (progress && (progress(0, 2, data) != 0 || progress(2, 2, data) != 0)) return SPI_ABORT;

  const int rows = s.headerHeight < 0 ? -s.headerHeight : s.headerHeight;
  const long stride = (static_cast<long>(s.width) * s.bitCount + 31) / 32 * 4;
  const long bytes = s.pixelBytes >= 0 ? s.pixelBytes : stride * rows;
  const int colours = s.bitCount <= 8 ? 1 << s.bitCount : 0;

  auto* header = static_cast<SusieBitmapInfoHeader*>(std::calloc(1, sizeof(SusieBitmapInfoHeader) + colours * 4));
  auto* pixels = static_cast<unsigned char*>(std::calloc(1, bytes > 0 ? bytes : 1));
  header->biSize = sizeof *header;
  header->biWidth = s.width;
  header->biHeight = s.headerHeight;
  header->biPlanes = 1;
  header->biBitCount = static_cast<uint16_t>(s.bitCount);
  if (colours) {
    auto* table = reinterpret_cast<SusieRgbQuad*>(header + 1);
    table[0] = {FAKE_COLOUR & 0xFF, (FAKE_COLOUR >> 8) & 0xFF, (FAKE_COLOUR >> 16) & 0xFF, 0};
    table[1] = {0, 0xFF, 0, 0};
  }
  for (long i = 0; stride > 0 && i < bytes; ++i) {
    const long x = i % stride;
    const bool firstRow = i < stride;
    if (s.bitCount == 24 && x < s.width * 3L) {
      const unsigned colour = firstRow ? 0x00FF00u : FAKE_COLOUR;
      pixels[i] = static_cast<unsigned char>(colour >> (8 * (x % 3)));
    } else if (s.bitCount == 8 && x < s.width) {
      pixels[i] = firstRow ? 1 : 0;
    }
  }
  *infoBlock = header;
  *pixelBlock = pixels;
  return SPI_ALL_RIGHT;
}
#endif

}  // extern "C"
