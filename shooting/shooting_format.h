// The numbers of the shooting data written as photographers read them, the
// same in every language ("1/250", "f/2.8", "ISO 400", "+0.7"); the words
// around them ("s", "mm equiv.") are the window's, in the window's language.
#pragma once

#include <cstdint>
#include <string>

#include "shooting/shooting_data.h"

namespace picsort::shooting {

// "1/250" below a quarter second, else seconds with at most one decimal ("0.3", "2", "30").
std::string exposureTimeText(double seconds);
// "f/2.8", "f/8", "f/11".
std::string fNumberText(double fNumber);
// "ISO 400".
std::string isoText(int iso);
// Millimetres with at most one decimal: "35", "4.3".
std::string millimetresText(double millimetres);
// The exposure compensation in EV with one decimal and its sign: "+0.7", "-1.3", "0".
std::string exposureBiasText(double ev);
// "6000 × 4000".
std::string pixelSizeText(PixelSize size);
// "840 KB", "3.2 MB", "1.4 GB" (1 KB = 1024 bytes), whole bytes below a kilobyte ("512 B").
std::string fileSizeText(std::uint64_t bytes);
// Make and model as one name; the make is left out where the model already begins with it
// ("Canon" and "Canon EOS R5" give "Canon EOS R5", "NIKON CORPORATION" and "NIKON D850" "NIKON D850").
std::string cameraName(const std::string& make, const std::string& model);

}  // namespace picsort::shooting
