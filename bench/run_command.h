// Running a command-line tool as a benchmark's floor (cp, mv, sync): what a
// user would compare a click with.
#pragma once

#include <string>
#include <vector>

namespace picsort::bench {

// Runs `argv` (the program found on PATH) and waits; true when it exited 0.
bool runCommand(const std::vector<std::string>& argv);

}  // namespace picsort::bench
