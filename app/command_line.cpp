#include "app/command_line.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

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
  result.path = absolutePath(pathOfPieces(pieces, exists), currentFolder());
  return result;
}

std::string absolutePath(const std::string& path, const std::string& folder) {
  if (path.empty() || path.front() == '/' || folder.empty()) return path;
  std::string relative = path;
  // "./" steps say nothing; ".." stays, as it depends on symbolic links.
  while (relative.starts_with("./")) relative.erase(0, 2);
  if (relative == ".") relative.clear();
  if (relative.empty()) return folder;
  return folder.back() == '/' ? folder + relative : folder + '/' + relative;
}

std::string currentFolder() {
  std::string folder(256, '\0');
  while (::getcwd(folder.data(), folder.size()) == nullptr) {
    if (errno != ERANGE) return {};
    folder.resize(folder.size() * 2);
  }
  folder.resize(std::strlen(folder.c_str()));
  return folder;
}

std::string handOverPath(const std::vector<std::string>& parameters, const PathExists& exists) {
  std::vector<std::string> pieces = withoutEmpty(parameters);
  if (!pieces.empty() && isHidePanelOption(pieces[0])) pieces.erase(pieces.begin());
  return pathOfPieces(pieces, exists);
}

}  // namespace picsort::app
