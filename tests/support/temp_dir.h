// A temporary folder for engine tests (no Qt), removed with everything in it.
#pragma once

#include <string>

namespace picsort::testing {

class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::string& path() const { return path_; }
  // path() + "/" + name
  std::string file(const std::string& name) const { return path_ + "/" + name; }
  // Writes `bytes` to path()/name and returns the full path.
  std::string write(const std::string& name, const std::string& bytes) const;
  // Reads a whole file; empty when it cannot be read.
  static std::string read(const std::string& path);

 private:
  std::string path_;
};

}  // namespace picsort::testing
