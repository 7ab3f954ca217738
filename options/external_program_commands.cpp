// The external programs: the editor buttons and their icons, the help file
// and the home page.
#include "options/external_program_commands.h"

#include <QAction>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QStandardPaths>
#include <QStyle>
#include <QToolButton>

#include "platform/desktop_services.h"
#include "platform/failure_reason.h"
#include "platform/file_ops.h"
#include "platform/modal.h"
#include "session/session.h"
#include "settings/install_layout.h"
#include "settings/settings_list.h"
#include "settings/settings_table.h"

namespace picsort::options {

namespace {

// Starts `file` as the shell would: an executable with `arguments`, anything
// else in the desktop's default application. Whether it started is not looked at.
void shellStart(const QString& file, const QStringList& arguments) {
  if (platform::isExecutableProgram(file)) {
    platform::startProgram(file, arguments);
  } else {
    platform::openWithDesktop(file);
  }
}

// The small icon of `program`: the theme's icon of its name, else the file's icon.
QIcon programIcon(const QFileInfo& program, const QStyle* style) {
  QIcon icon = QIcon::fromTheme(program.completeBaseName());
  if (icon.isNull()) icon = QFileIconProvider().icon(program);
  if (icon.isNull()) icon = style->standardIcon(QStyle::SP_FileIcon);
  return icon;
}

}  // namespace

ExternalProgramCommands::ExternalProgramCommands(session::WindowServices& window, const Controls& controls,
                                                 QObject* parent)
    : QObject(parent), window_(window), controls_(controls) {
  setObjectName(QStringLiteral("externalProgramCommands"));
  for (int i = 0; i < 4; ++i)
    connect(controls_.editorButtons[i], &QToolButton::clicked, this, [this, i] { startEditor(i); });
  connect(controls_.helpItem, &QAction::triggered, this, &ExternalProgramCommands::openHelp);
  connect(controls_.homePageItem, &QAction::triggered, this, &ExternalProgramCommands::openHomePage);
  // A build without an address has nothing to open.
  controls_.homePageItem->setEnabled(!homePage().isEmpty());
}

void ExternalProgramCommands::applyCaptions() {
  for (int i = 0; i < 4; ++i) {
    controls_.editorButtons[i]->setText(
        QString::fromStdString(window_.settings().text(settings::externalProgramLines(i + 1).caption)));
  }
}

void ExternalProgramCommands::setProgramButtonIcon(const QString& program, QToolButton& button) {
  // 1. No file, no new picture; a command name is the program of that name on PATH.
  const QFileInfo info(program.contains(QLatin1Char('/')) ? program : QStandardPaths::findExecutable(program));
  if (!info.exists()) return;
  // 2., 3. A 17 x 16 picture with the 16-pixel icon one pixel from its left edge;
  // the rest stays transparent.
  QPixmap picture(17, 16);
  picture.fill(Qt::transparent);
  {
    QPainter painter(&picture);
    painter.drawPixmap(1, 0, programIcon(info, button.style()).pixmap(16, 16));
  }
  // 4.
  button.setIcon(QIcon(picture));
}

void ExternalProgramCommands::applyProgramIcons() {
  const settings::SettingsList& settings = window_.settings();
  for (int i = 0; i < 4; ++i) {
    const int line = settings::externalProgramLines(i + 1).program;
    if (!settings.isEmpty(line)) {
      setProgramButtonIcon(QString::fromStdString(settings.text(line)), *controls_.editorButtons[i]);
    }
  }
}

void ExternalProgramCommands::startEditor(int index) {
  // 1. Nothing on show, nothing to hand over.
  const QString picture = window_.session().picturePath();
  if (picture.isEmpty()) return;
  // 2.-4. The button's row; no program, nothing to start. Paths are handed over
  // whole as one argument, so neither short names nor quotation marks are needed.
  const settings::SettingsList& settings = window_.settings();
  const auto lines = settings::externalProgramLines(index + 1);
  if (settings.isEmpty(lines.program)) return;
  const QString argument = settings.flag(lines.opensFolders) ? window_.session().entries().directory() : picture;
  // 5. A path, a command name on PATH or a .desktop launcher; what cannot be run is named.
  const QString program = QString::fromStdString(settings.text(lines.program));
  const platform::FileResult started = platform::startProgramLine(program, argument);
  if (!started) {
    platform::modal().message(
        &window_.window(),
        tr("プログラム「%1」を起動できませんでした。\n\n%2").arg(program, platform::failureReason(started)),
        tr("外部プログラム"), platform::MsgButtons::Ok);
  }
}

void ExternalProgramCommands::openHelp() {
  // The translation names the help in the interface's language.
  const QString name = tr("使い方.html");
  const QString help =
      QString::fromStdString(settings::helpFilePath(window_.programFolder().toStdString(), name.toStdString()));
  QString reason;
  if (!platform::isFile(help.toStdString())) {
    reason = tr("ファイルが見つかりません。");
  } else if (const platform::FileResult opened = platform::openWithDesktop(help); !opened) {
    reason = tr("HTML ファイルを開くアプリケーション（ブラウザー）が見つかりません（%1）。\n"
                "デスクトップの設定で、HTML ファイルを開くアプリケーションを選んでください。")
                 .arg(platform::failureReason(opened));
  }
  // Without a viewer nothing else would say why F1 did nothing.
  if (!reason.isEmpty()) {
    platform::modal().message(&window_.window(), tr("使い方「%1」を表示できませんでした。\n\n%2").arg(help, reason),
                              tr("使い方"), platform::MsgButtons::Ok);
  }
}

void ExternalProgramCommands::openHomePage() {
  if (!homePage().isEmpty()) shellStart(homePage(), {});
}

QString ExternalProgramCommands::homePage() { return QStringLiteral(PICSORT_HOME_PAGE); }

}  // namespace picsort::options
