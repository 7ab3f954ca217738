// The options dialog's import page: the switches of the import kept in
// picsort.ini (the whole card, a backup folder, folders by the day taken, the
// card ejected afterwards).
#pragma once

#include <QWidget>

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace picsort::settings {
class ExtraSettings;
}  // namespace picsort::settings

class ImportOptionsPage final : public QWidget {
  Q_OBJECT

 public:
  explicit ImportOptionsPage(QWidget* parent = nullptr);

  // The backup folder's box and its browse button, which the dialog's folder browsing serves.
  QLineEdit* backupEdit() const { return backupEdit_; }
  QPushButton* backupBrowseButton() const { return backupBrowse_; }

  void fill(const picsort::settings::ExtraSettings& settings);
  void store(picsort::settings::ExtraSettings& settings) const;

 private:
  QCheckBox* wholeCardCheck_ = nullptr;   // wholeCardCheck
  QLineEdit* backupEdit_ = nullptr;       // backupFolderEdit
  QPushButton* backupBrowse_ = nullptr;   // backupFolderBrowse
  QCheckBox* dayFoldersCheck_ = nullptr;  // dayFoldersCheck
  QLineEdit* dayPatternEdit_ = nullptr;   // dayPatternEdit
  QCheckBox* ejectCheck_ = nullptr;       // ejectCheck
};
