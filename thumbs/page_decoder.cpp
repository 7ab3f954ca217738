#include "thumbs/page_decoder.h"

#include "thumbs/thumb_paging.h"

namespace picsort::thumbs {

PageDecoder::PageDecoder(QObject* parent) : QObject(parent) {}

PageDecoder::~PageDecoder() {
  {
    const std::lock_guard lock(mutex_);
    stopping_ = true;
    jobs_.clear();
  }
  wake_.notify_all();
  for (std::thread& worker : workers_) worker.join();
}

void PageDecoder::start(const std::vector<std::string>& paths, const plugins::PluginHost& plugins) {
  // One thread per cell: a page's decodes all run at once.
  while (workers_.size() < static_cast<std::size_t>(kCells)) workers_.emplace_back([this] { work(); });
  const std::uint64_t generation = ++generation_;
  undelivered_ = static_cast<int>(paths.size());
  {
    const std::lock_guard lock(mutex_);
    jobs_.clear();
    for (std::size_t k = 0; k < paths.size(); ++k)
      jobs_.push_back({generation, static_cast<int>(k), paths[k], &plugins});
  }
  wake_.notify_all();
}

void PageDecoder::cancel() {
  ++generation_;
  undelivered_ = 0;
  const std::lock_guard lock(mutex_);
  jobs_.clear();
}

void PageDecoder::work() {
  for (;;) {
    Job job{};
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
      if (stopping_) return;
      job = std::move(jobs_.front());
      jobs_.pop_front();
    }
    // A page turned again while this job waited: its cell is no longer wanted.
    if (job.generation != generation_) continue;
    CellPicture picture = makeCellPicture(job.path, *job.plugins);
    bool wake = false;
    {
      const std::lock_guard lock(mutex_);
      // A delivery already asked for takes this cell too.
      wake = done_.empty();
      done_.push_back({job.generation, job.cell, std::move(picture)});
    }
    if (wake) QMetaObject::invokeMethod(this, "deliver", Qt::QueuedConnection);
  }
}

void PageDecoder::deliver() {
  std::vector<Done> finished;
  {
    const std::lock_guard lock(mutex_);
    finished.swap(done_);
  }
  for (const Done& done : finished) {
    // Stale results are dropped here, on the thread that turns the pages.
    if (done.generation != generation_) continue;
    --undelivered_;
    Q_EMIT cellReady(done.cell, done.picture);
  }
}

}  // namespace picsort::thumbs
