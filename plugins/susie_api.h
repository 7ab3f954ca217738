/* The Susie image-input plug-in interface as PICSORT speaks it on Linux.
 *
 * A plug-in is an ELF shared module named *.spi exporting the functions below
 * with C linkage. Types are fixed-width; the picture-information block keeps
 * the interface's packed layout (32-bit position and size fields, the handle
 * last). On Linux every "memory handle" is a plain pointer from malloc: the
 * host releases what a plug-in returns with free, and a plug-in never keeps
 * a pointer it handed over.
 *
 * GetPicture returns two blocks:
 *  - the information block: a SusieBitmapInfoHeader (biSize bytes, at least
 *    40) directly followed by the colour table (biClrUsed entries, or
 *    1 << biBitCount when biClrUsed is 0 and biBitCount <= 8);
 *  - the pixel block: the rows in DIB layout (biHeight > 0: bottom-up,
 *    biHeight < 0: top-down), each padded to a multiple of 4 bytes.
 * The host checks every header field and both block sizes before it reads a
 * byte, and refuses a block that is smaller than its header claims.
 */
#ifndef PICSORT_PLUGINS_SUSIE_API_H
#define PICSORT_PLUGINS_SUSIE_API_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Marks a plug-in's exported functions (modules hide everything else). */
#define SUSIE_EXPORT __attribute__((visibility("default")))

/* Result codes of the plug-in functions. */
enum {
  SPI_NO_FUNCTION = -1,    /* the function is not implemented */
  SPI_ALL_RIGHT = 0,       /* success */
  SPI_ABORT = 1,           /* the progress callback asked to stop */
  SPI_NOT_SUPPORT = 2,     /* unknown format */
  SPI_OUT_OF_ORDER = 3,    /* damaged data */
  SPI_NO_MEMORY = 4,       /* memory could not be allocated */
  SPI_MEMORY_ERROR = 5,    /* memory error */
  SPI_FILE_READ_ERROR = 6, /* the file could not be read */
  SPI_WINDOW_ERROR = 7,    /* reserved */
  SPI_OTHER_ERROR = 8,     /* internal error */
  /* PICSORT's addition: the picture is delivered in both blocks, as on
   * success, but the input ended or broke before its last rows (they are
   * filled with grey); the host takes the blocks and says the picture is
   * incomplete. */
  SPI_PICTURE_INCOMPLETE = 100
};

/* Input kinds, the low three bits of the `flag` argument. */
enum {
  SPI_INPUT_FILE = 0,   /* buf is a file name, len the picture's offset in that file */
  SPI_INPUT_MEMORY = 1, /* buf points to the picture, len is its size in bytes */
  SPI_INPUT_MASK = 7
};

/* IsSupported's second argument: a value up to SPI_MAX_FILE_HANDLE is a file
 * descriptor open for reading at the start of the file; anything larger is the
 * address of a buffer of SPI_PROBE_BYTES bytes holding the file's first bytes,
 * zero-padded when the file is shorter. */
#define SPI_MAX_FILE_HANDLE 0xFFFFu
#define SPI_PROBE_BYTES 2048

#pragma pack(push, 1)

/* Picture-information block filled by GetPictureInfo. */
typedef struct PictureInfo {
  int32_t left; /* position of the picture */
  int32_t top;
  int32_t width; /* size in pixels */
  int32_t height;
  uint16_t x_density; /* pixel density */
  uint16_t y_density;
  int16_t colorDepth; /* bits per pixel */
  void* hInfo;        /* malloc'd text information, or NULL */
} PictureInfo;

/* The DIB header at the start of GetPicture's information block. */
typedef struct SusieBitmapInfoHeader {
  uint32_t biSize;
  int32_t biWidth;
  int32_t biHeight;
  uint16_t biPlanes;
  uint16_t biBitCount;
  uint32_t biCompression; /* SPI_BI_RGB is the only one accepted */
  uint32_t biSizeImage;
  int32_t biXPelsPerMeter;
  int32_t biYPelsPerMeter;
  uint32_t biClrUsed;
  uint32_t biClrImportant;
} SusieBitmapInfoHeader;

/* One colour-table entry. */
typedef struct SusieRgbQuad {
  uint8_t rgbBlue;
  uint8_t rgbGreen;
  uint8_t rgbRed;
  uint8_t rgbReserved;
} SusieRgbQuad;

#pragma pack(pop)

/* Uncompressed DIB rows. */
#define SPI_BI_RGB 0u

/* Called by GetPicture now and then; a non-zero answer aborts with SPI_ABORT. */
typedef int (*SusieProgressCallback)(int num, int denom, intptr_t lData);

/* Writes text number `infono` (0: "00IN", 1: the plug-in's name, 2n+2: an
 * extension pattern, 2n+3: its file-type name) into buf; returns its length,
 * 0 when there is no such text. */
typedef int (*SusieGetPluginInfo)(int infono, char* buf, int buflen);

/* Non-zero when the plug-in can decode the file (see SPI_MAX_FILE_HANDLE). */
typedef int (*SusieIsSupported)(const char* filename, uintptr_t dw);

/* Fills *lpInfo with the picture's size and depth; returns a result code. */
typedef int (*SusieGetPictureInfo)(const char* buf, intptr_t len, unsigned int flag, PictureInfo* lpInfo);

/* Decodes the picture into an information block and a pixel block (both
 * malloc'd, see above); the progress callback may be NULL. */
typedef int (*SusieGetPicture)(const char* buf, intptr_t len, unsigned int flag, void** pHBInfo, void** pHBm,
                               SusieProgressCallback lpPrgressCallback, intptr_t lData);

#ifdef __cplusplus
}
#endif

#endif /* PICSORT_PLUGINS_SUSIE_API_H */
