#include "platform/temporary_names.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "platform/unique_fd.h"

namespace picsort::platform {

namespace {

constexpr char kPrefix[] = ".picsort-";
constexpr char kSuffix[] = ".tmp";
constexpr std::size_t kHostLength = 40;

std::string makeHostTag() {
  char name[256] = {};
  if (::gethostname(name, sizeof name - 1) != 0 || name[0] == '\0') return "host";
  std::string tag;
  for (const char* c = name; *c != '\0' && tag.size() < kHostLength; ++c) {
    const bool plain =
        (*c >= 'a' && *c <= 'z') || (*c >= 'A' && *c <= 'Z') || (*c >= '0' && *c <= '9') || *c == '.' || *c == '-';
    tag += plain ? *c : '_';
  }
  return tag;
}

// True when `text` is one or more characters accepted by strtoul in `base`, nothing else.
bool isNumber(const std::string& text, int base, unsigned long* value = nullptr) {
  if (text.empty() || text[0] == '-' || text[0] == '+' || text[0] == ' ') return false;
  char* end = nullptr;
  const unsigned long parsed = std::strtoul(text.c_str(), &end, base);
  if (*end != '\0') return false;
  if (value) *value = parsed;
  return true;
}

}  // namespace

const std::string& temporaryHostTag() {
  static const std::string tag = makeHostTag();
  return tag;
}

std::string temporaryFileName(unsigned counter, unsigned long stamp) {
  char tail[64];
  std::snprintf(tail, sizeof tail, "-%d-%x-%lx%s", static_cast<int>(::getpid()), counter, stamp, kSuffix);
  return kPrefix + temporaryHostTag() + tail;
}

std::optional<TemporaryOwner> temporaryFileOwner(const std::string& name) {
  const std::size_t prefix = sizeof kPrefix - 1;
  const std::size_t suffix = sizeof kSuffix - 1;
  if (name.size() <= prefix + suffix || name.compare(0, prefix, kPrefix) != 0 ||
      name.compare(name.size() - suffix, suffix, kSuffix) != 0) {
    return std::nullopt;
  }
  // Read from the end: the host may hold '-' itself.
  std::string rest = name.substr(prefix, name.size() - prefix - suffix);
  std::string parts[3];  // pid, counter, stamp
  for (int part = 2; part >= 0; --part) {
    const std::size_t dash = rest.find_last_of('-');
    if (dash == std::string::npos) return std::nullopt;
    parts[part] = rest.substr(dash + 1);
    rest.resize(dash);
  }
  unsigned long pid = 0;
  if (rest.empty() || !isNumber(parts[0], 10, &pid) || pid == 0 || !isNumber(parts[1], 16) || !isNumber(parts[2], 16)) {
    return std::nullopt;
  }
  return TemporaryOwner{rest, static_cast<pid_t>(pid)};
}

void removeLeftoverTemporaries(int dir) {
  const int listing = ::openat(dir, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (listing < 0) return;
  const std::unique_ptr<DIR, int (*)(DIR*)> entries(::fdopendir(listing), ::closedir);
  if (!entries) {
    ::close(listing);
    return;
  }
  while (const dirent* entry = ::readdir(entries.get())) {
    const std::optional<TemporaryOwner> owner = temporaryFileOwner(entry->d_name);
    if (!owner || owner->host != temporaryHostTag() || owner->pid == ::getpid()) continue;
    if (::kill(owner->pid, 0) == 0 || errno != ESRCH) continue;  // still running, or not ours to judge
    struct stat st {};
    if (::fstatat(dir, entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
    if (S_ISREG(st.st_mode) && st.st_uid == ::geteuid()) ::unlinkat(dir, entry->d_name, 0);
  }
}

void removeLeftoverTemporariesIn(const std::string& folder) {
  const UniqueFd dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dir.valid()) removeLeftoverTemporaries(dir.get());
}

}  // namespace picsort::platform
