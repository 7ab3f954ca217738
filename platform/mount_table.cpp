#include "platform/mount_table.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <cstdlib>
#include <memory>
#include <sstream>

#include "platform/fd_io.h"
#include "platform/unique_fd.h"

namespace picsort::platform {

namespace {

// Undoes the mount table's octal escapes of space, tab, newline and backslash.
std::string unescapeOctal(std::string_view field) {
  std::string out;
  for (std::size_t i = 0; i < field.size(); ++i) {
    if (field[i] == '\\' && i + 3 < field.size() && field[i + 1] >= '0' && field[i + 1] <= '3' && field[i + 2] >= '0' &&
        field[i + 2] <= '7' && field[i + 3] >= '0' && field[i + 3] <= '7') {
      out += static_cast<char>((field[i + 1] - '0') * 64 + (field[i + 2] - '0') * 8 + (field[i + 3] - '0'));
      i += 3;
    } else {
      out += field[i];
    }
  }
  return out;
}

// Undoes udev's "\x20" escapes in link names.
std::string unescapeHex(const std::string& name) {
  std::string out;
  for (std::size_t i = 0; i < name.size(); ++i) {
    if (name[i] == '\\' && i + 3 < name.size() && name[i + 1] == 'x') {
      const std::string hex = name.substr(i + 2, 2);
      char* end = nullptr;
      const long value = std::strtol(hex.c_str(), &end, 16);
      if (end == hex.c_str() + 2) {
        out += static_cast<char>(value);
        i += 3;
        continue;
      }
    }
    out += name[i];
  }
  return out;
}

// The device's real path, for comparing links with it; the path itself when it cannot be resolved.
std::string resolved(const std::string& path) {
  const std::unique_ptr<char, decltype(&std::free)> real(::realpath(path.c_str(), nullptr), &std::free);
  return real ? std::string(real.get()) : path;
}

bool startsWithFolder(const std::string& path, const std::string& folder) {
  return path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0 && path[folder.size()] == '/';
}

// Whether the kernel marks the disk of `device` (/dev/sdb1 → sdb) removable.
bool kernelSaysRemovable(const std::string& device, const std::string& sysBlock) {
  const std::string real = resolved(device);
  if (real.empty() || real[0] != '/') return false;  // "proc", "tmpfs": no block device
  const std::string name = real.substr(real.rfind('/') + 1);
  // A partition's own folder has no "removable"; its disk's folder is the parent of the partition's.
  for (const std::string& candidate : {sysBlock + "/" + name + "/removable", sysBlock + "/" + name + "/../removable"}) {
    const UniqueFd fd(::open(candidate.c_str(), O_RDONLY | O_CLOEXEC));
    if (!fd.valid()) continue;
    char flag = 0;
    if (readUpTo(fd.get(), &flag, 1) == 1) return flag == '1';
  }
  return false;
}

}  // namespace

std::vector<MountEntry> parseMountTable(std::string_view text) {
  std::vector<MountEntry> entries;
  std::istringstream lines{std::string(text)};
  std::string line;
  while (std::getline(lines, line)) {
    std::istringstream fields(line);
    std::string device, mountPoint, fileSystem;
    if (!(fields >> device >> mountPoint >> fileSystem)) continue;
    entries.push_back({unescapeOctal(device), unescapeOctal(mountPoint), unescapeOctal(fileSystem)});
  }
  return entries;
}

std::string readMountTable(const std::string& path) {
  const UniqueFd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (!fd.valid()) return {};
  std::string text;
  char buffer[16384];
  for (;;) {
    const ssize_t n = readUpTo(fd.get(), buffer, sizeof buffer);
    if (n <= 0) break;
    text.append(buffer, static_cast<std::size_t>(n));
  }
  return text;
}

const MountEntry* mountHolding(const std::vector<MountEntry>& entries, const std::string& path) {
  const MountEntry* best = nullptr;
  for (const MountEntry& entry : entries) {
    const std::string& root = entry.mountPoint;
    const bool holds =
        path == root || root == "/" ||
        startsWithFolder(path, root.size() > 1 && root.back() == '/' ? root.substr(0, root.size() - 1) : root);
    if (holds && (!best || root.size() >= best->mountPoint.size())) best = &entry;
  }
  return best;
}

std::string linkNameFor(const std::string& folder, const std::string& device) {
  const std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(folder.c_str()), ::closedir);
  if (!dir) return {};
  const std::string wanted = resolved(device);
  while (const dirent* entry = ::readdir(dir.get())) {
    const std::string name = entry->d_name;
    if (name == "." || name == "..") continue;
    if (resolved(folder + "/" + name) == wanted) return unescapeHex(name);
  }
  return {};
}

std::vector<RemovableVolume> removableVolumes(const std::vector<MountEntry>& entries, const DeviceFolders& devices) {
  std::vector<RemovableVolume> volumes;
  for (const MountEntry& entry : entries) {
    const bool desktopMount =
        startsWithFolder(entry.mountPoint, "/media") || startsWithFolder(entry.mountPoint, "/run/media");
    if (!desktopMount && !kernelSaysRemovable(entry.device, devices.sysBlock)) continue;
    std::string label =
        entry.device.empty() || entry.device[0] != '/' ? "" : linkNameFor(devices.byLabel, entry.device);
    if (label.empty()) label = entry.mountPoint.substr(entry.mountPoint.find_last_of('/') + 1);
    volumes.push_back({entry.mountPoint, entry.device, label});
  }
  return volumes;
}

}  // namespace picsort::platform
