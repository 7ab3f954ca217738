#include "app/command_request.h"

namespace picsort::app {

CommandRequest commandRequest(const std::vector<std::string>& parameters) {
  for (const std::string& parameter : parameters) {
    if (parameter == "--help" || parameter == "-h") return CommandRequest::Help;
    if (parameter == "--version") return CommandRequest::Version;
  }
  return CommandRequest::Run;
}

const char* programVersion() { return PICSORT_VERSION; }

}  // namespace picsort::app
