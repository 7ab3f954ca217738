// The command line: a picture path that may arrive split over several
// parameters, and the option "-v" that hides the right panel.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/file_ops.h"

namespace picsort::app {

// What the main window's creation takes from the command line.
struct CommandLine {
  std::string path;        // empty: no picture named
  bool hidePanel = false;  // "-v" was given
};

// True for "-v" in either case.
bool isHidePanelOption(const std::string& parameter);

// Whether a path names an existing entry; the real check is platform::exists.
using PathExists = std::function<bool(const std::string&)>;

// The path the pieces after the options name: several pieces that are
// several paths (a file manager passes each file) give the first, when it
// exists on its own and the pieces joined with single spaces do not; else the
// joined pieces (a path split at its spaces, as older launchers pass it).
std::string pathOfPieces(const std::vector<std::string>& pieces, const PathExists& exists);

// The main window's reading: the path of the pieces (pathOfPieces); "-v" first
// hides the panel and the path starts at the next parameter; "-v" after the
// path hides the panel and ends the path. Empty parameters are skipped. A
// relative path is made absolute against the working folder.
// `parameters` excludes the program name.
CommandLine parseCommandLine(const std::vector<std::string>& parameters, const PathExists& exists = platform::exists);

// `path` made absolute against `folder` (itself absolute), leading "./"
// steps dropped ("." alone gives the folder); an absolute or empty path stays
// as it is, as does any path when `folder` is empty.
std::string absolutePath(const std::string& path, const std::string& folder);

// The working folder; empty when it cannot be read (it was removed).
std::string currentFolder();

// The path a second instance hands over: the path of the parameters
// (pathOfPieces), a leading "-v" skipped (later ones are kept as part of the path).
// Empty parameters are skipped; empty result: nothing to hand over.
std::string handOverPath(const std::vector<std::string>& parameters, const PathExists& exists = platform::exists);

}  // namespace picsort::app
