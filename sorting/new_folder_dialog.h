// The three new-folder dialogs: one layout and one way of making the folder,
// differing only in where the new folder goes. NewFolderHereDialog puts it into the folder
// being shown, NewFolderChosenDialog into a folder chosen at each press of its create button, ImportFolderDialog
// into the folder configured for imports (and remembers it as the import target).
#pragma once

#include <QDialog>
#include <QPointer>
#include <QString>
#include <functional>
#include <optional>

class QLineEdit;

// The shared layout and the common way of making the folder.
namespace picsort::options {
class FolderBrowseDialog;
}  // namespace picsort::options

namespace picsort::sorting {

class NewFolderDialog : public QDialog {
  Q_OBJECT

 public:
  // Supplies a folder path (the current folder, a settings line).
  using FolderSource = std::function<QString()>;

 protected:
  NewFolderDialog(const QString& caption, const QString& createCaption, QWidget* parent);

 public:
  // The full path of the folder the last accepted press made.
  QString createdFolder() const { return createdFolder_; }

 protected:
  // The folder that gets the new folder; nothing leaves the dialog open without a word.
  virtual std::optional<QString> parentFolder() = 0;
  // The dialog's own step once `folder` was made, before the dialog closes.
  virtual void folderCreated(const QString& folder);
  // The name field holds the focus, its text selected for retyping.
  void showEvent(QShowEvent* event) override;

 private:
  // Makes the folder named in the name field inside the dialog's parent folder
  // and closes with OK; an empty name does nothing, a failure is reported and
  // the dialog stays open with the name.
  void createFolder();

  QLineEdit* nameEdit_ = nullptr;  // Edit1
  QString createdFolder_;
};

// New folder in the folder being shown.
class NewFolderHereDialog final : public NewFolderDialog {
  Q_OBJECT

 public:
  explicit NewFolderHereDialog(FolderSource currentFolder, QWidget* parent = nullptr);

 protected:
  std::optional<QString> parentFolder() override;

 private:
  FolderSource currentFolder_;
};

// New folder in a folder chosen in the folder-browse dialog at each press.
class NewFolderChosenDialog final : public NewFolderDialog {
  Q_OBJECT

 public:
  NewFolderChosenDialog(options::FolderBrowseDialog* folderDialog, QWidget* parent = nullptr);

 protected:
  std::optional<QString> parentFolder() override;

 private:
  QPointer<options::FolderBrowseDialog> folderDialog_;
};

// New folder in the import folder; the new folder becomes the import target.
class ImportFolderDialog final : public NewFolderDialog {
  Q_OBJECT

 public:
  explicit ImportFolderDialog(FolderSource importFolder, QWidget* parent = nullptr);
  // The import target chosen by the last successful press, ending with "/".
  QString targetFolder() const { return targetFolder_; }

 protected:
  std::optional<QString> parentFolder() override;
  void folderCreated(const QString& folder) override;

 private:
  FolderSource importFolder_;
  QString targetFolder_;
};

}  // namespace picsort::sorting
