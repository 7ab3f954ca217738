#include "app/accessible_names.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

#include "rotateimage/rotate_image_widget.h"
#include "session/window_context.h"

namespace picsort::app {

namespace {

QString tr(const char* text) { return QCoreApplication::translate("AccessibleNames", text); }

// A destination button's name: its caption and the folder its hint names (the hint's first line),
// or that it has none.
void nameDestination(QAbstractButton& button) {
  const QString number = button.objectName().mid(3).chopped(1);
  const QStringList hint = button.toolTip().split(QLatin1Char('\n'));
  const QString folder = hint.size() > 1 ? hint.first() : QString();
  if (folder.isEmpty()) {
    button.setAccessibleName(tr("コピー先 %1（フォルダー未設定）").arg(number));
  } else {
    const QString caption = button.text().isEmpty() ? QFileInfo(folder).fileName() : button.text();
    button.setAccessibleName(tr("コピー先 %1: %2").arg(number, caption));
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

void namePicture(session::WindowContext& window) {
  const QString path = window.currentPicturePath();
  const session::LoadedSize size = window.loadedSize();
  QWidget& picture = window.pictureControl();
  if (path.isEmpty()) {
    picture.setAccessibleName(tr("画像（表示なし）"));
    return;
  }
  picture.setAccessibleName(tr("画像 %1, %2 × %3").arg(QFileInfo(path).fileName()).arg(size.width).arg(size.height));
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
    widget->setAccessibleName(tr(entry.name));
    // An editable box's text field is a control of its own.
    if (auto* box = qobject_cast<QComboBox*>(widget); box && box->lineEdit())
      box->lineEdit()->setAccessibleName(tr(entry.name));
  }
  // A button that shows only an icon is named by its hint.
  for (auto* button : main.findChildren<QAbstractButton*>()) {
    if (button->text().isEmpty() && !button->toolTip().isEmpty() && button->accessibleName().isEmpty())
      button->setAccessibleName(button->toolTip());
  }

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
