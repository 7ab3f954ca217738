// The main window for a screen reader and without a mouse: the accessibility
// tree has no interactive control without a name, the destination buttons say
// their folder, the picture its name and size, F7 walks the panes and the menus
// open from their mnemonics.
#include <QAccessible>
#include <QApplication>
#include <QDialog>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include "app/main_window.h"
#include "rotateimage/rotate_image_widget.h"
#include "settings/settings_table.h"
#include "sorting/sorting_commands.h"
#include "tests/sorting/sorting_desk.h"
#include "tests/support/window_controls.h"
#include "view/folder_widgets.h"

using picsort::testing::control;
using picsort::testing::SortingDesk;

namespace {

bool interactive(const QAccessibleInterface& node) {
  switch (node.role()) {
    case QAccessible::PushButton:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::ComboBox:
    case QAccessible::List:
    case QAccessible::EditableText:
    case QAccessible::Slider:
    case QAccessible::SpinBox:
    case QAccessible::PageTab:
    case QAccessible::PageTabList:
    case QAccessible::ButtonMenu:
    case QAccessible::ButtonDropDown:
    case QAccessible::Graphic:
      return true;
    default:
      return node.state().focusable;
  }
}

// The interactive controls on show under `node` that have no name, each with its role and object name.
void collectUnnamed(QAccessibleInterface* node, QStringList& unnamed, int depth = 0) {
  if (!node || depth > 40 || node->state().invisible) return;
  if (interactive(*node) && node->text(QAccessible::Name).trimmed().isEmpty()) {
    const QObject* object = node->object() ? node->object() : (node->parent() ? node->parent()->object() : nullptr);
    unnamed << QStringLiteral("role %1 %2 %3")
                   .arg(int(node->role()))
                   .arg(object ? QString::fromLatin1(object->metaObject()->className()) : QString(),
                        object ? object->objectName() : QString());
  }
  for (int i = 0; i < node->childCount(); ++i) collectUnnamed(node->child(i), unnamed, depth + 1);
}

}  // namespace

class AccessibilityTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void noInteractiveControlIsUnnamed() {
    SortingDesk desk({"a.bmp", "b.bmp"});
    desk.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(desk.window.get()));
    QStringList unnamed;
    auto& pages = control<QTabWidget>(*desk.window, "PageControl1");
    for (int page = 0; page < pages.count(); ++page) {
      pages.setCurrentIndex(page);
      collectUnnamed(QAccessible::queryAccessibleInterface(desk.window.get()), unnamed);
    }
    for (QDialog* dialog : desk.window->findChildren<QDialog*>()) {
      dialog->show();
      QVERIFY(QTest::qWaitForWindowExposed(dialog));
      for (QTabWidget* tabs : dialog->findChildren<QTabWidget*>()) {
        for (int page = 0; page < tabs->count(); ++page) {
          tabs->setCurrentIndex(page);
          QCoreApplication::processEvents();
          collectUnnamed(QAccessible::queryAccessibleInterface(dialog), unnamed);
        }
      }
      collectUnnamed(QAccessible::queryAccessibleInterface(dialog), unnamed);
      dialog->hide();
    }
    unnamed.removeDuplicates();
    QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(QLatin1Char('\n'))));
  }

  void dialogFieldsTakeTheNameOfTheirLabel_data() {
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("name");
    QTest::newRow("label on its left") << "OptionsDialog"
                                       << "fol0path"
                                       << "振り分け前のフォルダー";
    QTest::newRow("column heading of a grid") << "OptionsDialog"
                                              << "ap3path"
                                              << "パス";
    QTest::newRow("no label: the dialog's caption") << "FileNameDialog"
                                                    << "Edit1"
                                                    << "ファイル名の変更";
  }

  void dialogFieldsTakeTheNameOfTheirLabel() {
    QFETCH(QString, dialog);
    QFETCH(QString, field);
    QFETCH(QString, name);
    SortingDesk desk({"a.bmp"});
    QDialog* shown = nullptr;
    for (QDialog* candidate : desk.window->findChildren<QDialog*>()) {
      const QString qualified = QString::fromLatin1(candidate->metaObject()->className());
      if (qualified.mid(qualified.lastIndexOf(QLatin1Char(':')) + 1) == dialog) shown = candidate;
    }
    QVERIFY(shown);
    shown->show();
    QVERIFY(QTest::qWaitForWindowExposed(shown));
    for (QTabWidget* tabs : shown->findChildren<QTabWidget*>()) {
      for (int page = 0; page < tabs->count(); ++page) {
        tabs->setCurrentIndex(page);
        QCoreApplication::processEvents();
      }
    }
    auto* control = shown->findChild<QWidget*>(field);
    QVERIFY(control);
    QCOMPARE(QAccessible::queryAccessibleInterface(control)->text(QAccessible::Name), name);
  }

  void destinationButtonsSayTheirFolderAndThePictureItsNameAndSize() {
    SortingDesk desk({"a.bmp", "b.bmp"});
    const QString folder = desk.destination(2, QStringLiteral("旅行"));
    desk.window->settings().setText(picsort::settings::destinationLines(2).caption, "Trip");
    // As the options dialog's save does: the buttons take the settings.
    picsort::testing::commands<picsort::sorting::SortingCommands>(*desk.window).applyDestinationSettings();
    desk.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(desk.window.get()));

    auto* button = QAccessible::queryAccessibleInterface(&control<QPushButton>(*desk.window, "fol2b"));
    QCOMPARE(button->role(), QAccessible::PushButton);
    QCOMPARE(button->text(QAccessible::Name), QStringLiteral("コピー先 2: Trip"));
    QCOMPARE(button->text(QAccessible::Description), folder);
    auto* empty = QAccessible::queryAccessibleInterface(&control<QPushButton>(*desk.window, "fol3b"));
    QCOMPARE(empty->text(QAccessible::Name), QStringLiteral("コピー先 3（フォルダー未設定）"));

    auto* picture = QAccessible::queryAccessibleInterface(&desk.window->pictureControl());
    QCOMPARE(picture->role(), QAccessible::Graphic);
    QTRY_COMPARE(picture->text(QAccessible::Name), QStringLiteral("画像 a.bmp, 8 × 6"));
    QTest::keyClick(&desk.window->fileList(), Qt::Key_Down);
    QTRY_COMPARE(picture->text(QAccessible::Name), QStringLiteral("画像 b.bmp, 9 × 6"));
  }

  void f7WalksThePanesAndTheFocusShows() {
    SortingDesk desk({"a.bmp"});
    desk.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(desk.window.get()));
    QApplication::setActiveWindow(desk.window.get());
    desk.window->folderList().setFocus();
    QTRY_VERIFY(desk.window->folderList().hasFocus());
    const QStringList expected = {"FileListBox1", "RImage1", "fol1b", "DirectoryListBox1"};
    for (const QString& name : expected) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_F7);
      QCOMPARE(QApplication::focusWidget()->objectName(), name);
    }
    // Back, on the destination page on show.
    control<QTabWidget>(*desk.window, "PageControl1").setCurrentIndex(1);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F7, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("fol7b"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F7, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("RImage1"));

    // The picture draws a focus frame while it holds the focus: its border differs from without.
    auto& picture = desk.window->pictureControl();
    const QImage focused = picture.grab().toImage();
    desk.window->fileList().setFocus();
    QTRY_VERIFY(!picture.hasFocus());
    const QImage unfocused = picture.grab().toImage();
    QVERIFY(focused != unfocused);
  }

  void everyMenuHasItsMnemonic() {
    SortingDesk desk({"a.bmp"});
    QStringList missing;
    QSet<QChar> taken;
    for (QAction* item : desk.window->menuBar()->actions()) {
      const QString text = item->text();
      const int amp = static_cast<int>(text.indexOf(QLatin1Char('&')));
      if (amp < 0 || amp + 1 >= text.size()) {
        missing << text;
        continue;
      }
      const QChar key = text.at(amp + 1).toUpper();
      if (taken.contains(key)) missing << text + QStringLiteral(" (taken)");
      taken << key;
    }
    QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QLatin1String(", "))));
  }
};

QTEST_MAIN(AccessibilityTest)
#include "accessibility_test.moc"
