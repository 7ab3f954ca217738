// Writes a rating into a sidecar for the kill test: once ("once PATH"), or
// alternately 4 stars with the red label and back to 2 stars without a
// label until it is killed ("repeat PATH").
#include <cstdio>
#include <string>

#include "ratings/xmp_sidecar.h"

int main(int argc, char** argv) {
  using picsort::ratings::ColourLabel;
  using picsort::ratings::RatingChange;
  if (argc != 3) return 2;
  const std::string mode = argv[1];
  const RatingChange changes[] = {{4, ColourLabel::Red}, {2, ColourLabel::None}};
  for (unsigned i = 0;; ++i) {
    const auto written = picsort::ratings::writeSidecar(argv[2], changes[i % 2]);
    if (!written.ok()) {
      std::fprintf(stderr, "%s\n", written.reason.c_str());
      return 1;
    }
    if (mode == "once") return 0;
  }
}
