// What an external-program line (an editor button's program, the viewer)
// starts: a path to an executable, a bare command name looked up on PATH, or
// a freedesktop .desktop launcher whose Exec line is taken apart here. The
// program is always started with an argument list, never through a shell.
#pragma once

#include <string>
#include <vector>

namespace picsort::platform {

// The program to start and its arguments, or why there is none.
struct ProgramLaunch {
  bool ok = false;
  int error = 0;        // errno of the failure (ENOENT, EACCES, ENOEXEC, ...)
  std::string reason;   // English, naming the file that cannot be run; empty on success
  std::string program;  // absolute path of the executable
  std::vector<std::string> arguments;
};

// Resolves `line` for opening `picture` (an absolute path, handed over as one
// argument):
// - a line with "/" names a file: an executable is run with the picture; a
//   file ending in ".desktop" is read as a launcher;
// - a bare name ending in ".desktop" is looked up in the applications folders
//   of $XDG_DATA_HOME and $XDG_DATA_DIRS, any other bare name on $PATH.
// A launcher must be of type Application; its TryExec program must exist; its
// Exec line is split by the quoting rules and its field codes expanded (%f %F
// %u %U: the picture, %i the icon, %c the name, %k the launcher, %% a "%"; the
// deprecated ones dropped); the picture is appended when the line has no file
// code; Terminal=true runs it in x-terminal-emulator.
ProgramLaunch resolveProgramLine(const std::string& line, const std::string& picture);

}  // namespace picsort::platform
