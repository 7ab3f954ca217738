#include "compare/compare_commands.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QMenu>
#include <QScrollArea>

#include "compare/compare_view.h"
#include "listing/picture_kind.h"
#include "platform/qt_text.h"
#include "platform/text_field.h"
#include "plugins/plugin_host.h"
#include "rotateimage/rotate_image_widget.h"
#include "settings/extra_settings.h"
#include "view/folder_widgets.h"
#include "view/picture_opener.h"

namespace picsort::compare {

namespace {

bool sameOptions(const graphics::JpegOptions& a, const graphics::JpegOptions& b) {
  return a.eightBit == b.eightBit && a.speed == b.speed;
}

}  // namespace

CompareCommands::CompareCommands(session::WindowContext& window, view::PictureOpener& opener, QMenu& viewMenu,
                                 QObject* parent)
    : QObject(parent),
      window_(window),
      opener_(opener),
      pictureArea_(&window.pictureView()),
      view_(new CompareView(pictureArea_)),
      otherDecode_([this](const std::string& path, const graphics::JpegOptions& options,
                          graphics::Dib& out) { return decode(path, options, out); },
                   view::ReadAhead::AtFork::FinishDecode,
                   [this] { QMetaObject::invokeMethod(this, &CompareCommands::otherDecoded, Qt::QueuedConnection); }),
      ahead_([this](const std::string& path, const graphics::JpegOptions& options, graphics::Dib& out) {
        return decode(path, options, out);
      }),
      handOver_([this](const std::string& path, const graphics::JpegOptions& options, graphics::Dib& out) {
        return decode(path, options, out);
      }) {
  setObjectName(QStringLiteral("compareCommands"));
  view_->hide();
  viewMenu.addSeparator();
  compareItem_ = viewMenu.addAction(tr("比較表示"));
  compareItem_->setObjectName(QStringLiteral("CompareItem"));
  compareItem_->setShortcut(QKeySequence(Qt::Key_C));
  compareItem_->setCheckable(true);
  pinItem_ = viewMenu.addAction(tr("比較する画像を固定"));
  pinItem_->setObjectName(QStringLiteral("PinItem"));
  pinItem_->setShortcut(QKeySequence(Qt::Key_P));
  pinItem_->setCheckable(true);
  connect(compareItem_, &QAction::triggered, this, &CompareCommands::toggle);
  connect(pinItem_, &QAction::triggered, this, &CompareCommands::togglePin);
  connect(view_, &CompareView::sideChosen, this, &CompareCommands::chooseSide);
  connect(view_, &CompareView::zoomChanged, this, &CompareCommands::showCaptions);
  connect(&window_.session(), &session::Session::pictureShown, this, &CompareCommands::pictureShown);
  connect(&window_.session(), &session::Session::pictureRenamed, this, [this](const QString& path) {
    if (!comparing_) return;
    sides_[active_].path = path;
    remember(active_, shownResult(path));
    showCaptions();
  });
  connect(&window_.session(), &session::Session::pictureCleared, this, [this] {
    if (comparing_) QMetaObject::invokeMethod(this, &CompareCommands::checkSomethingShown, Qt::QueuedConnection);
  });
  pictureArea_->installEventFilter(this);
  qApp->installEventFilter(this);
}

void CompareCommands::stopWorkers() {
  otherDecode_.stop();
  ahead_.stop();
  handOver_.stop();
}

// ---- the mode ----

void CompareCommands::toggle() {
  if (comparing_) {
    leave();
  } else {
    enter();
  }
  compareItem_->setChecked(comparing_);
}

void CompareCommands::enter() {
  session::Session& session = window_.session();
  const int row = window_.session().entries().selectedRow();
  if (!session.hasPicture() || !opener_.pictureLoaded() || row < 0) {
    window_.reportDone(tr("比較する画像が表示されていません"));
    return;
  }
  const QString otherPath = otherSideFor(row);
  if (otherPath.isEmpty()) {
    window_.reportDone(tr("比較するもう一枚の画像がありません"));
    return;
  }
  comparing_ = true;
  active_ = 0;
  activeRow_ = row;
  sides_[0] = {session.picturePath(), window_.pictureControl().engine().bitmap(), false};
  remember(0, shownResult(sides_[0].path));
  view_->setActiveSide(0);
  view_->fit();
  view_->setPicture(0, sides_[0].picture);
  setOtherSide(otherPath);
  view_->setGeometry(window_.pictureView().rect());
  view_->show();
  view_->raise();
  prepareNextStep();
  showCaptions();
}

void CompareCommands::leave() {
  comparing_ = false;
  compareItem_->setChecked(false);
  view_->hide();
  otherDecode_.drop();
  ahead_.drop();
  handOver_.drop();
  // The pictures of both sides are let go: the single view holds its own.
  for (int side = 0; side < 2; ++side) view_->setPicture(side, {});
  sides_ = {};
  {
    std::lock_guard lock(knownMutex_);
    known_ = {};
  }
  if (window_.window().isVisible()) window_.focusFileList();
}

void CompareCommands::chooseSide(int side) {
  if (!comparing_ || side == active_ || sides_[side].path.isEmpty()) return;
  const int row = rowOf(sides_[side].path, window_.session().entries().selectedRow());
  if (row < 0) return;
  active_ = side;
  activeRow_ = row;
  view_->setActiveSide(side);
  // The chosen side's picture is decoded already: the opener takes it over.
  if (!sides_[side].decoding) {
    host_ = &window_.plugins();
    handOver_.request(platform::bytes(sides_[side].path), window_.session().jpegOptions());
    opener_.useStartPicture(&handOver_);
  }
  window_.session().showEntry(row);
}

void CompareCommands::togglePin() {
  const QString shown = window_.session().picturePath();
  if (shown.isEmpty()) {
    pinItem_->setChecked(!pinned_.isEmpty());
    return;
  }
  const QString name = shown.section(QLatin1Char('/'), -1);
  if (shown == pinned_) {
    pinned_.clear();
    window_.reportDone(tr("「%1」の固定を解除しました").arg(name));
  } else {
    pinned_ = shown;
    window_.reportDone(tr("「%1」を比較用に固定しました").arg(name));
    // The pinned picture is the side that stays: the other one becomes active.
    if (comparing_) chooseSide(other());
  }
  pinItem_->setChecked(!pinned_.isEmpty());
  showCaptions();
}

// ---- following the session ----

void CompareCommands::pictureShown(const QString& path) {
  if (!comparing_) return;
  session::EntryList& files = window_.session().entries();
  const int row = files.selectedRow();
  if (path == sides_[other()].path) {
    stepPastOtherSide(row);
    return;
  }
  Side& side = sides_[active_];
  side = {path, window_.pictureControl().engine().bitmap(), false};
  activeRow_ = row;
  remember(active_, shownResult(path));
  view_->setPicture(active_, side.picture);
  // The other side's picture left the list (sorted, deleted, another folder): the next one takes its place.
  const QString& otherPath = sides_[other()].path;
  if (rowOf(otherPath, row) < 0) {
    if (otherPath == pinned_) {
      pinned_.clear();
      pinItem_->setChecked(false);
    }
    const QString replacement = otherSideFor(row);
    if (replacement.isEmpty()) {
      leave();
      window_.reportDone(tr("比較するもう一枚の画像がありません"));
      return;
    }
    setOtherSide(replacement);
  }
  prepareNextStep();
  showCaptions();
}

void CompareCommands::stepPastOtherSide(int row) {
  const session::EntryList& files = window_.session().entries();
  const int count = files.count();
  // A sort or a step came to the other side's picture, which stays: the active side goes one further.
  // A step back (Backspace, a wrap to the end included) lands on the entry just before the one left.
  const bool backward = count > 0 && activeRow_ >= 0 && (activeRow_ - row + count) % count == 1;
  const int target = backward ? (row > 0 ? row - 1 : count - 1) : (row < count - 1 ? row + 1 : 0);
  if (count < 2 || target == row) {
    leave();
    window_.reportDone(tr("比較するもう一枚の画像がありません"));
    return;
  }
  const QString targetPath = files.entryPath(target);
  if (window_.extraSettings().readAhead()) {
    host_ = &window_.plugins();
    ahead_.request(platform::bytes(targetPath), window_.session().jpegOptions());
    opener_.useStartPicture(&ahead_);
  }
  activeRow_ = row;
  // After the open under way has finished with this picture.
  QMetaObject::invokeMethod(
      this,
      [this, targetPath, target] {
        const int at = rowOf(targetPath, target);
        if (comparing_ && at >= 0) window_.session().showEntry(at);
      },
      Qt::QueuedConnection);
}

void CompareCommands::checkSomethingShown() {
  if (!comparing_ || window_.session().hasPicture() || opener_.decoding()) return;
  const int row = window_.session().entries().selectedRow();
  if (row < 0 || window_.session().entries().count() < 2) {
    leave();
    return;
  }
  if (window_.session().entries().entryPath(row) == sides_[other()].path) {
    stepPastOtherSide(row);
    return;
  }
  // The picture the active side came to cannot be shown: said there, the other side stays.
  sides_[active_] = {window_.session().entries().entryPath(row), {}, false};
  activeRow_ = row;
  view_->setPicture(active_, {}, tr("表示できません"));
  showCaptions();
}

// ---- the other side ----

void CompareCommands::setOtherSide(const QString& path) {
  Side& side = sides_[other()];
  side = {path, {}, true};
  host_ = &window_.plugins();
  otherDecode_.request(platform::bytes(path), window_.session().jpegOptions());
  view_->setPicture(other(), {}, tr("読み込み中…"));
}

void CompareCommands::otherDecoded() {
  Side& side = sides_[other()];
  if (!comparing_ || !side.decoding) return;
  graphics::Dib picture;
  const std::optional<view::LoadResult> result =
      otherDecode_.take(platform::bytes(side.path), window_.session().jpegOptions(), picture);
  side.decoding = false;
  if (result && result->loaded()) {
    side.picture = picture;
    remember(other(), *result);
    view_->setPicture(other(), side.picture);
  } else {
    view_->setPicture(other(), {}, tr("表示できません"));
  }
  prepareNextStep();
  showCaptions();
}

// ---- decoding ----

view::LoadResult CompareCommands::decode(const std::string& path, const graphics::JpegOptions& options,
                                         graphics::Dib& out) {
  {
    std::lock_guard lock(knownMutex_);
    for (const Known& known : known_) {
      if (known.path == path && sameOptions(known.options, options) && !known.picture.empty()) {
        out = known.picture;
        return known.result;
      }
    }
  }
  return view::loadPicture(path, options, *host_.load(), out);
}

view::LoadResult CompareCommands::shownResult(const QString& path) const {
  view::LoadResult result;
  result.status = view::LoadStatus::Loaded;
  result.kind = listing::pictureKind(platform::bytes(path), window_.plugins().extensions());
  return result;
}

void CompareCommands::remember(int side, const view::LoadResult& result) {
  std::lock_guard lock(knownMutex_);
  known_[side] = {platform::bytes(sides_[side].path), window_.session().jpegOptions(), sides_[side].picture, result};
}

void CompareCommands::prepareNextStep() {
  const session::EntryList& files = window_.session().entries();
  const int count = files.count();
  if (!comparing_ || count < 2 || activeRow_ < 0) return;
  const graphics::JpegOptions options = window_.session().jpegOptions();
  host_ = &window_.plugins();
  // A sort (or Space) opens the entry after the active one.
  const int next = activeRow_ < count - 1 ? activeRow_ + 1 : 0;
  const QString nextPath = files.entryPath(next);
  const bool readAhead = window_.extraSettings().readAhead();
  if (nextPath != sides_[other()].path) {
    if (!readAhead) return;
    ahead_.request(platform::bytes(nextPath), options);
    opener_.useStartPicture(&ahead_);
    return;
  }
  // That is the other side's picture: it is handed over, and the step goes on to the one after it.
  if (sides_[other()].decoding) return;
  handOver_.request(platform::bytes(nextPath), options);
  opener_.useStartPicture(&handOver_);
  const QString afterPath = files.entryPath(next < count - 1 ? next + 1 : 0);
  if (readAhead && afterPath != sides_[active_].path) ahead_.request(platform::bytes(afterPath), options);
}

// ---- what the sides say ----

void CompareCommands::showCaptions() {
  if (!comparing_) return;
  const session::EntryList& files = window_.session().entries();
  for (int side = 0; side < 2; ++side) {
    const int row = rowOf(sides_[side].path, files.selectedRow());
    if (row < 0) {
      view_->setCaption(side, QString());
      continue;
    }
    QString caption = QStringLiteral("%1 / %2   %3").arg(row + 1).arg(files.count()).arg(files.rowText(row));
    if (sides_[side].path == pinned_) caption += tr("（固定）");
    view_->setCaption(side, caption + QStringLiteral("   %1 %").arg(view_->zoomPercent()));
  }
}

int CompareCommands::rowOf(const QString& path, int near) const {
  const session::EntryList& files = window_.session().entries();
  const int count = files.count();
  if (path.isEmpty() || count == 0) return -1;
  near = std::clamp(near, 0, count - 1);
  for (int distance = 0; distance < count; ++distance) {
    if (near + distance < count && files.entryPath(near + distance) == path) return near + distance;
    if (distance > 0 && near - distance >= 0 && files.entryPath(near - distance) == path) return near - distance;
    if (near + distance >= count && near - distance < 0) break;
  }
  return -1;
}

QString CompareCommands::otherSideFor(int activeRow) const {
  const session::EntryList& files = window_.session().entries();
  const int count = files.count();
  if (count < 2 || activeRow < 0) return {};
  const QString activePath = files.entryPath(activeRow);
  if (!pinned_.isEmpty() && pinned_ != activePath && rowOf(pinned_, activeRow) >= 0) return pinned_;
  return files.entryPath(activeRow < count - 1 ? activeRow + 1 : 0);
}

// ---- keys ----

bool CompareCommands::eventFilter(QObject* watched, QEvent* event) {
  // Only compared by address: the view may be gone while the window is destroyed.
  if (watched == pictureArea_ && event->type() == QEvent::Resize) {
    view_->setGeometry(pictureArea_->rect());
  } else if (comparing_ && event->type() == QEvent::KeyPress &&
             keyPressed(watched, static_cast<const QKeyEvent&>(*event))) {
    return true;
  }
  return QObject::eventFilter(watched, event);
}

bool CompareCommands::keyPressed(const QObject* target, const QKeyEvent& key) {
  const auto* widget = qobject_cast<const QWidget*>(target);
  if (!widget || widget->window() != &window_.window() || platform::isTextField(widget)) return false;
  const Qt::KeyboardModifiers modifiers = key.modifiers() & ~Qt::KeypadModifier;
  if (modifiers != Qt::NoModifier && !(modifiers == Qt::ShiftModifier && key.key() == Qt::Key_Plus)) return false;
  switch (key.key()) {
    case Qt::Key_Escape:
      toggle();
      return true;
    case Qt::Key_Tab:
      chooseSide(other());
      return true;
    case Qt::Key_Left:
      chooseSide(0);
      return true;
    case Qt::Key_Right:
      chooseSide(1);
      return true;
    case Qt::Key_Plus:
      view_->stepZoom(true);
      return true;
    case Qt::Key_Minus:
      view_->stepZoom(false);
      return true;
    case Qt::Key_0:
      view_->fit();
      return true;
    case Qt::Key_Z: {
      // At the pointer when it is over a side, else the middle of the active one.
      for (int side = 0; side < 2; ++side) {
        ComparePane& pane = view_->pane(side);
        const QPoint pointer = pane.mapFromGlobal(QCursor::pos());
        if (pane.rect().contains(pointer)) {
          view_->toggleFocusCheck(side, pointer);
          return true;
        }
      }
      const ComparePane& pane = view_->pane(active_);
      view_->toggleFocusCheck(active_, QPointF(pane.width() / 2.0, pane.height() / 2.0));
      return true;
    }
    default:
      return false;
  }
}

}  // namespace picsort::compare
