#include "culling/picture_facts.h"

#include <sys/resource.h>
#include <unistd.h>

#include "shooting/shooting_reader.h"

namespace picsort::culling {

namespace {
// The worker's niceness: a tenth of a normal thread's share of a busy processor.
constexpr int kNiceness = 10;
}  // namespace

PictureFacts::PictureFacts(QObject* parent) : QObject(parent), worker_([this] { run(); }) {}

PictureFacts::~PictureFacts() {
  {
    const std::lock_guard lock(mutex_);
    stopping_ = true;
    pending_.reset();
  }
  wake_.notify_one();
  worker_.join();
}

void PictureFacts::request(const std::string& path, const graphics::Dib& picture, bool shooting, bool tones) {
  if (path != facts_.path) {
    ++generation_;
    facts_ = Facts{path, std::nullopt, std::nullopt};
  }
  shooting = shooting && !facts_.shooting;
  tones = tones && !facts_.tones;
  if (!shooting && !tones) return;
  {
    const std::lock_guard lock(mutex_);
    // A request for this picture still waiting is widened, not dropped.
    if (pending_ && pending_->generation == generation_) {
      pending_->shooting |= shooting;
      pending_->tones |= tones;
    } else {
      pending_ = Job{generation_, path, tones ? picture : graphics::Dib(), shooting, tones};
    }
  }
  wake_.notify_one();
}

void PictureFacts::clear() {
  ++generation_;
  facts_ = Facts{};
  const std::lock_guard lock(mutex_);
  pending_.reset();
}

void PictureFacts::run() {
  // Below the read-ahead that decodes the next picture beside it, so that on a busy machine the decode keeps its pace.
  setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), kNiceness);
  for (;;) {
    Job job;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [this] { return stopping_ || pending_; });
      if (stopping_) return;
      job = std::move(*pending_);
      pending_.reset();
    }
    Facts found{job.path, std::nullopt, std::nullopt};
    if (job.shooting) found.shooting = shooting::readShootingData(job.path);
    if (job.tones) found.tones = graphics::tonesOf(job.picture, kMaskSide, kSampledPixels);
    // The picture's pixels are let go before the UI thread hears of it, so
    // that the next decode may reuse their buffer.
    job.picture.clear();
    QMetaObject::invokeMethod(
        this,
        [this, generation = job.generation, found = std::move(found)]() mutable { take(generation, std::move(found)); },
        Qt::QueuedConnection);
  }
}

void PictureFacts::take(std::uint64_t generation, Facts found) {
  if (generation != generation_) return;
  if (found.shooting) facts_.shooting = std::move(found.shooting);
  if (found.tones) facts_.tones = std::move(found.tones);
  Q_EMIT changed();
}

}  // namespace picsort::culling
