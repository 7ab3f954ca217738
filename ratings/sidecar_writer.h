// Sidecar writes off the window's thread: a write ends with a synced file and
// folder, which on a camera card can take long, and the window must not wait
// for it. The writes run one after another in the order asked, each reading
// what the one before it wrote, and report back on the window's thread.
#pragma once

#include <QObject>
#include <functional>
#include <string>

#include "ratings/serial_worker.h"
#include "ratings/xmp_sidecar.h"

namespace picsort::ratings {

class SidecarWriter final : public QObject {
  Q_OBJECT
 public:
  explicit SidecarWriter(QObject* parent = nullptr);

  using Done = std::function<void(const SidecarWrite& written)>;
  // Makes `change` in `sidecar` (see writeSidecar); `done` runs on this object's thread afterwards.
  void write(const std::string& sidecar, const RatingChange& change, bool removeWhenEmpty, Done done);
  // True while a write asked for has not reported back.
  bool busy() const { return pending_ > 0; }

 Q_SIGNALS:
  // The last write asked for has reported back.
  void idle();

 private:
  int pending_ = 0;
  // Last, so it finishes the writes asked for before the rest goes.
  SerialWorker worker_;
};

}  // namespace picsort::ratings
