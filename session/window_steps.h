// Small interfaces for the steps one command class asks of a subsystem it
// does not own. The main window implements them by handing the step to the
// owner; a command class receives only those it needs, so its test gives it
// fakes of these few steps instead of a main window.
#pragma once

#include <QString>

namespace picsort::session {

// The folder shown (owned by view::FolderNavigation).
class FolderSteps {
 public:
  virtual ~FolderSteps() = default;
  // The folder list goes to `folder`; a folder that cannot be opened is
  // reported and the lists stay where they were (false).
  virtual bool goToFolder(const QString& folder) = 0;
  // Reads the folder again and opens the remembered file or the one that took its place.
  virtual void refresh() = 0;
  // The registered-folder box follows the destination captions.
  virtual void rebuildRegisteredFolders() = 0;
};

// The thumbnail window's catch-up (owned by thumbs::ThumbnailCommands).
class ThumbnailSteps {
 public:
  virtual ~ThumbnailSteps() = default;
  // After a change of folder the shown window builds its pages afresh.
  virtual void thumbnailsRebuild() = 0;
  // After a deletion the shown window catches up.
  virtual void thumbnailsAfterDeletion() = 0;
};

// The controls built from the settings follow the stored options (the main
// window composes them from several command classes).
class OptionSteps {
 public:
  virtual ~OptionSteps() = default;
  // The zoom caption, JPEG options, destination buttons, move switch, editor
  // captions and slide interval follow the stored options.
  virtual void applyStoredOptions() = 0;
};

// The keyboard focus back on the file list, where the arrows and the sorting keys work.
class ListFocus {
 public:
  virtual ~ListFocus() = default;
  virtual void focusFileList() = 0;
};

}  // namespace picsort::session
