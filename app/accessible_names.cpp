#include "app/accessible_names.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QEvent>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QWidget>

#include "rotateimage/rotate_image_widget.h"
#include "session/window_context.h"

namespace picsort::app {

namespace {

// A destination button's name: its caption and the folder its hint names (the hint's first line),
// or that it has none.
void nameDestination(QAbstractButton& button) {
  const QString number = button.objectName().mid(3).chopped(1);
  const QStringList hint = button.toolTip().split(QLatin1Char('\n'));
  const QString folder = hint.size() > 1 ? hint.first() : QString();
  if (folder.isEmpty()) {
    button.setAccessibleName(
        QCoreApplication::translate("AccessibleNames", "コピー先 %1（フォルダー未設定）").arg(number));
  } else {
    const QString caption = button.text().isEmpty() ? QFileInfo(folder).fileName() : button.text();
    button.setAccessibleName(QCoreApplication::translate("AccessibleNames", "コピー先 %1: %2").arg(number, caption));
  }
  button.setAccessibleDescription(folder);
}

// Renames a destination button each time its hint (which names its folder) changes.
class DestinationNamer final : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::ToolTipChange) nameDestination(*static_cast<QAbstractButton*>(watched));
    return false;
  }
};

// The picture control is announced as a picture, not as a plain area.
QAccessibleInterface* pictureInterface(const QString& className, QObject* object) {
  if (className != QLatin1String("picsort::rotateimage::RotateImageWidget") || !object->isWidgetType()) return nullptr;
  return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Graphic);
}

// The text of the label that introduces `control` in `window`: the nearest one
// on its left on the same line, else the nearest one above it in its column
// (a column heading of a grid).
QString labelText(QWidget& window, const QWidget& control) {
  const QRect place(control.mapTo(&window, QPoint()), control.size());
  const QLabel* best = nullptr;
  int bestDistance = 0;
  for (const QLabel* label : window.findChildren<QLabel*>()) {
    if (label->text().trimmed().isEmpty() || !label->isVisibleTo(&window) || label->window() != &window) continue;
    const QRect at(label->mapTo(&window, QPoint()), label->size());
    int distance = -1;
    const bool sameLine = at.top() < place.bottom() && at.bottom() > place.top();
    if (sameLine && at.right() <= place.left() + 2) distance = place.left() - at.right();
    const bool above = at.bottom() <= place.top() + 2 && at.left() < place.right() && at.right() > place.left();
    if (distance < 0 && above) distance = 10000 + place.top() - at.bottom();
    if (distance >= 0 && (!best || distance < bestDistance)) {
      best = label;
      bestDistance = distance;
    }
  }
  if (!best) return {};
  QString text = best->text().remove(QLatin1Char('&')).trimmed();
  while (text.endsWith(QLatin1Char(':')) || text.endsWith(QChar(0xFF1A))) text.chop(1);
  return text;
}

// Names the controls of a dialog that have no name of their own: by their label, else their hint,
// else the dialog's caption (the rename dialog's one field).
void nameDialogControls(QWidget& dialog) {
  for (auto* tabs : dialog.findChildren<QTabWidget*>()) {
    if (!tabs->accessibleName().isEmpty()) continue;
    QStringList pages;
    for (int i = 0; i < tabs->count(); ++i) pages << tabs->tabText(i).remove(QLatin1Char('&'));
    tabs->setAccessibleName(pages.join(QStringLiteral(" / ")));
  }
  for (auto* control : dialog.findChildren<QWidget*>()) {
    const bool field = qobject_cast<QLineEdit*>(control) || qobject_cast<QComboBox*>(control) ||
                       qobject_cast<QAbstractSpinBox*>(control) || qobject_cast<QAbstractSlider*>(control) ||
                       qobject_cast<QScrollArea*>(control);
    // A field on a tab page not on show waits until its page is, when its label has a place.
    if (!field || !control->accessibleName().isEmpty() || !control->isVisibleTo(&dialog)) continue;
    QString name = labelText(dialog, *control);
    if (name.isEmpty()) name = control->toolTip();
    if (name.isEmpty()) name = dialog.windowTitle();
    control->setAccessibleName(name);
  }
}

