#include "ratings/rating_commands.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QPixmap>
#include <vector>

#include "listing/companions.h"
#include "listing/folder_listing.h"
#include "listing/name_rules.h"
#include "platform/modal.h"
#include "platform/qt_text.h"
#include "ratings/rating_bar.h"
#include "ratings/rating_filter_box.h"
#include "ratings/rating_texts.h"
#include "ratings/sidecar_path.h"
#include "ratings/xmp_sidecar.h"
#include "settings/extra_settings.h"

namespace picsort::ratings {

using platform::bytes;
using platform::qs;

namespace {

// The item roles that keep an entry's text without its marks, and the label it is marked with.

// A round swatch of the label's colour for the list.
QIcon labelIcon(ColourLabel label) {
  QPixmap swatch(12, 12);
  swatch.fill(Qt::transparent);
  QPainter painter(&swatch);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(labelColour(label));
  painter.drawEllipse(1, 1, 10, 10);
  return QIcon(swatch);
}

// The name the feedback line calls the picture at `path` by.
QString pictureName(const QString& path) { return qs(listing::displayName(listing::fileNamePart(bytes(path)))); }

}  // namespace

RatingCommands::RatingCommands(session::WindowServices& window, session::ThumbnailSteps& thumbnails, RatingBar& bar,
                               QObject* parent)
    : QObject(parent),
      window_(window),
      thumbnails_(thumbnails),
      bar_(bar),
      filterBox_(bar.filterBox()),
      listRatings_(this),
      writer_(this) {
  setObjectName(QStringLiteral("ratingCommands"));
  startXmp();
  servedWindows_.add(window_.window());
  session::EntryList& files = window_.session().entries();
  // The list asks for a row's stars, reject and label as it shows the row.
  files.addMarkSource([this](const listing::ListEntry& entry) { return marksOf(entry); });
  connect(&files, &session::EntryList::folderRead, this, [this] {
    listRatings_.forget();
    // picsort.ini is read after the commands are made, before the first folder is.
    if (!storedFilterApplied_) {
      storedFilterApplied_ = true;
      filter_ = RatingFilter::fromText(bytes(window_.extraSettings().ratingFilter()));
      filterBox_.showFilter(filter_);
      installEntryFilter();
    }
  });
  // Entries shown afresh are read whole; those an edit brings, alone (an edit costs its own rows).
  const session::FileListModel* rows = files.model();
  connect(rows, &QAbstractItemModel::modelReset, this, [this] {
    session::EntryList& list = window_.session().entries();
    listRatings_.readMissingLater(list.contents(), list.grouping());
  });
  connect(rows, &QAbstractItemModel::rowsInserted, this, [this, rows](const QModelIndex&, int first, int last) {
    std::vector<listing::ListEntry> entries;
    for (int row = first; row <= last; ++row) entries.push_back(rows->entry(row));
    listRatings_.readMissingLater(window_.session().entries().contents(), std::move(entries));
  });
  connect(&listRatings_, &ListRatings::arrived, this, [this] {
    session::EntryList& list = window_.session().entries();
    if (filter_.kind != RatingFilter::Kind::All) list.refilter();
    list.refreshMarks();
    showShownRating();
    listRatings_.readWhatWaits(list.contents(), list.grouping());
  });
  connect(&filterBox_, &RatingFilterBox::filterChosen, this, &RatingCommands::setFilter);
  connect(&window_.session(), &session::Session::ratingTakenBack, this, &RatingCommands::takeBack);
  connect(&window_.session(), &session::Session::pictureShown, this, &RatingCommands::showShownRating);
  connect(&window_.session(), &session::Session::pictureRenamed, this, &RatingCommands::showShownRating);
  connect(&window_.session(), &session::Session::pictureCleared, &bar_, &RatingBar::showNoPicture);
  qApp->installEventFilter(this);
}

void RatingCommands::serveWindow(QWidget& other) { servedWindows_.add(other); }

void RatingCommands::installEntryFilter() {
  session::EntryList& files = window_.session().entries();
  if (filter_.kind == RatingFilter::Kind::All) {
    files.setEntryFilter({});
    return;
  }
  // The filter must know every rating before the list can show its entries.
  files.setEntryFilter([this](const listing::FileListContents& contents) {
    listRatings_.readMissingNow(contents, window_.session().entries().grouping());
    std::vector<bool> shown;
    shown.reserve(contents.entries().size());
    for (const listing::ListEntry& entry : contents.entries())
      shown.push_back(filter_.accepts(listRatings_.find(entry.name).value_or(Rating())));
    return shown;
  });
}

void RatingCommands::setFilter(const RatingFilter& filter) {
  storedFilterApplied_ = true;
  filter_ = filter;
  filterBox_.showFilter(filter);
  window_.extraSettings().setRatingFilter(qs(filter.toText()));
  installEntryFilter();
  window_.session().entries().refilter();
  thumbnails_.thumbnailsRebuild();
}

std::string RatingCommands::sidecarOf(const QString& path) const {
  const session::EntryList& files = window_.session().entries();
  std::vector<std::string> companions;
  if (files.selectedRow() >= 0 && files.fileName() == path) {
    const QStringList members = files.entryPaths(files.selectedRow());
    for (int i = 1; i < members.size(); ++i) companions.push_back(bytes(members[i]));
  } else {
    companions = listing::companionPaths(bytes(path), bytes(files.pictureMask()), files.grouping());
  }
  return sidecarPath(bytes(path), companions);
}

void RatingCommands::showShownRating() {
  const QString picture = window_.session().picturePath();
  if (picture.isEmpty()) {
    bar_.showNoPicture();
    return;
  }
  const std::string file = bytes(picture);
  const std::optional<Rating> known = listing::parentFolder(file) == window_.session().entries().contents().folder()
                                          ? listRatings_.find(listing::fileNamePart(file))
                                          : std::nullopt;
  // Not yet read for the list (or shown from elsewhere): its sidecar is read now.
  bar_.showRating(known ? *known : readSidecar(sidecarOf(picture)).rating);
}

void RatingCommands::remember(const QString& path, const Rating& rating) {
  const std::string file = bytes(path);
  listRatings_.store(listing::parentFolder(file), listing::fileNamePart(file), rating);
  if (path == window_.session().picturePath()) bar_.showRating(rating);
  session::EntryList& files = window_.session().entries();
  // The entry is the selected one unless the list moved on meanwhile.
  const int selected = files.selectedRow();
  if (selected >= 0 && files.entryPath(selected) == path) {
    files.refreshMarks(selected);
    return;
  }
  for (int row = 0; row < files.count(); ++row) {
    if (files.entryPath(row) == path) files.refreshMarks(row);
  }
}

void RatingCommands::sidecarCameOrWent(const std::string& sidecar, bool came) {
  session::EntryList& files = window_.session().entries();
  const int index = files.selectedRow();
  const QString selected = index < 0 ? QString() : files.entryName(index);
  if (came)
    files.filesChanged({}, {sidecar});
  else
    files.filesChanged({sidecar}, {});
  // The entry was made again with its new member: it stays the selected one.
  files.selectName(selected);
}

void RatingCommands::queueWrite(const std::string& sidecar, const RatingChange& change, bool removeWhenEmpty,
                                const Rating& after, bool existsAfter, SidecarWriter::Done done) {
  Pending& pending = pending_[sidecar];
  pending.rating = after;
  pending.exists = existsAfter;
  ++pending.writes;
  writer_.write(sidecar, change, removeWhenEmpty, [this, sidecar, done = std::move(done)](const SidecarWrite& written) {
    if (const auto it = pending_.find(sidecar); it != pending_.end() && --it->second.writes == 0) pending_.erase(it);
    done(written);
  });
}

bool RatingCommands::rateShown(const RatingChange& change) {
  const QString picture = window_.session().picturePath();
  if (picture.isEmpty()) return false;
  const std::string sidecar = sidecarOf(picture);
  // The rating before the change: what the writes under way leave, else what the sidecar holds.
  Rating before;
  bool existed = false;
  if (const auto it = pending_.find(sidecar); it != pending_.end()) {
    before = it->second.rating;
    existed = it->second.exists;
  } else {
    const SidecarRead read = readSidecar(sidecar);
    if (read.failure != SidecarFailure::None) {
      SidecarWrite refused;
      refused.failure = read.failure;
      refused.errorNumber = read.errorNumber;
      refused.reason = read.reason;
      refuse(sidecar, refused);
      return false;
    }
    before = read.rating;
    existed = read.exists;
  }
  window_.session().pushUndo(
      session::RatingRecord{bytes(picture), sidecar, before.stars, static_cast<int>(before.label), !existed});
  queueWrite(sidecar, change, false, change.appliedTo(before), true,
             [this, picture, sidecar, change](const SidecarWrite& written) {
               ratingWritten(picture, sidecar, change, written);
             });
  return true;
}

void RatingCommands::ratingWritten(const QString& picture, const std::string& sidecar, const RatingChange& change,
                                   const SidecarWrite& written) {
  if (!written.ok()) {
    refuse(sidecar, written);
    return;
  }
  remember(picture, written.after);
  if (written.created) sidecarCameOrWent(sidecar, true);
  window_.reportDone(ratedText(pictureName(picture), change));
}

void RatingCommands::takeBack(const session::RatingRecord& record) {
  const Rating before{record.stars, static_cast<ColourLabel>(record.label)};
  queueWrite(record.sidecar, {before.stars, before.label}, record.created, before, !record.created,
             [this, record](const SidecarWrite& written) { undoWritten(record, written); });
}

void RatingCommands::undoWritten(const session::RatingRecord& record, const SidecarWrite& written) {
  if (!written.ok()) {
    refuse(record.sidecar, written);
    return;
  }
  const QString picture = qs(record.picture);
  remember(picture, {record.stars, static_cast<ColourLabel>(record.label)});
  if (written.removed) sidecarCameOrWent(record.sidecar, false);
  window_.reportDone(ratingUndoneText(pictureName(picture)));
}

void RatingCommands::refuse(const std::string& sidecar, const SidecarWrite& written) {
  platform::modal().message(&window_.window(), refusedText(qs(sidecar), written), tr("評価の保存の中止"),
                            platform::MsgButtons::Ok);
}

session::RowMarks RatingCommands::marksOf(const listing::ListEntry& entry) const {
  const Rating rating = listRatings_.find(entry.name).value_or(Rating());
  if (rating == Rating()) return {};
  return {starMarks(rating.stars), rating.label == ColourLabel::None ? QIcon() : labelIcon(rating.label), QColor(),
          labelName(rating.label)};
}

std::optional<RatingChange> RatingCommands::changeOf(const QKeyEvent& key) const {
  const Qt::KeyboardModifiers modifiers = key.modifiers() & ~Qt::KeypadModifier;
  const int digit = key.key() >= Qt::Key_0 && key.key() <= Qt::Key_5 ? key.key() - Qt::Key_0 : -1;
  if (modifiers == Qt::AltModifier && digit >= 0) return RatingChange{digit, std::nullopt};
  if (modifiers == (Qt::ControlModifier | Qt::AltModifier) && digit >= 0)
    return RatingChange{std::nullopt, static_cast<ColourLabel>(digit)};
  if (modifiers == Qt::NoModifier && key.key() == Qt::Key_X) return RatingChange{kRejected, std::nullopt};
  return std::nullopt;
}

bool RatingCommands::handleKey(const QKeyEvent& key) {
  const Qt::KeyboardModifiers modifiers = key.modifiers() & ~Qt::KeypadModifier;
  if (key.key() == Qt::Key_F3 && (modifiers == Qt::NoModifier || modifiers == Qt::ShiftModifier)) {
    const std::vector<RatingFilter>& choices = RatingFilterBox::choices();
    const auto count = static_cast<int>(choices.size());
    const int step = modifiers == Qt::ShiftModifier ? count - 1 : 1;
    setFilter(choices[static_cast<std::size_t>((filterBox_.currentIndex() + step) % count)]);
    return true;
  }
  const std::optional<RatingChange> change = changeOf(key);
  if (!change) return false;
  // A held key rates once.
  if (!key.isAutoRepeat()) rateShown(*change);
  return true;
}

bool RatingCommands::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if ((type == QEvent::KeyPress || type == QEvent::ShortcutOverride) && servedWindows_.takesKeysOf(watched)) {
    const auto& key = static_cast<QKeyEvent&>(*event);
    // A rating key is no shortcut of any menu item here.
    if (type == QEvent::ShortcutOverride) {
      if (changeOf(key)) {
        event->accept();
        return true;
      }
    } else if (handleKey(key)) {
      return true;
    }
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace picsort::ratings
