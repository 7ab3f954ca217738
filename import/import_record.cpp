#include "import/import_record.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>
#include <xxhash.h>

#include <cerrno>
#include <cstdio>
#include <sstream>

#include "platform/fd_io.h"
#include "platform/unique_fd.h"

namespace picsort::import {

namespace {

// A record field: tab, newline and backslash escaped so that a line holds every name.
std::string escaped(const std::string& text) {
  std::string out;
  for (const char c : text) {
    if (c == '\\') {
      out += "\\\\";
    } else if (c == '\t') {
      out += "\\t";
    } else if (c == '\n') {
      out += "\\n";
    } else {
      out += c;
    }
  }
  return out;
}

std::string unescaped(const std::string& field) {
  std::string out;
  for (std::size_t i = 0; i < field.size(); ++i) {
    if (field[i] == '\\' && i + 1 < field.size()) {
      const char next = field[++i];
      out += next == 't' ? '\t' : next == 'n' ? '\n' : next;
    } else {
      out += field[i];
    }
  }
  return out;
}

std::vector<std::string> fieldsOf(const std::string& line) {
  std::vector<std::string> fields;
  std::string field;
  std::istringstream parts(line);
  while (std::getline(parts, field, '\t')) fields.push_back(field);
  return fields;
}

std::string hexOf(std::uint64_t value) {
  char text[20];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
  return text;
}

}  // namespace

CardVolume cardVolumeOf(const std::string& folder, const std::vector<platform::MountEntry>& entries,
                        const platform::DeviceFolders& devices) {
  const platform::MountEntry* mount = platform::mountHolding(entries, folder);
  if (!mount) return {"/", "folder:" + folder};
  std::string identity;
  if (!mount->device.empty() && mount->device[0] == '/') {
    const std::string uuid = platform::linkNameFor(devices.byUuid, mount->device);
    if (!uuid.empty()) identity = "uuid:" + uuid;
  }
  if (identity.empty()) {
    struct statvfs vfs {};
    const unsigned long fsid = ::statvfs(mount->mountPoint.c_str(), &vfs) == 0 ? vfs.f_fsid : 0;
    identity = "mount:" + mount->device + "@" + mount->mountPoint + "#" + hexOf(fsid);
  }
  return {mount->mountPoint, identity};
}

ImportRecord::ImportRecord(std::string recordFolder, CardVolume volume)
    : folder_(std::move(recordFolder)), volume_(std::move(volume)) {
  path_ = folder_ + "/" + hexOf(XXH64(volume_.identity.data(), volume_.identity.size(), 0)) + ".txt";
}

ImportRecord::Key ImportRecord::keyOf(const std::string& source, off_t size, const timespec& modified) const {
  const std::string& root = volume_.mountPoint;
  std::string onCard = source;
  if (root != "/" && source.compare(0, root.size(), root) == 0) onCard = source.substr(root.size());
  return {onCard, size, modified.tv_sec, modified.tv_nsec};
}

int ImportRecord::load() {
  held_.clear();
  added_.clear();
  const platform::UniqueFd fd(::open(path_.c_str(), O_RDONLY | O_CLOEXEC));
  if (!fd.valid()) return errno == ENOENT ? 0 : errno;
  std::string text;
  char buffer[65536];
  for (;;) {
    const ssize_t n = platform::readUpTo(fd.get(), buffer, sizeof buffer);
    if (n < 0) return errno;
    if (n == 0) break;
    text.append(buffer, static_cast<std::size_t>(n));
  }
  std::istringstream lines(text);
  std::string line;
  // The first line names the volume; each further one is "size TAB seconds.nanoseconds TAB path TAB target".
  std::getline(lines, line);
  while (std::getline(lines, line)) {
    const std::vector<std::string> fields = fieldsOf(line);
    if (fields.size() != 4) continue;  // a line cut short by a crash
    long long size = 0;
    long long seconds = 0;
    long nanoseconds = 0;
    if (std::sscanf(fields[0].c_str(), "%lld", &size) != 1 ||
        std::sscanf(fields[1].c_str(), "%lld.%ld", &seconds, &nanoseconds) != 2) {
      continue;
    }
    held_.insert({unescaped(fields[2]), static_cast<off_t>(size), static_cast<time_t>(seconds), nanoseconds});
  }
  return 0;
}

bool ImportRecord::holds(const std::string& source, off_t size, const timespec& modified) const {
  return held_.count(keyOf(source, size, modified)) != 0;
}

void ImportRecord::add(const std::string& source, off_t size, const timespec& modified, const std::string& target) {
  Key key = keyOf(source, size, modified);
  char time[48];
  std::snprintf(time, sizeof time, "%lld.%09ld", static_cast<long long>(modified.tv_sec), modified.tv_nsec);
  added_.push_back(std::to_string(static_cast<long long>(size)) + "\t" + time + "\t" + escaped(std::get<0>(key)) +
                   "\t" + escaped(target) + "\n");
  held_.insert(std::move(key));
}

int ImportRecord::save() {
  if (added_.empty()) return 0;
  if (::mkdir(folder_.c_str(), 0700) != 0 && errno != EEXIST) return errno;
  platform::UniqueFd fd(::open(path_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600));
  if (!fd.valid()) return errno;
  std::string bytes;
  struct stat st {};
  if (::fstat(fd.get(), &st) == 0 && st.st_size == 0) bytes = escaped(volume_.identity) + "\n";
  for (const std::string& line : added_) bytes += line;
  int error = platform::writeAll(fd.get(), bytes.data(), bytes.size());
  if (error == 0 && ::fsync(fd.get()) != 0) error = errno;
  if (const int closed = fd.close(); error == 0) error = closed;
  if (error == 0) added_.clear();
  return error;
}

}  // namespace picsort::import
