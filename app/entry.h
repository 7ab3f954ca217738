// The process entry: single instance, command line, the windows and the loop.
#pragma once

namespace picsort::app {

// Runs PICSORT; returns the process exit code.
int runPicsort(int argc, char** argv);

}  // namespace picsort::app
