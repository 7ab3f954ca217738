#include "ratings/sidecar_writer.h"

namespace picsort::ratings {

SidecarWriter::SidecarWriter(QObject* parent) : QObject(parent) {
  // One thread: the writes keep their order, and each reads what the one before wrote.
  worker_.setMaxThreadCount(1);
  worker_.setExpiryTimeout(-1);
}

SidecarWriter::~SidecarWriter() { worker_.waitForDone(); }

void SidecarWriter::write(const std::string& sidecar, const RatingChange& change, bool removeWhenEmpty, Done done) {
  ++pending_;
  worker_.start([this, sidecar, change, removeWhenEmpty, done = std::move(done)]() mutable {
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
