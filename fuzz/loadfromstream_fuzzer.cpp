// Feeds arbitrary bytes to the rotating image control's stream reader, then
// renders what it accepted at each quarter turn and mirrored with colour
// tunes, turned by 45 degrees, as a sketch and with transparency.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "rotateimage/bmp_image.h"
#include "rotateimage/rotate_image.h"

using picsort::rotateimage::MemoryStream;
using picsort::rotateimage::RotateImage;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Three bytes of junk before the picture, so reading starts mid-stream.
  std::vector<std::uint8_t> bytes{1, 2, 3};
  bytes.insert(bytes.end(), data, data + size);
  MemoryStream stream(std::move(bytes));
  stream.seek(3);

  RotateImage image;
  image.loadFromStream(stream);
  const bool shown = !image.source().empty();
  if (!shown && stream.position() != 3) std::abort();
  if (!shown) return 0;

  // Quarter turns and mirrored rows with colour tunes take the vector runs.
  image.setSepia(true);
  image.setAngle(90);
  image.setAngle(180);
  image.setColorTune(picsort::rotateimage::ColorTune::fromWord(0x329C9C9C));
  image.setAngle(270);
  image.setMonochrome(true);
  image.setAngle(0);
  image.setDimension(-1, 0, 0, 1);
  image.setTransparent(true);
  image.setAngle(45);
  image.setZoom(60);
  image.setNegative(true);
  image.setSketch(true);
  image.hitTest(1, 1, 8, 8);
  image.displayImage(image.outputArea());
  MemoryStream out;
  image.saveToStream(out);
  return 0;
}
