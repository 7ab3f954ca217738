// Small files that claim huge pictures, slow scans, huge canvases, raw data,
// strips or ancillary data,
// with a few normal pictures beside them: the hostile-file test and benchmark
// write them into a folder at run time.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace picsort::testing {

struct HostileFile {
  std::string name;                    // the file name; its extension picks the decoder
  std::function<std::string()> bytes;  // makes the contents, or the first bytes of a sparse file
  std::uint64_t size = 0;              // total size of a sparse file (zeros after `bytes`); 0: just `bytes`
  bool normal = false;                 // a normal picture that must still be shown
};

// Every file of the table, in a fixed order; contents are made when written.
std::vector<HostileFile> hostileFiles();

// Writes `file` into `folder` (sparse files take no disk space); its path, or
// empty when it could not be written.
std::string writeHostileFile(const std::string& folder, const HostileFile& file);

}  // namespace picsort::testing
