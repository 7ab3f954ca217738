#include "platform/modal.h"

#include <QDialog>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>

namespace picsort::platform {

namespace {

QMessageBox::StandardButtons standardButtons(MsgButtons buttons) {
  switch (buttons) {
    case MsgButtons::Ok:
      return QMessageBox::Ok;
    case MsgButtons::OkCancel:
      return QMessageBox::Ok | QMessageBox::Cancel;
    case MsgButtons::YesNo:
      return QMessageBox::Yes | QMessageBox::No;
    case MsgButtons::YesNoCancel:
      return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
  }
  return QMessageBox::Ok;
}

QMessageBox::Icon boxIcon(MsgIcon icon) {
  switch (icon) {
    case MsgIcon::None:
      return QMessageBox::NoIcon;
    case MsgIcon::Information:
      return QMessageBox::Information;
    case MsgIcon::Warning:
      return QMessageBox::Warning;
    case MsgIcon::Question:
      return QMessageBox::Question;
    case MsgIcon::Critical:
      return QMessageBox::Critical;
  }
  return QMessageBox::NoIcon;
}

// The program's own service: real Qt dialogs.
class DesktopModal final : public Modal {
 public:
  MsgAnswer message(QWidget* parent, const QString& text, const QString& caption, MsgButtons buttons,
                    MsgIcon icon) override {
    QMessageBox box(boxIcon(icon), caption, text, standardButtons(buttons), parent);
    switch (box.exec()) {
      case QMessageBox::Ok:
        return MsgAnswer::Ok;
      case QMessageBox::Yes:
        return MsgAnswer::Yes;
      case QMessageBox::No:
        return MsgAnswer::No;
      default:
        return MsgAnswer::Cancel;
    }
  }

  int exec(QDialog& dialog) override { return dialog.exec(); }

  QString openFileName(QWidget* parent, const QString& caption, const QString& dir, const QString& filter) override {
    return QFileDialog::getOpenFileName(parent, caption, dir, filter);
  }

  QString saveFileName(QWidget* parent, const QString& caption, const QString& dir, const QString& filter,
                       QString* selectedFilter) override {
    return QFileDialog::getSaveFileName(parent, caption, dir, filter, selectedFilter);
  }

  QString browseFolder(QWidget* parent, const FolderRequest& request) override {
    QFileDialog dialog(parent, request.caption, request.startDir.isEmpty() ? request.rootDir : request.startDir);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    if (!request.statusText.isEmpty()) dialog.setLabelText(QFileDialog::LookIn, request.statusText);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().constFirst();
  }
};

DesktopModal& desktopModal() {
  static DesktopModal service;
  return service;
}

Modal* installed = nullptr;

}  // namespace

Modal& modal() { return installed ? *installed : desktopModal(); }

void setModal(Modal* service) { installed = service; }

}  // namespace picsort::platform
