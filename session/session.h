// The state of a session in one observable object: the picture on show and
// its loaded size, how it is shown (rotation, effect, the JPEG decoder's
// options), the undo records, and the steps that choose an entry of the file
// list, which the session holds. Commands change it; the picture control, the file list, the thumbnail
// window and the bottom bar follow its signals, so none of them needs to know
// who asked for a change.
#pragma once

#include <QObject>
#include <QString>
#include <optional>

#include "graphics/jpeg_codec.h"
#include "session/entry_list.h"
#include "session/undo_stack.h"

namespace picsort::session {

// The size of the picture as last loaded, before rotation and zoom.
struct LoadedSize {
  int width = 0;
  int height = 0;
};

// The last choice of the rotate menu (or the rotate button's step); None
// before any choice and after "元に戻す" has been applied.
enum class RotationChoice { None, Right90, Half, Left90, Back };

// The last choice of the image menu's effects; None before any choice.
enum class EffectChoice { None, Monochrome, Negative, Sepia, Sketch, Off };

class Session final : public QObject {
  Q_OBJECT

 public:
  explicit Session(QObject* parent = nullptr);

  // ---- the picture on show ----
  // Its path; empty when none is on show.
  const QString& picturePath() const { return picturePath_; }
  bool hasPicture() const { return !picturePath_.isEmpty(); }
  LoadedSize loadedSize() const { return loadedSize_; }
  // The size the picture about to be shown was loaded at.
  void setLoadedSize(LoadedSize size) { loadedSize_ = size; }
  // The picture at `path` is on show now.
  void showPicture(const QString& path);
  // Nothing is on show any more (and an open under way shows nothing).
  void clearPicture();
  // The picture at `path` is being decoded for the selected entry, nothing on
  // show yet; an empty path when that open ended without a picture.
  void setOpeningPath(const QString& path) { openingPath_ = path; }
  // The picture the commands on a file act on: the one on show, else the one
  // being opened, which the user sees selected (a key pressed during its
  // decode means it); empty when neither.
  const QString& chosenPath() const { return picturePath_.isEmpty() ? openingPath_ : picturePath_; }
  // The picture on show was renamed to `path`.
  void renamePicture(const QString& path);

  // ---- how it is shown ----
  RotationChoice rotation() const { return rotation_; }
  void setRotation(RotationChoice choice) { rotation_ = choice; }
  EffectChoice effect() const { return effect_; }
  void setEffect(EffectChoice choice) { effect_ = choice; }
  // The JPEG decoder's options (lines 10 and 11 of the settings).
  graphics::JpegOptions jpegOptions() const { return jpegOptions_; }
  void setJpegOptions(const graphics::JpegOptions& options);

  // ---- the undo records ----
  const UndoStack& undoRecords() const { return undo_; }
  void pushUndo(UndoRecord record);
  std::optional<UndoRecord> popUndo();
  void forgetUndo();
  // The undo command took a rating change off the records: whoever keeps the ratings takes it back.
  void takeBackRating(const RatingRecord& record) { Q_EMIT ratingTakenBack(record); }

  // ---- choosing an entry ----
  // The folder's entries and the one selected, which the steps choose from.
  EntryList& entries() { return *entries_; }
  const EntryList& entries() const { return *entries_; }
  // Selects `row` and opens it, or `file` where given (a member of its group
  // named by the user); a row outside the list selects nothing and clears the view.
  void showEntry(int row, const QString& file = QString());
  // The same for the entry selected now.
  void showSelectedEntry(const QString& file = QString());
  // Selects and opens the next (`forward`) or previous entry, wrapping; false on an empty list.
  bool showNeighbour(bool forward);

 Q_SIGNALS:
  // A picture is on show (its path and loaded size are set).
  void pictureShown(const QString& path);
  // Nothing is on show.
  void pictureCleared();
  // The picture on show has a new path.
  void pictureRenamed(const QString& path);
  // The selected entry is to be opened: its own file, or `file` where given.
  void entryRequested(int row, const QString& file);
  // Undo records exist (or no longer do).
  void undoAvailable(bool available);
  // A rating change is to be taken back (see takeBackRating).
  void ratingTakenBack(const picsort::session::RatingRecord& record);
  // The JPEG decoder's options changed.
  void optionsChanged();

 private:
  QString picturePath_;
  QString openingPath_;
  LoadedSize loadedSize_;
  RotationChoice rotation_ = RotationChoice::None;
  EffectChoice effect_ = EffectChoice::None;
  graphics::JpegOptions jpegOptions_;
  UndoStack undo_;
  // A child of the session.
  EntryList* entries_;
};

}  // namespace picsort::session
