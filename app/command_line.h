// The command line: a picture path that may arrive split over several
// parameters, and the option "-v" that hides the right panel.
#pragma once

#include <string>
#include <vector>

namespace picsort::app {

// What the main window's creation takes from the command line.
struct CommandLine {
  std::string path;        // empty: no picture named
  bool hidePanel = false;  // "-v" was given
};

// True for "-v" in either case.
bool isHidePanelOption(const std::string& parameter);

// The main window's reading: parameters joined with one space; "-v" first
// hides the panel and the path starts at the next parameter; "-v" after the
// path hides the panel and ends the path. Empty parameters are skipped.
// `parameters` excludes the program name.
CommandLine parseCommandLine(const std::vector<std::string>& parameters);

// The path a second instance hands over: the parameters joined with one
// space, a leading "-v" skipped (later ones are kept as part of the path).
// Empty parameters are skipped; empty result: nothing to hand over.
std::string handOverPath(const std::vector<std::string>& parameters);

}  // namespace picsort::app
