// The process entry: single instance, command line, the windows and the loop.
#pragma once

#include <functional>

namespace picsort::app {

class MainWindow;

// Called with the main window once it is on show, before the event loop runs.
using WindowShown = std::function<void(MainWindow&)>;

// Runs PICSORT; returns the process exit code. `shown`, when given, sees the
// start as the program makes it (the start-up benchmark times it there).
int runPicsort(int argc, char** argv, const WindowShown& shown = {});

}  // namespace picsort::app
