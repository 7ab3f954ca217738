#include "app/command_line.h"

#include <sys/stat.h>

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

bool entryExists(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0;
}

std::string pathOfPieces(const std::vector<std::string>& pieces, const PathExists& exists) {
  std::string joined;
  for (const std::string& piece : pieces) append(joined, piece);
  if (pieces.size() > 1 && !exists(joined) && exists(pieces.front())) return pieces.front();
  return joined;
}

CommandLine parseCommandLine(const std::vector<std::string>& parameters, const PathExists& exists) {
  const std::vector<std::string> kept = withoutEmpty(parameters);
  CommandLine result;
  std::vector<std::string> pieces;
  if (!kept.empty() && isHidePanelOption(kept[0])) {
    // No "-v" test after a leading "-v": the rest is the path.
    result.hidePanel = true;
    pieces.assign(kept.begin() + 1, kept.end());
  } else {
    for (const std::string& parameter : kept) {
      if (isHidePanelOption(parameter)) {
        result.hidePanel = true;
        break;
      }
      pieces.push_back(parameter);
    }
  }
  result.path = pathOfPieces(pieces, exists);
  return result;
}

std::string handOverPath(const std::vector<std::string>& parameters, const PathExists& exists) {
  std::vector<std::string> pieces = withoutEmpty(parameters);
  if (!pieces.empty() && isHidePanelOption(pieces[0])) pieces.erase(pieces.begin());
  return pathOfPieces(pieces, exists);
}

}  // namespace picsort::app
