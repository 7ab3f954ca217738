#include "app/command_line.h"

namespace picsort::app {

namespace {

std::vector<std::string> withoutEmpty(const std::vector<std::string>& parameters) {
  std::vector<std::string> kept;
  for (const std::string& parameter : parameters)
    if (!parameter.empty()) kept.push_back(parameter);
  return kept;
}

void append(std::string& path, const std::string& parameter) {
  if (!path.empty()) path += ' ';
  path += parameter;
}

}  // namespace

bool isHidePanelOption(const std::string& parameter) {
  return parameter.size() == 2 && parameter[0] == '-' && (parameter[1] == 'v' || parameter[1] == 'V');
}

CommandLine parseCommandLine(const std::vector<std::string>& parameters) {
  const std::vector<std::string> kept = withoutEmpty(parameters);
  CommandLine result;
  if (kept.empty()) return result;
  if (isHidePanelOption(kept[0])) {
    // No "-v" test after a leading "-v": the rest is the path.
    result.hidePanel = true;
    for (std::size_t i = 1; i < kept.size(); ++i) append(result.path, kept[i]);
    return result;
  }
  result.path = kept[0];
  for (std::size_t i = 1; i < kept.size(); ++i) {
    if (isHidePanelOption(kept[i])) {
      result.hidePanel = true;
      break;
    }
    append(result.path, kept[i]);
  }
  return result;
}

std::string handOverPath(const std::vector<std::string>& parameters) {
  const std::vector<std::string> kept = withoutEmpty(parameters);
  std::string path;
  for (std::size_t i = kept.empty() || !isHidePanelOption(kept[0]) ? 0 : 1; i < kept.size(); ++i) append(path, kept[i]);
  return path;
}

}  // namespace picsort::app
