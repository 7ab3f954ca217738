#include "app/display_guard.h"

#include <QByteArrayView>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>

#include "app/command_line_texts.h"

namespace picsort::app {

namespace {

// Qt's message handler is a plain function, so the one it replaced (never
// null: Qt hands out its default handler) is kept here.
QtMessageHandler previousHandler = nullptr;

bool variableSet(const char* name) { return !qEnvironmentVariableIsEmpty(name); }

void whileStarting(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (type == QtFatalMsg) {
    // Only the platform plug-in gives up while QApplication is being made: no display.
    std::fputs(noDisplayText(variableSet("DISPLAY") || variableSet("WAYLAND_DISPLAY")).toLocal8Bit().constData(),
               stderr);
    std::_Exit(1);
  }
  // The platform plug-in's own warnings only lead up to that line.
  if (context.category && QByteArrayView(context.category).startsWith("qt.qpa.")) return;
  previousHandler(type, context, message);
}

}  // namespace

DisplayGuard::DisplayGuard() { previousHandler = qInstallMessageHandler(whileStarting); }

DisplayGuard::~DisplayGuard() { qInstallMessageHandler(previousHandler); }

}  // namespace picsort::app
