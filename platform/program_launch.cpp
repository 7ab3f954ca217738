#include "platform/program_launch.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <system_error>

namespace picsort::platform {

namespace {

constexpr char kDesktopSuffix[] = ".desktop";

ProgramLaunch failed(int error, const std::string& what) {
  ProgramLaunch launch;
  launch.error = error;
  launch.reason = what + ": " + std::generic_category().message(error);
  return launch;
}

bool endsWith(const std::string& text, const std::string& suffix) {
  return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// 0 when `path` is a regular file this user may execute, else the errno.
int executableError(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return errno;
  if (!S_ISREG(st.st_mode)) return EACCES;
  return ::access(path.c_str(), X_OK) == 0 ? 0 : errno;
}

// The folders of a colon-separated list; empty entries are left out (they
// would mean the working folder).
std::vector<std::string> foldersOf(const char* list) {
  std::vector<std::string> folders;
  std::stringstream stream(list ? list : "");
  for (std::string folder; std::getline(stream, folder, ':');) {
    if (!folder.empty() && folder.front() == '/') folders.push_back(folder);
  }
  return folders;
}

// `program` as an absolute path: a path is taken as it is, a bare name is the
// first executable of that name on $PATH.
std::optional<std::string> findProgram(const std::string& program) {
  if (program.find('/') != std::string::npos) {
    if (executableError(program) == 0) return program;
    return std::nullopt;
  }
  const char* path = std::getenv("PATH");
  for (const std::string& folder : foldersOf(path ? path : "/usr/local/bin:/usr/bin:/bin")) {
    const std::string candidate = folder + "/" + program;
    if (executableError(candidate) == 0) return candidate;
  }
  return std::nullopt;
}

ProgramLaunch programNotFound(const std::string& program) {
  if (program.find('/') != std::string::npos) return failed(executableError(program), "cannot run " + program);
  return failed(ENOENT, "no program " + program + " on PATH");
}

// A launcher named without a folder, looked up in the applications folders.
std::optional<std::string> findLauncher(const std::string& name) {
  std::vector<std::string> roots;
  const char* dataHome = std::getenv("XDG_DATA_HOME");
  const char* home = std::getenv("HOME");
  if (dataHome && dataHome[0] == '/') {
    roots.emplace_back(dataHome);
  } else if (home && home[0] == '/') {
    roots.push_back(std::string(home) + "/.local/share");
  }
  const char* dataDirs = std::getenv("XDG_DATA_DIRS");
  for (const std::string& folder : foldersOf(dataDirs && dataDirs[0] ? dataDirs : "/usr/local/share:/usr/share")) {
    roots.push_back(folder);
  }
  for (const std::string& root : roots) {
    const std::string candidate = root + "/applications/" + name;
    struct stat st {};
    if (::stat(candidate.c_str(), &st) == 0 && S_ISREG(st.st_mode)) return candidate;
  }
  return std::nullopt;
}

// The keys of a launcher's [Desktop Entry] group, string escapes (\s \n \t \r \\) resolved.
std::map<std::string, std::string> desktopEntry(std::istream& in) {
  std::map<std::string, std::string> keys;
  bool inEntry = false;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line.front() == '#') continue;
    if (line.front() == '[') {
      inEntry = line == "[Desktop Entry]";
      continue;
    }
    const std::size_t equals = line.find('=');
    if (!inEntry || equals == std::string::npos) continue;
    std::string key = line.substr(0, equals);
    while (!key.empty() && key.back() == ' ') key.pop_back();
    std::size_t start = equals + 1;
    while (start < line.size() && line[start] == ' ') ++start;
    std::string value;
    for (std::size_t i = start; i < line.size(); ++i) {
      if (line[i] != '\\' || i + 1 == line.size()) {
        value += line[i];
        continue;
      }
      const char next = line[++i];
      value += next == 's' ? ' ' : next == 'n' ? '\n' : next == 't' ? '\t' : next == 'r' ? '\r' : next;
    }
    keys.emplace(std::move(key), std::move(value));  // the first of a repeated key counts
  }
  return keys;
}

// One word of an Exec line, with whether it was quoted (field codes inside quotes are not expanded).
struct ExecWord {
  std::string text;
  bool quoted = false;
};

// Splits an Exec value into words: spaces separate, double quotes group, and
// inside quotes a backslash keeps the next of " ` $ \ literally.
std::optional<std::vector<ExecWord>> splitExec(const std::string& exec) {
  std::vector<ExecWord> words;
  std::optional<ExecWord> word;
  for (std::size_t i = 0; i < exec.size(); ++i) {
    const char c = exec[i];
    if (c == ' ' || c == '\t' || c == '\n') {
      if (word) words.push_back(*std::move(word));
      word.reset();
    } else if (c == '"') {
      if (!word) word.emplace();
      word->quoted = true;
      for (++i;; ++i) {
        if (i >= exec.size()) return std::nullopt;  // unterminated quote
        if (exec[i] == '"') break;
        if (exec[i] == '\\' && i + 1 < exec.size()) ++i;
        word->text += exec[i];
      }
    } else {
      if (!word) word.emplace();
      word->text += c;
    }
  }
  if (word) words.push_back(*std::move(word));
  return words;
}

// The launch of the launcher at `path` for `picture`.
ProgramLaunch fromLauncher(const std::string& path, const std::string& picture) {
  std::ifstream in(path);
  if (!in) return failed(errno ? errno : EACCES, "cannot read launcher " + path);
  const std::map<std::string, std::string> keys = desktopEntry(in);
  const auto value = [&keys](const std::string& key) {
    const auto found = keys.find(key);
    return found == keys.end() ? std::string() : found->second;
  };
  if (value("Type") != "Application" || value("Exec").empty()) {
    return failed(ENOEXEC, "launcher " + path + " starts no program");
  }
  if (const std::string tryExec = value("TryExec"); !tryExec.empty() && !findProgram(tryExec)) {
    ProgramLaunch launch = programNotFound(tryExec);
    launch.reason = "launcher " + path + ": " + launch.reason;
    return launch;
  }
  const std::optional<std::vector<ExecWord>> words = splitExec(value("Exec"));
  if (!words || words->empty()) return failed(ENOEXEC, "launcher " + path + " has a malformed Exec line");

  std::vector<std::string> command;
  bool pictureGiven = false;
  for (const ExecWord& word : *words) {
    if (word.quoted) {
      command.push_back(word.text);
      continue;
    }
    // A file code standing alone is one argument; the deprecated codes vanish with their word.
    if (word.text == "%f" || word.text == "%F" || word.text == "%u" || word.text == "%U") {
      command.push_back(picture);
      pictureGiven = true;
      continue;
    }
    if (word.text == "%i") {
      if (!value("Icon").empty()) command.insert(command.end(), {"--icon", value("Icon")});
      continue;
    }
    std::string expanded;
    bool dropped = false;
    for (std::size_t i = 0; i < word.text.size(); ++i) {
      if (word.text[i] != '%') {
        expanded += word.text[i];
        continue;
      }
      if (++i == word.text.size()) return failed(ENOEXEC, "launcher " + path + " has a malformed Exec line");
      switch (word.text[i]) {
        case '%':
          expanded += '%';
          break;
        case 'f':
        case 'F':
        case 'u':
        case 'U':
          expanded += picture;
          pictureGiven = true;
          break;
        case 'c':
          expanded += value("Name");
          break;
        case 'k':
          expanded += path;
          break;
        case 'd':
        case 'D':
        case 'n':
        case 'N':
        case 'v':
        case 'm':
        case 'i':
          dropped = true;
          break;
        default:
          return failed(ENOEXEC, "launcher " + path + " has an unknown field code in its Exec line");
      }
    }
    if (!dropped || !expanded.empty()) command.push_back(expanded);
  }
  if (!pictureGiven) command.push_back(picture);
  if (value("Terminal") == "true") command.insert(command.begin(), {"x-terminal-emulator", "-e"});

  const std::optional<std::string> program = findProgram(command.front());
  if (!program) {
    ProgramLaunch launch = programNotFound(command.front());
    launch.reason = "launcher " + path + ": " + launch.reason;
    return launch;
  }
  ProgramLaunch launch;
  launch.ok = true;
  launch.program = *program;
  launch.arguments.assign(command.begin() + 1, command.end());
  return launch;
}

}  // namespace

ProgramLaunch resolveProgramLine(const std::string& line, const std::string& picture) {
  if (line.empty()) return failed(ENOENT, "no program set");
  const bool hasFolder = line.find('/') != std::string::npos;
  if (endsWith(line, kDesktopSuffix)) {
    if (hasFolder) return fromLauncher(line, picture);
    if (const std::optional<std::string> found = findLauncher(line)) return fromLauncher(*found, picture);
    return failed(ENOENT, "no launcher " + line + " in the applications folders");
  }
  const std::optional<std::string> program = findProgram(line);
  if (!program) return programNotFound(line);
  ProgramLaunch launch;
  launch.ok = true;
  launch.program = *program;
  launch.arguments = {picture};
  return launch;
}

}  // namespace picsort::platform
