#include "platform/modal.h"

#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QMessageBox>
#include <QMetaObject>
#include <QUrl>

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
    // A root that is no folder leaves the whole file system open, as an unparsable root did.
    const QString root = QFileInfo(request.rootDir).isDir() ? QDir::cleanPath(request.rootDir) : QString();
    QString start = request.startDir.isEmpty() ? root : request.startDir;
    if (!root.isEmpty() && !isInside(start, root)) start = root;

    QFileDialog dialog(parent, request.caption, start);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    if (!root.isEmpty()) {
      dialog.setSidebarUrls({QUrl::fromLocalFile(root)});
      // The tree starts at the root: a step above it leads back to the root.
      QObject::connect(&dialog, &QFileDialog::directoryEntered, &dialog, [&dialog, root](const QString& folder) {
        if (!isInside(folder, root)) dialog.setDirectory(root);
      });
    }

    auto* status = new QLabel(request.statusText, &dialog);
    status->setObjectName(QStringLiteral("statusText"));
    status->setVisible(!request.statusText.isEmpty());
    if (auto* grid = qobject_cast<QGridLayout*>(dialog.layout())) {
      grid->addWidget(status, grid->rowCount(), 0, 1, grid->columnCount());
    }

    if (request.selectionChanged) {
      const auto report = [&request](const QString& path) {
        if (QFileInfo(path).isDir()) request.selectionChanged(QDir::cleanPath(path));
      };
      QObject::connect(&dialog, &QFileDialog::currentChanged, &dialog, report);
      QObject::connect(&dialog, &QFileDialog::directoryEntered, &dialog, report);
    }
    if (request.shown) {
      // Queued, so it runs inside exec() once the window is up.
      QMetaObject::invokeMethod(
          &dialog,
          [&request, status] {
            request.shown([status](const QString& text) {
              status->setText(text);
              status->setVisible(!text.isEmpty());
            });
          },
          Qt::QueuedConnection);
    }

    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    const QString chosen = QDir::cleanPath(dialog.selectedFiles().constFirst());
    if (!root.isEmpty() && !isInside(chosen, root)) return {};
    return chosen;
  }

 private:
  // True when `path` is `folder` itself or lies below it.
  static bool isInside(const QString& path, const QString& folder) {
    const QString clean = QDir::cleanPath(path);
    return clean == folder || clean.startsWith(folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/'));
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
