// What the window tells about the picture on show besides the picture: its
// shooting data, and its histogram with the clipped pixels. Both are worked
// out on a worker thread of their own, so that neither the UI thread nor the
// next picture's open waits for them; a result for a picture no longer on
// show is dropped.
#pragma once

#include <QObject>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "graphics/dib.h"
#include "graphics/histogram.h"
#include "shooting/shooting_data.h"

namespace picsort::culling {

class PictureFacts final : public QObject {
  Q_OBJECT

 public:
  // The long side of the clip mask, in cells: finer than any view shows at a fit.
  static constexpr int kMaskSide = 2048;
  // At most how many pixels the histogram counts: a 24 MP picture's every fourth row and column.
  static constexpr std::uint64_t kSampledPixels = std::uint64_t{2} << 20;

  struct Facts {
    std::string path;
    std::optional<shooting::ShootingData> shooting;
    std::optional<graphics::Tones> tones;
  };

  explicit PictureFacts(QObject* parent = nullptr);
  ~PictureFacts() override;
  PictureFacts(const PictureFacts&) = delete;
  PictureFacts& operator=(const PictureFacts&) = delete;

  // Works out what is wanted of `picture`, shown from `path` (by its bytes)
  // and not yet known: the shooting data, the tones. A request that has not
  // begun is replaced by a newer one.
  void request(const std::string& path, const graphics::Dib& picture, bool shooting, bool tones);
  // Nothing on show: what is known is forgotten and the work under way is not announced.
  void clear();
  // What is known of the picture on show; a field is unset until its work is done.
  const Facts& facts() const { return facts_; }

 Q_SIGNALS:
  // facts() gained a field.
  void changed();

 private:
  struct Job {
    std::uint64_t generation = 0;
    std::string path;
    graphics::Dib picture;
    bool shooting = false;
    bool tones = false;
  };
  void run();
  // On the UI thread: takes `found` when it is still for the picture on show.
  void take(std::uint64_t generation, Facts found);

  Facts facts_;
  std::uint64_t generation_ = 0;  // counts the pictures shown; read and written on the UI thread
  std::mutex mutex_;
  std::condition_variable wake_;
  std::optional<Job> pending_;
  bool stopping_ = false;
  // Last member: the worker starts once everything it uses exists.
  std::thread worker_;
};

}  // namespace picsort::culling
