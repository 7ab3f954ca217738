#include "tests/sorting/sorting_desk.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>

#include "app/settings_table.h"
#include "rotateimage/trotateimage.h"
#include "sorting/rename_dialog.h"
#include "tests/support/pictures.h"
#include "view/folder_widgets.h"

namespace picsort::testing {

SortingDesk::SortingDesk(const QStringList& names) : names_(names) {
  card = home.makeFolder(QStringLiteral("card"));
  for (int i = 0; i < names.size(); ++i) {
    writeBmp((card + QLatin1Char('/') + names[i]).toStdString(), 8 + i, 6, i + 1);
  }
  window = std::make_unique<TZNPICSORT>(QStringList{});
  window->goToFolder(card);
}

SortingDesk::~SortingDesk() { window.reset(); }

QString SortingDesk::destination(int number, const QString& relative) {
  const QString folder = home.makeFolder(relative);
  window->settings.setText(app::destinationLines(number).path, folder.toStdString());
  return folder;
}

void SortingDesk::press(int number) { window->fol[number - 1]->click(); }

void SortingDesk::open(const QString& name) {
  window->FileListBox1->selectName(name);
  window->FileListBox1DblClick(window->FileListBox1);
}

QString SortingDesk::shown() const { return window->currentPicturePath(); }

bool SortingDesk::pictureOnScreen() const { return !window->RImage1->engine().bitmap().empty(); }

QStringList SortingDesk::listed() const {
  QStringList names;
  for (int row = 0; row < window->FileListBox1->count(); ++row) names << window->FileListBox1->item(row)->text();
  return names;
}

QString SortingDesk::selected() const {
  const int row = window->FileListBox1->itemIndex();
  return row < 0 ? QString() : window->FileListBox1->item(row)->text();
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

std::function<int(QDialog&)> answerFileName(QString* offered, std::optional<QString> typed,
                                            std::function<void()> between) {
  return [offered, typed, between](QDialog& dialog) {
    auto& form = static_cast<Trenamedia&>(dialog);
    form.show();
    if (offered) *offered = form.Edit1->text();
    if (typed) form.Edit1->setText(*typed);
    if (between) between();
    form.Button1->click();
    const int result = form.result();
    form.hide();
    return result;
  };
}

std::function<int(QDialog&)> cancelFileName(QString* offered) {
  return [offered](QDialog& dialog) {
    auto& form = static_cast<Trenamedia&>(dialog);
    form.show();
    if (offered) *offered = form.Edit1->text();
    form.Button2->click();
    const int result = form.result();
    form.hide();
    return result;
  };
}

}  // namespace picsort::testing
