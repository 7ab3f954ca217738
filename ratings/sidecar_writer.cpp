#include "ratings/sidecar_writer.h"

namespace picsort::ratings {

// One thread: the writes keep their order, and each reads what the one before wrote.
SidecarWriter::SidecarWriter(QObject* parent) : QObject(parent) {}

void SidecarWriter::write(const std::string& sidecar, const RatingChange& change, bool removeWhenEmpty, Done done) {
  ++pending_;
  worker_.run([this, sidecar, change, removeWhenEmpty, done = std::move(done)]() mutable {
    const SidecarWrite written = writeSidecar(sidecar, change, removeWhenEmpty);
    QMetaObject::invokeMethod(
        this,
        [this, written, done = std::move(done)] {
          --pending_;
          done(written);
          if (pending_ == 0) Q_EMIT idle();
        },
        Qt::QueuedConnection);
  });
}

}  // namespace picsort::ratings
