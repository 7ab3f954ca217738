#include "app/command_line_texts.h"

#include <QCoreApplication>
#include <QTranslator>

#include "app/command_request.h"

namespace picsort::app {

namespace {

// The translation of the lines printed before (or while) the application object is made.
const QTranslator* terminalTranslator = nullptr;

QString terminal(const char* source) {
  if (terminalTranslator) {
    const QString translated = terminalTranslator->translate("CommandLine", source);
    if (!translated.isEmpty()) return translated;
  }
  return QCoreApplication::translate("CommandLine", source);
}

}  // namespace

void setTerminalTranslator(const QTranslator* translator) { terminalTranslator = translator; }

QString usageText() {
  return terminal(QT_TRANSLATE_NOOP("CommandLine",
                                    "使い方: picsort [-v] [パス …]\n"
                                    "カメラの画像を一枚ずつ表示し、ワンクリックでフォルダーにコピー・移動します。\n"
                                    "\n"
                                    "  パス         最初に表示する画像またはフォルダー（複数あるときは最初のもの）\n"
                                    "  -v           右側のパネルを隠して起動する\n"
                                    "  -h, --help   この説明を表示して終了する\n"
                                    "  --version    バージョンを表示して終了する\n"
                                    "\n"
                                    "PICSORT が既に起動しているときは、パスをそちらに渡して終了します。\n"));
}

QString versionText() { return QStringLiteral("PICSORT %1\n").arg(QString::fromLatin1(programVersion())); }

QString noDisplayText(bool displayVariableSet) {
  if (!displayVariableSet)
    return terminal(QT_TRANSLATE_NOOP("CommandLine",
                                      "picsort: 画面がありません（DISPLAY も WAYLAND_DISPLAY も設定されていません）。"
                                      "デスクトップのセッションの中で起動してください。\n"));
  return terminal(QT_TRANSLATE_NOOP(
      "CommandLine", "picsort: 画面に接続できません。デスクトップのセッションの中で起動してください。\n"));
}

}  // namespace picsort::app
