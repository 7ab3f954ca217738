#include "tests/sorting/sorting_desk.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <cstring>

#include "platform/qt_text.h"
#include "rotateimage/rotate_image_widget.h"
#include "settings/settings_table.h"
#include "sorting/rename_dialog.h"
#include "sorting/sorting_commands.h"
#include "tests/support/pictures.h"
#include "tests/support/window_controls.h"
#include "view/folder_widgets.h"
#include "view/picture_opener.h"

namespace picsort::testing {

SortingDesk::SortingDesk(const QStringList& names) : names_(names) {
  card = home.makeFolder(QStringLiteral("card"));
  for (int i = 0; i < names.size(); ++i) {
    writeBmp((card + QLatin1Char('/') + names[i]).toStdString(), 8 + i, 6, i + 1);
  }
  window = std::make_unique<app::MainWindow>(QStringList{});
  window->goToFolder(card);
  openEnded(*window);
}

SortingDesk::~SortingDesk() { window.reset(); }

QString SortingDesk::destination(int number, const QString& relative) {
  const QString folder = home.makeFolder(relative);
  window->settings().setText(settings::destinationLines(number).path, folder.toStdString());
  return folder;
}

void SortingDesk::press(int number) {
  destinationButton(*window, number).click();
  openEnded(*window);
}

void SortingDesk::open(const QString& name) {
  window->session().entries().selectName(name);
  window->session().showSelectedEntry();
  // The picture decodes on a worker: the open ends when it (or the failure) is shown.
  if (!openEnded(*window)) qWarning("the open did not end");
}

QStringList SortingDesk::undoList() const {
  // Each record as three texts (source, target, "1" for a move, "0" for a copy), oldest first.
  QStringList texts;
  for (const session::UndoRecord& record : window->session().undoRecords().records()) {
    const session::FileTransfer& transfer = session::transferOf(record);
    texts << platform::qs(transfer.source) << platform::qs(transfer.target)
          << QString::fromLatin1(session::isMove(record) ? "1" : "0");
  }
  return texts;
}

QString SortingDesk::shown() const {
  openEnded(*window);
  return window->session().picturePath();
}

bool SortingDesk::pictureOnScreen() const {
  openEnded(*window);
  return !window->pictureControl().engine().bitmap().empty();
}

QStringList SortingDesk::listed() const {
  QStringList names;
  for (int row = 0; row < window->session().entries().count(); ++row) names << window->session().entries().rowText(row);
  return names;
}

QString SortingDesk::selected() const {
  const int row = window->session().entries().selectedRow();
  return row < 0 ? QString() : window->session().entries().rowText(row);
}

QStringList SortingDesk::entries(const QString& folder) {
  return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name);
}

QByteArray SortingDesk::bytes(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray SortingDesk::original(const QString& name) const {
  const int i = static_cast<int>(names_.indexOf(name));
  if (i < 0) return {};
  const QString scratch = home.root() + QStringLiteral("/original.bmp");
  writeBmp(scratch.toStdString(), 8 + i, 6, i + 1);
  const QByteArray data = bytes(scratch);
  QFile::remove(scratch);
  return data;
}

QString failedWith(const QString& lead, const QString& name, int error) {
  return lead + QStringLiteral("\n\n「%1」: %2").arg(name, QString::fromLocal8Bit(std::strerror(error)));
}

QPushButton& destinationButton(const QObject& window, int number) {
  return control<QPushButton>(window, QStringLiteral("fol%1b").arg(number).toLatin1().constData());
}

std::function<int(QDialog&)> answerFileName(QString* offered, std::optional<QString> typed,
                                            std::function<void()> between) {
  return [offered, typed, between](QDialog& dialog) {
    auto& form = static_cast<picsort::sorting::FileNameDialog&>(dialog);
    form.show();
    auto& name = control<QLineEdit>(form, "Edit1");
    if (offered) *offered = name.text();
    if (typed) name.setText(*typed);
    if (between) between();
    control<QPushButton>(form, "Button1").click();
    const int result = form.result();
    form.hide();
    return result;
  };
}

std::function<int(QDialog&)> cancelFileName(QString* offered) {
  return [offered](QDialog& dialog) {
    auto& form = static_cast<picsort::sorting::FileNameDialog&>(dialog);
    form.show();
    if (offered) *offered = control<QLineEdit>(form, "Edit1").text();
    control<QPushButton>(form, "Button2").click();
    const int result = form.result();
    form.hide();
    return result;
  };
}

}  // namespace picsort::testing
