// The external programs: the editor buttons (ap1bClick) and their icons, the
// help file (Tutorial1Click) and the home page (HomePage1Click).
#include <QFileIconProvider>
#include <QFileInfo>
#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QStyle>
#include <QToolButton>

#include "app/main_window.h"
#include "app/settings_table.h"
#include "platform/desktop_services.h"
#include "view/folder_widgets.h"

namespace {

// Starts `file` as the shell would: an executable with `arguments`, anything
// else in the desktop's default application. Whether it started is not looked at.
void shellStart(const QString& file, const QStringList& arguments) {
  if (picsort::platform::isExecutableProgram(file)) {
    picsort::platform::startProgram(file, arguments);
  } else {
    picsort::platform::openWithDesktop(file);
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

void TZNPICSORT::setProgramButtonIcon(const QString& program, QToolButton* button) {
  // 1. No file, no new picture.
  const QFileInfo info(program);
  if (!info.exists()) return;
  // 2., 3. A 17 x 16 picture with the 16-pixel icon one pixel from its left edge;
  // the rest stays transparent.
  QPixmap picture(17, 16);
  picture.fill(Qt::transparent);
  {
    QPainter painter(&picture);
    painter.drawPixmap(1, 0, programIcon(info, style()).pixmap(16, 16));
  }
  // 4.
  button->setIcon(QIcon(picture));
}

void TZNPICSORT::applyProgramIcons() {
  QToolButton* editors[4] = {ap1b, ap2b, ap3b, ap4b};
  for (int i = 0; i < 4; ++i) {
    const int line = picsort::app::externalProgramLines(i + 1).program;
    if (!settings.isEmpty(line)) setProgramButtonIcon(QString::fromStdString(settings.text(line)), editors[i]);
  }
}

void TZNPICSORT::ap1bClick(QObject* sender) {
  // 1. Nothing on show, nothing to hand over.
  const QString picture = currentPicturePath();
  if (picture.isEmpty()) return;
  // 2.-4. The button's row; no program, nothing to start. Paths are handed over
  // whole as one argument, so neither short names nor quotation marks are needed.
  QToolButton* editors[4] = {ap1b, ap2b, ap3b, ap4b};
  for (int i = 0; i < 4; ++i) {
    if (editors[i] != sender) continue;
    const auto lines = picsort::app::externalProgramLines(i + 1);
    if (settings.isEmpty(lines.program)) return;
    const QString argument = settings.flag(lines.opensFolders) ? DirectoryListBox1->directory() : picture;
    // 5.
    shellStart(QString::fromStdString(settings.text(lines.program)), {argument});
    return;
  }
}

void TZNPICSORT::Tutorial1Click() { shellStart(programFolder + QStringLiteral("/使い方.html"), {}); }

void TZNPICSORT::HomePage1Click() {
  if (!homePage().isEmpty()) shellStart(homePage(), {});
}

QString TZNPICSORT::homePage() { return QStringLiteral(PICSORT_HOME_PAGE); }
