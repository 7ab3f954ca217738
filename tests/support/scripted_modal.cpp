#include "tests/support/scripted_modal.h"

#include <QDialog>
#include <QTest>

namespace picsort::testing {

using platform::MsgAnswer;

ScriptedModal::ScriptedModal() { platform::setModal(this); }

ScriptedModal::~ScriptedModal() {
  platform::setModal(nullptr);
  if (!script_.isEmpty()) {
    const QByteArray what = "scripted dialog never shown: " + script_.constFirst().kind.toUtf8() + " " +
                            script_.constFirst().expectText.toUtf8();
    QTest::qFail(what.constData(), __FILE__, __LINE__);
  }
}

ScriptedModal& ScriptedModal::message(MsgAnswer answer, std::optional<QString> text) {
  Step step;
  step.kind = QStringLiteral("message");
  step.answer = answer;
  if (text) {
    step.expectText = *text;
    step.checkText = true;
  }
  script_.append(step);
  return *this;
}

ScriptedModal& ScriptedModal::dialog(const QString& className, std::function<int(QDialog&)> act) {
  Step step;
  step.kind = QStringLiteral("dialog");
  step.expectText = className;
  step.checkText = true;
  step.act = std::move(act);
  script_.append(step);
  return *this;
}

ScriptedModal& ScriptedModal::openFile(const QString& path) {
  Step step;
  step.kind = QStringLiteral("open");
  step.path = path;
  script_.append(step);
  return *this;
}

ScriptedModal& ScriptedModal::saveFile(const QString& path, const QString& selectedFilter) {
  Step step;
  step.kind = QStringLiteral("save");
  step.path = path;
  step.filter = selectedFilter;
  script_.append(step);
  return *this;
}

ScriptedModal& ScriptedModal::folder(const QString& path, std::function<void(const platform::FolderRequest&)> check) {
  Step step;
  step.kind = QStringLiteral("folder");
  step.path = path;
  step.check = std::move(check);
  script_.append(step);
  return *this;
}

std::optional<ScriptedModal::Step> ScriptedModal::take(const QString& kind, const QString& what) {
  if (script_.isEmpty() || script_.constFirst().kind != kind) {
    const QByteArray message = "unexpected " + kind.toUtf8() + ": " + what.toUtf8() +
                               (script_.isEmpty() ? QByteArray(" (script empty)")
                                                  : " (script expected " + script_.constFirst().kind.toUtf8() + ")");
    QTest::qFail(message.constData(), __FILE__, __LINE__);
    return std::nullopt;
  }
  Step step = script_.takeFirst();
  if (step.checkText && step.expectText != what) {
    const QByteArray message =
        kind.toUtf8() + " showed \"" + what.toUtf8() + "\", script expected \"" + step.expectText.toUtf8() + "\"";
    QTest::qFail(message.constData(), __FILE__, __LINE__);
  }
  return step;
}

MsgAnswer ScriptedModal::message(QWidget*, const QString& text, const QString& caption, platform::MsgButtons buttons,
                                 platform::MsgIcon icon) {
  shown_.append({QStringLiteral("message"), text, caption, buttons, icon});
  const auto step = take(QStringLiteral("message"), text);
  return step ? step->answer : MsgAnswer::Cancel;
}

int ScriptedModal::exec(QDialog& dialog) {
  // The class's own name, without its namespace, as the scripts name dialogs.
  const QString qualified = QString::fromLatin1(dialog.metaObject()->className());
  const QString className = qualified.mid(qualified.lastIndexOf(QLatin1Char(':')) + 1);
  shown_.append({QStringLiteral("dialog"), className, dialog.windowTitle()});
  const auto step = take(QStringLiteral("dialog"), className);
  if (!step || !step->act) return QDialog::Rejected;
  // A dialog shown again starts without the result of its last showing, as exec() does.
  dialog.setResult(0);
  const int result = step->act(dialog);
  dialog.setResult(result);
  return result;
}

QString ScriptedModal::openFileName(QWidget*, const QString& caption, const QString& dir, const QString&) {
  shown_.append({QStringLiteral("open"), dir, caption});
  const auto step = take(QStringLiteral("open"), dir);
  return step ? step->path : QString();
}

QString ScriptedModal::saveFileName(QWidget*, const QString& caption, const QString& dir, const QString&,
                                    QString* selectedFilter) {
  shown_.append({QStringLiteral("save"), dir, caption});
  const auto step = take(QStringLiteral("save"), dir);
  if (step && selectedFilter && !step->filter.isEmpty()) *selectedFilter = step->filter;
  return step ? step->path : QString();
}

QString ScriptedModal::browseFolder(QWidget*, const platform::FolderRequest& request) {
  shown_.append({QStringLiteral("folder"), request.startDir, request.caption});
  const auto step = take(QStringLiteral("folder"), request.startDir);
  if (!step) return {};
  if (step->check) step->check(request);
  return step->path;
}

}  // namespace picsort::testing
