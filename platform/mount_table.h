// The mount table (/proc/self/mounts) and what it tells of removable volumes:
// their mount points, devices and labels. Plain POSIX, no Qt.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace picsort::platform {

// One line of the mount table, its octal escapes ("\040") undone.
struct MountEntry {
  std::string device;
  std::string mountPoint;
  std::string fileSystem;
};

// The entries of a mount table's text, in its order; lines that are not entries are passed over.
std::vector<MountEntry> parseMountTable(std::string_view text);

// The text of the mount table at `path`; empty when it cannot be read.
std::string readMountTable(const std::string& path = "/proc/self/mounts");

// The entry whose mount point holds `path` (the deepest one; the last mounted
// of equal ones); nullptr when none does.
const MountEntry* mountHolding(const std::vector<MountEntry>& entries, const std::string& path);

// The name of the link in `folder` (such as /dev/disk/by-label) that leads to
// the same device as `device`, its "\x20" escapes undone; empty when none does.
std::string linkNameFor(const std::string& folder, const std::string& device);

// Where the system looks up devices; tests point these at folders of their own.
struct DeviceFolders {
  std::string byLabel = "/dev/disk/by-label";
  std::string byUuid = "/dev/disk/by-uuid";
  std::string sysBlock = "/sys/class/block";
};

// A mounted volume that can be taken out: a card, a stick, a camera's own storage.
struct RemovableVolume {
  std::string mountPoint;
  std::string device;
  std::string label;  // the file system's label, or the mount point's last name
};

// The volumes of `entries` that are removable: mounted below /media or
// /run/media (where desktops mount what is plugged in), or on a block device
// whose disk the kernel marks removable.
std::vector<RemovableVolume> removableVolumes(const std::vector<MountEntry>& entries,
                                              const DeviceFolders& devices = {});

}  // namespace picsort::platform
