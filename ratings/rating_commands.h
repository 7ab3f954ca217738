// Rating the picture on show by key, in the main window and the full-picture
// window (not in a text field): Alt+0 … Alt+5 stars, X reject, Ctrl+Alt+1 … 5
// the colour labels red, yellow, green, blue, purple and Ctrl+Alt+0 none;
// F3 / Shift+F3 step the list's filter. Each key is one write into the
// sidecar of the picture's group, made on a worker; once it is stored the
// bottom bar says what was set and the file list marks it. The last rating
// change is a record of the session's undo stack, so Ctrl+Z takes it back in
// its turn among the copies and moves.
#pragma once

#include <QObject>
#include <map>
#include <optional>
#include <string>

#include "platform/served_windows.h"
#include "ratings/list_ratings.h"
#include "ratings/rating.h"
#include "ratings/sidecar_writer.h"
#include "session/file_list_model.h"
#include "session/session.h"
#include "session/window_services.h"
#include "session/window_steps.h"

class QKeyEvent;

namespace picsort::ratings {

class RatingBar;
class RatingFilterBox;

class RatingCommands final : public QObject {
  Q_OBJECT
 public:
  // `thumbnails` builds the thumbnail window afresh when the filter changes the list.
  RatingCommands(session::WindowServices& window, session::ThumbnailSteps& thumbnails, RatingBar& bar, QObject* parent);

  // The keys work in `other` as well (the full-picture window).
  void serveWindow(QWidget& other);
  // Makes `change` in the rating of the picture on show; false when none is
  // shown or its sidecar cannot be read (the user is told why).
  bool rateShown(const RatingChange& change);
  // True while a rating write has not reported back.
  bool writing() const { return writer_.busy(); }
  // The list shows what `filter` accepts; picsort.ini keeps it.
  void setFilter(const RatingFilter& filter);
  const RatingFilter& filter() const { return filter_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // What a sidecar will hold once the writes asked for are done.
  struct Pending {
    Rating rating;
    bool exists = false;
    int writes = 0;
  };

  // The change a key makes, or none for a key that is no rating key.
  std::optional<RatingChange> changeOf(const QKeyEvent& key) const;
  // True when the key was one of these and was acted on.
  bool handleKey(const QKeyEvent& key);
  // The sidecar of the picture at `path`, its group's own where the list knows its companions.
  std::string sidecarOf(const QString& path) const;
  // The marks of a list entry: its stars or reject, and its label.
  session::RowMarks marksOf(const listing::ListEntry& entry) const;
  // The list's folder learnt that `sidecar` came or went.
  void sidecarCameOrWent(const std::string& sidecar, bool came);
  // The rating of the picture at `path` is `rating` now.
  void remember(const QString& path, const Rating& rating);
  // The end of a rating write: the undo record, the marks and the feedback line, or the refusal.
  void ratingWritten(const QString& picture, const std::string& sidecar, const RatingChange& change,
                     const SidecarWrite& written);
  // Takes back the rating change of `record` (the undo command took it off the stack).
  void takeBack(const session::RatingRecord& record);
  void undoWritten(const session::RatingRecord& record, const SidecarWrite& written);
  // Asks the worker for one write that leaves `sidecar` with `after` (existing or not).
  void queueWrite(const std::string& sidecar, const RatingChange& change, bool removeWhenEmpty, const Rating& after,
                  bool existsAfter, SidecarWriter::Done done);
  // Tells the user why the rating could not be stored in `sidecar`.
  void refuse(const std::string& sidecar, const SidecarWrite& written);
  void installEntryFilter();
  // The bar shows the rating of the picture on show, as far as it is known.
  void showShownRating();

  session::WindowServices& window_;
  session::ThumbnailSteps& thumbnails_;
  RatingBar& bar_;
  RatingFilterBox& filterBox_;
  ListRatings listRatings_;
  SidecarWriter writer_;
  std::map<std::string, Pending> pending_;
  RatingFilter filter_;
  bool storedFilterApplied_ = false;
  platform::ServedWindows servedWindows_;
};

}  // namespace picsort::ratings
