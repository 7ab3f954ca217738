#include "tests/import/import_desk.h"

#include <QDir>
#include <QFile>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

#include "import/copy_progress_dialog.h"
#include "platform/cp932.h"
#include "settings/settings_table.h"
#include "tests/support/pictures.h"
#include "tests/support/window_controls.h"

namespace picsort::testing {

ImportDesk::ImportDesk(const QString& cardName) {
  card = home.makeFolder(cardName);
  home.makeFolder(cardName + QStringLiteral("/DCIM/100A"));
  home.makeFolder(cardName + QStringLiteral("/DCIM/101A"));
  target = home.makeFolder(QStringLiteral("target"));
  const QStringList names = pictures();
  for (int i = 0; i < names.size(); ++i) writeJpeg(names[i].toStdString(), 8 + i, 6, i + 1);
  window = std::make_unique<app::MainWindow>(QStringList{});
  window->settings().setText(settings::line::importSourceFolder, card.toStdString());
}

ImportDesk::~ImportDesk() { window.reset(); }

picsort::import::ImportDialog& ImportDesk::importDialog() const {
  return control<picsort::import::ImportDialog>(*window, "Form4");
}

QStringList ImportDesk::pictures() const {
  return {card + QStringLiteral("/DCIM/100A/IMG_0001.JPG"), card + QStringLiteral("/DCIM/100A/IMG_0002.JPG"),
          card + QStringLiteral("/DCIM/101A/IMG_0001.JPG")};
}

QByteArray ImportDesk::logBytes() const { return bytes(logPath()); }

QStringList ImportDesk::logLines() const {
  const QByteArray raw = logBytes();
  QString text = QString::fromStdString(platform::cp932ToUtf8(std::string_view(raw.constData(), raw.size())));
  if (text.endsWith(QStringLiteral("\r\n"))) text.chop(2);
  return text.isEmpty() ? QStringList() : text.split(QStringLiteral("\r\n"));
}

QStringList ImportDesk::entries(const QString& folder) {
  return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name);
}

QByteArray ImportDesk::bytes(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

std::function<int(QDialog&)> copyAndConfirm(DialogStates* states,
                                            std::function<void(picsort::import::ImportDialog&)> whileCopying) {
  return [states, whileCopying](QDialog& dialog) {
    auto& form = static_cast<picsort::import::ImportDialog&>(dialog);
    form.show();
    auto& proceedButton = control<QPushButton>(form, "Button1");
    // The search runs on a worker: it has ended when "コピー開始" can be pressed.
    if (!QTest::qWaitFor([&] { return proceedButton.isEnabled(); }, 60000)) qWarning("the search did not end");
    DialogStates seen;
    seen.ready = form.windowTitle();
    seen.readyButton = proceedButton.text();
    seen.maximum = control<QProgressBar>(form, "ProgressBar1").maximum();
    if (whileCopying) whileCopying(form);
    proceedButton.click();
    // The copy runs on a worker: it has ended when "ＯＫ" can be pressed.
    if (!QTest::qWaitFor([&] { return proceedButton.isEnabled(); }, 60000)) qWarning("the copy did not end");
    seen.finished = form.windowTitle();
    seen.finishedButton = proceedButton.text();
    seen.abortEnabled = control<QPushButton>(form, "Button2").isEnabled();
    proceedButton.click();
    if (states) *states = seen;
    const int result = form.result();
    form.hide();
    return result;
  };
}

std::function<int(QDialog&)> abortBeforeStart() {
  return [](QDialog& dialog) {
    auto& form = static_cast<picsort::import::ImportDialog&>(dialog);
    form.show();
    control<QPushButton>(form, "Button2").click();
    const int result = form.result();
    form.hide();
    return result;
  };
}

}  // namespace picsort::testing
