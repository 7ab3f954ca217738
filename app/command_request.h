// What the command line asks for before any window: to run, or only to print
// the usage or the version (options, never taken as a picture path).
#pragma once

#include <string>
#include <vector>

namespace picsort::app {

enum class CommandRequest {
  Run,      // open the window (with the path, if any)
  Help,     // "--help" or "-h": print the usage, exit 0
  Version,  // "--version": print the version, exit 0
};

// The request of `parameters` (without the program name); the first of
// "--help", "-h" and "--version" decides.
CommandRequest commandRequest(const std::vector<std::string>& parameters);

// PICSORT's version as the build states it ("2.0").
const char* programVersion();

}  // namespace picsort::app
