// Compare mode: C (or 表示 → 比較表示) shows the picture on show beside the
// next one of the list, or beside the one pinned with P, with one zoom and one
// place for both. One side is active: it is the session's picture on show, so
// the destination keys and buttons, the rating keys and the step keys act on
// it as in the single view; a sorted picture's place is taken by the next one
// of the list, while the other side stays. Tab, ← and → (or a click) choose
// the active side; +, -, 0 and Z zoom both sides; C or Esc go back to the
// single view on the active picture.
//
// The other side is decoded on a worker of its own, through the decode the
// opener runs; what the next step will most likely show is decoded ahead, and
// a picture already decoded for one side is handed to the opener instead of
// decoded again.
#pragma once

#include <QObject>
#include <QString>
#include <array>
#include <atomic>
#include <mutex>
#include <string>

#include "graphics/dib.h"
#include "graphics/jpeg_codec.h"
#include "session/window_context.h"
#include "view/picture_loader.h"
#include "view/read_ahead.h"

class QAction;
class QKeyEvent;
class QMenu;
class QWidget;

namespace picsort::view {
class PictureOpener;
}

namespace picsort::compare {

class CompareView;

class CompareCommands final : public QObject {
  Q_OBJECT

 public:
  // Adds its commands to `viewMenu`; the opener takes over the pictures it decodes.
  CompareCommands(session::WindowContext& window, view::PictureOpener& opener, QMenu& viewMenu, QObject* parent);

  // True while the two pictures are on show.
  bool comparing() const { return comparing_; }
  // Into compare mode, or back to the single view.
  void toggle();
  // Side 0 (left) or 1 (right) becomes the active one: its picture is the one on show.
  void chooseSide(int side);
  // Pins the picture on show for the other side (in compare mode the active side's, which then stays), or lets
  // go of it when it is pinned already.
  void togglePin();
  // The path of the picture on side `side`, empty when none.
  QString sidePath(int side) const { return sides_[side].path; }
  int activeSide() const { return active_; }
  // Ends the workers: before the plug-ins they decode with go away.
  void stopWorkers();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct Side {
    QString path;
    // Decoded for this side (the active side's is the picture control's own).
    graphics::Dib picture;
    bool decoding = false;
  };
  // A picture decoded for a side, as the workers may hand it over instead of decoding it again.
  struct Known {
    std::string path;
    graphics::JpegOptions options;
    graphics::Dib picture;
    view::LoadResult result;
  };

  void enter();
  void leave();
  // The keys of the mode, when the focus is in the main window and not in a text field; true when acted on.
  bool keyPressed(const QObject* target, const QKeyEvent& key);
  // The session shows `path`: the active side follows, or, when it is the other side's picture, the step
  // goes one further.
  void pictureShown(const QString& path);
  // The session came to the other side's picture (in `row`), which stays: the active side goes on to the
  // entry after it (before it, when the step went back).
  void stepPastOtherSide(int row);
  // After an open that showed nothing: out of the mode when nothing is on show any more.
  void checkSomethingShown();
  // The other side's worker is done: its picture is shown.
  void otherDecoded();
  // The other side shows `path` (decoded on the worker).
  void setOtherSide(const QString& path);
  // The decode the workers run: a picture known for a side is shared, anything else decoded.
  view::LoadResult decode(const std::string& path, const graphics::JpegOptions& options, graphics::Dib& out);
  // How the open of the picture on show at `path` ended, as far as a hand-over tells it.
  view::LoadResult shownResult(const QString& path) const;
  // Side `side`'s picture as the workers may hand it over.
  void remember(int side, const view::LoadResult& result);
  // Decodes what the next sort or step will most likely show, and lets the opener take it over.
  void prepareNextStep();
  // The captions above both sides.
  void showCaptions();
  // The row of `path` in the file list, looked for outward from `near`; -1 when it is not listed.
  int rowOf(const QString& path, int near) const;
  // The other side's picture: the pinned one while it is listed and not on show, else the next one.
  QString otherSideFor(int activeRow) const;
  int other() const { return 1 - active_; }

  session::WindowContext& window_;
  view::PictureOpener& opener_;
  // The single view, which the compare view covers while it is on.
  QWidget* const pictureArea_;
  CompareView* view_;
  QAction* compareItem_;
  QAction* pinItem_;
  bool comparing_ = false;
  std::array<Side, 2> sides_;
  int active_ = 0;
  // The row the active side showed before the last step, which tells its direction.
  int activeRow_ = -1;
  QString pinned_;
  // The plug-ins the workers decode with, set on the UI thread before each request.
  std::atomic<const plugins::PluginHost*> host_ = nullptr;
  std::mutex knownMutex_;
  std::array<Known, 2> known_;
  // Last members: their threads end before anything they use is destroyed.
  // The other side's decode; the picture after the active one; a side's picture handed to the opener.
  view::ReadAhead otherDecode_;
  view::ReadAhead ahead_;
  view::ReadAhead handOver_;
};

}  // namespace picsort::compare