// Names a dialog's controls at its first show, once its layout has placed them, and those of
// each tab page when it is first shown.
class DialogNamer final : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::Show) return false;
    watched->removeEventFilter(this);
    auto* dialog = static_cast<QWidget*>(watched);
    nameDialogControls(*dialog);
    for (auto* tabs : dialog->findChildren<QTabWidget*>()) {
      connect(tabs, &QTabWidget::currentChanged, dialog, [dialog] {
        QMetaObject::invokeMethod(
            dialog, [dialog] { nameDialogControls(*dialog); }, Qt::QueuedConnection);
      });
    }
    return false;
  }
};

void namePicture(session::WindowContext& window) {
  const QString path = window.session().picturePath();
  const session::LoadedSize size = window.session().loadedSize();
  QWidget& picture = window.pictureControl();
  if (path.isEmpty()) {
    picture.setAccessibleName(QCoreApplication::translate("AccessibleNames", "画像（表示なし）"));
    return;
  }
  picture.setAccessibleName(QCoreApplication::translate("AccessibleNames", "画像 %1, %2 × %3")
                                .arg(QFileInfo(path).fileName())
                                .arg(size.width)
                                .arg(size.height));
}

}  // namespace

void giveAccessibleNames(session::WindowContext& window) {
  QWidget& main = window.window();
  const struct {
    const char* objectName;
    const char* name;
  } fixed[] = {
      {"DriveComboBox1", QT_TRANSLATE_NOOP("AccessibleNames", "ドライブ")},
      {"DirectoryListBox1", QT_TRANSLATE_NOOP("AccessibleNames", "フォルダー一覧")},
      {"FileListBox1", QT_TRANSLATE_NOOP("AccessibleNames", "ファイル一覧")},
      {"ScrollBox1", QT_TRANSLATE_NOOP("AccessibleNames", "画像の表示領域")},
      {"PageControl1", QT_TRANSLATE_NOOP("AccessibleNames", "コピー先のページ")},
      {"ComboBox1", QT_TRANSLATE_NOOP("AccessibleNames", "登録フォルダー")},
      {"ScaleBox", QT_TRANSLATE_NOOP("AccessibleNames", "表示倍率")},
      {"TrackBar1", QT_TRANSLATE_NOOP("AccessibleNames", "倍率の調整")},
      {"ToolBar1", QT_TRANSLATE_NOOP("AccessibleNames", "ツールバー")},
  };
  for (const auto& entry : fixed) {
    auto* widget = main.findChild<QWidget*>(QString::fromLatin1(entry.objectName));
    if (!widget) continue;
    widget->setAccessibleName(QCoreApplication::translate("AccessibleNames", entry.name));
    // An editable box's text field is a control of its own.
    if (auto* box = qobject_cast<QComboBox*>(widget); box && box->lineEdit())
      box->lineEdit()->setAccessibleName(QCoreApplication::translate("AccessibleNames", entry.name));
  }
  // A button that shows only an icon is named by its hint.
  for (auto* button : main.findChildren<QAbstractButton*>()) {
    if (button->text().isEmpty() && !button->toolTip().isEmpty() && button->accessibleName().isEmpty())
      button->setAccessibleName(button->toolTip());
  }

  auto* dialogNamer = new DialogNamer(&main);
  for (auto* dialog : main.findChildren<QDialog*>()) dialog->installEventFilter(dialogNamer);

  auto* namer = new DestinationNamer(&main);
  for (int n = 1; n <= 18; ++n) {
    if (auto* button = main.findChild<QPushButton*>(QStringLiteral("fol%1b").arg(n))) {
      button->installEventFilter(namer);
      nameDestination(*button);
    }
  }

  static const bool pictureRoleInstalled = (QAccessible::installFactory(pictureInterface), true);
  Q_UNUSED(pictureRoleInstalled);
  rotateimage::RotateImageWidget& picture = window.pictureControl();
  // Reached with Tab and F7; a click on the picture leaves the focus in the file list, where the keys step.
  picture.setFocusPolicy(Qt::TabFocus);
  namePicture(window);
  // The caption changes with each picture shown, the output size with most; the name follows once
  // the open has finished.
  const auto rename = [&window, &picture] {
    QMetaObject::invokeMethod(
        &picture, [&window] { namePicture(window); }, Qt::QueuedConnection);
  };
  QObject::connect(&picture, &rotateimage::RotateImageWidget::outputSizeChanged, &picture, rename);
  QObject::connect(&main, &QWidget::windowTitleChanged, &picture, rename);
}

}  // namespace picsort::app
