#include <csignal>

#include "app/entry.h"
#include "app/picture_memory.h"

int main(int argc, char** argv) {
  // Under a file-size limit a write past it then fails with EFBIG and is reported, instead of ending the program.
  std::signal(SIGXFSZ, SIG_IGN);
  picsort::app::keepPictureMemoryForReuse();
  return picsort::app::runPicsort(argc, argv);
}
