// UDisks2 over the system bus: the removable volumes it has mounted, with
// their labels, and the eject of a card after an import. Where the service
// does not run, every question gets an empty answer and no error.
#pragma once

#include <QString>
#include <vector>

namespace picsort::platform {

struct UdisksVolume {
  QString mountPoint;
  QString label;
  QString block;  // the block device's object path
  QString drive;  // its drive's object path
};

class UdisksVolumes {
 public:
  // Whether the UDisks2 service answers on the system bus.
  static bool available();
  // The mounted file systems on removable drives; empty where UDisks2 does not run.
  static std::vector<UdisksVolume> removable();
  // Unmounts the volume mounted at `mountPoint` and ejects (or powers off) its
  // drive. Empty on success, else why it could not, in a few words.
  static QString eject(const QString& mountPoint);
};

}  // namespace picsort::platform
