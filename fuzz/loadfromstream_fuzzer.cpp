// Feeds arbitrary bytes to the rotating image control's stream reader, then
// shows what it accepted in the control and renders it at each quarter turn
// with colour tunes, turned by 45 degrees and as a sketch.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "graphics/dib.h"
#include "rotateimage/bmp_image.h"
#include "rotateimage/bmp_reader.h"
#include "rotateimage/dib_bridge.h"
#include "rotateimage/rotate_image.h"

using picsort::rotateimage::BmpBuffer;
using picsort::rotateimage::MemoryStream;
using picsort::rotateimage::RotateImage;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Three bytes of junk before the picture, so reading starts mid-stream.
  std::vector<std::uint8_t> bytes{1, 2, 3};
  bytes.insert(bytes.end(), data, data + size);
  MemoryStream stream(std::move(bytes));
  stream.seek(3);

  BmpBuffer read;
  const bool accepted = picsort::rotateimage::readBmpStream(stream, read);
  if (!accepted && (stream.position() != 3 || !read.empty())) std::abort();
  if (!accepted) return 0;
  picsort::graphics::Dib picture;
  if (!picsort::rotateimage::decodeDib(read, picture)) return 0;

  RotateImage image;
  image.setBitmap(&picture);
  // Quarter turns with colour tunes take the vector runs.
  image.setSepia(true);
  image.setAngle(90);
  image.setAngle(180);
  image.setColorTune(picsort::rotateimage::ColorTune::fromWord(0x329C9C9C));
  image.setAngle(270);
  image.setMonochrome(true);
  image.setAngle(45);
  image.setZoom(60);
  image.setNegative(true);
  image.setSketch(true);
  image.displayImage(image.outputArea());
  picsort::graphics::Dib shown;
  image.saveToBitmap(shown);
  return 0;
}
