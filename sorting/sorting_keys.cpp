// The sorting keys: digits for the destination buttons, Ctrl for the pages.
#include "sorting/sorting_keys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

#include "platform/text_contrast.h"
#include "sorting/sorting_commands.h"

namespace picsort::sorting {

namespace {

// The digit 1..6 a key stands for, 0 for any other key. Shift+digit arrives as
// the shifted symbol of the keyboard layout (US "!@#$%^", JIS "!\"#$%&").
int digitOf(const QKeyEvent& key) {
  if (key.key() >= Qt::Key_1 && key.key() <= Qt::Key_6) return key.key() - Qt::Key_0;
  if (!(key.modifiers() & Qt::ShiftModifier)) return 0;
  switch (key.key()) {
    case Qt::Key_Exclam:
      return 1;
    case Qt::Key_At:
    case Qt::Key_QuoteDbl:
      return 2;
    case Qt::Key_NumberSign:
      return 3;
    case Qt::Key_Dollar:
      return 4;
    case Qt::Key_Percent:
      return 5;
    case Qt::Key_AsciiCircum:
    case Qt::Key_Ampersand:
      return 6;
    default:
      return 0;
  }
}

}  // namespace

SortingKeys::SortingKeys(session::WindowServices& window, SortingCommands& sorting, const Controls& controls,
                         QObject* parent)
    : QObject(parent), window_(window), sorting_(sorting), controls_(controls) {
  setObjectName(QStringLiteral("sortingKeys"));
  servedWindows_.add(window_.window());
  // Each button shows its key in its upper left corner.
  for (int n = 1; n <= 18; ++n) {
    QPushButton* button = controls_.destinationButtons[n - 1];
    auto* mark = new QLabel(keyOf(n), button);
    mark->setObjectName(button->objectName() + QStringLiteral("Key"));
    QFont small = mark->font();
    small.setPixelSize(9);
    mark->setFont(small);
    // The theme's placeholder grey, darkened or lightened as far as it takes to read it on the button.
    QPalette grey = mark->palette();
    grey.setColor(QPalette::WindowText, platform::readableOnPalette(grey.color(QPalette::PlaceholderText), grey));
    mark->setPalette(grey);
    mark->setAttribute(Qt::WA_TransparentForMouseEvents);
    mark->move(3, 1);
    mark->adjustSize();
  }
  qApp->installEventFilter(this);
}

void SortingKeys::serveWindow(QWidget& other) { servedWindows_.add(other); }

QString SortingKeys::keyOf(int number) { return QString::number((number - 1) % 6 + 1); }

bool SortingKeys::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    if (servedWindows_.takesKeysOf(watched) && handleKey(static_cast<QKeyEvent&>(*event))) return true;
  }
  return QObject::eventFilter(watched, event);
}

bool SortingKeys::handleKey(const QKeyEvent& key) {
  QTabWidget& pages = *controls_.pages;
  const Qt::KeyboardModifiers modifiers = key.modifiers() & ~Qt::KeypadModifier;
  if (modifiers == Qt::ControlModifier) {
    if (key.key() >= Qt::Key_1 && key.key() <= Qt::Key_3) {
      pages.setCurrentIndex(key.key() - Qt::Key_1);
      return true;
    }
    if (key.key() == Qt::Key_PageUp || key.key() == Qt::Key_PageDown) {
      const int step = key.key() == Qt::Key_PageDown ? 1 : pages.count() - 1;
      pages.setCurrentIndex((pages.currentIndex() + step) % pages.count());
      return true;
    }
    return false;
  }
  if (modifiers != Qt::NoModifier && modifiers != Qt::ShiftModifier) return false;
  const int digit = digitOf(key);
  if (digit == 0) return false;
  // A held key sorts once: repeats would sort picture after picture unseen.
  if (key.isAutoRepeat()) return true;
  sorting_.sortToDestination(pages.currentIndex() * 6 + digit, modifiers == Qt::ShiftModifier);
  return true;
}

}  // namespace picsort::sorting
