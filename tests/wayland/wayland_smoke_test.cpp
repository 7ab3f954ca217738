// The main window on Qt's Wayland platform under a headless Weston: a folder
// opened, a step, a sort with a key, its undo, the rename dialog, the
// full-picture window opened and closed, and the thumbnail window shown as a
// child of the main window without a position of its own; the places
// remembered from an X11 session are neither applied nor overwritten.
#include <QApplication>
#include <QGuiApplication>
#include <QTest>
#include <QToolButton>
#include <QWindow>

#include "rotateimage/rotate_image_widget.h"
#include "settings/settings_table.h"
#include "tests/sorting/sorting_desk.h"
#include "tests/support/person_clicks.h"
#include "tests/support/scripted_modal.h"
#include "tests/support/window_controls.h"
#include "thumbs/thumbnail_window.h"
#include "view/folder_widgets.h"
#include "view/full_picture_window.h"

using picsort::testing::control;
using picsort::testing::personClick;
using picsort::testing::ScriptedModal;
using picsort::testing::SortingDesk;

namespace s = picsort::settings::line;

class WaylandSmokeTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void initTestCase() { QCOMPARE(QGuiApplication::platformName(), QStringLiteral("wayland")); }

  void sortsStepsUndoesAndShowsTheFullPicture() {
    SortingDesk desk({"a.bmp", "b.bmp", "c.bmp"});
    const QString sorted = desk.destination(1, QStringLiteral("kept"));
    desk.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(desk.window.get()));
    QCOMPARE(desk.shown(), desk.card + "/a.bmp");
    QVERIFY(desk.pictureOnScreen());
    // A headless compositor has no seat, so it never hands the keyboard to a window: the test
    // does what the compositor does when the user clicks into the window.
    QApplication::setActiveWindow(desk.window.get());
    QWidget& list = desk.window->fileList();
    list.setFocus();
    QTRY_VERIFY(list.hasFocus());
    QTest::keyClick(&list, Qt::Key_Down);
    QVERIFY(picsort::testing::openEnded());
    // The open follows the key once the window's events have run.
    QTRY_COMPARE(desk.shown(), desk.card + "/b.bmp");

    ScriptedModal script;
    QTest::keyClick(&list, Qt::Key_1);
    QVERIFY(picsort::testing::openEnded());
    QCOMPARE(SortingDesk::entries(sorted), QStringList{QStringLiteral("b.bmp")});
    QCOMPARE(desk.shown(), desk.card + "/c.bmp");

    personClick(control<QToolButton>(*desk.window, "ToolButton2"));
    QVERIFY(picsort::testing::openEnded());
    QCOMPARE(SortingDesk::entries(sorted), QStringList{});
    QCOMPARE(SortingDesk::entries(desk.card), (QStringList{"a.bmp", "b.bmp", "c.bmp"}));

    // A dialog on the Wayland surface: the rename dialog, shown and answered.
    QString offered;
    script.dialog(QStringLiteral("FileNameDialog"),
                  picsort::testing::answerFileName(&offered, QStringLiteral("d.bmp")));
    QTest::keyClick(&list, Qt::Key_F2);
    QVERIFY(picsort::testing::openEnded());
    QCOMPARE(script.pending(), 0);
    QCOMPARE(offered, QStringLiteral("c.bmp"));
    QCOMPARE(SortingDesk::entries(desk.card), (QStringList{"a.bmp", "b.bmp", "d.bmp"}));

    auto& picture = desk.window->pictureControl();
    QTest::mouseDClick(&picture, Qt::LeftButton, Qt::NoModifier, picture.rect().center());
    QVERIFY(picsort::testing::openEnded());
    auto& full = control<picsort::view::FullPictureWindow>(*desk.window, "Form2");
    QVERIFY(full.isVisible());
    QVERIFY(QTest::qWaitForWindowExposed(&full));
    QApplication::setActiveWindow(&full);
    QTest::keyClick(&full, Qt::Key_Escape);
    QVERIFY(picsort::testing::openEnded());
    QVERIFY(!full.isVisible());
    QVERIFY(desk.window->isVisible());
  }

  void theWindowsKeepTheirRememberedPlaces() {
    SortingDesk desk({"a.bmp", "b.bmp"});
    desk.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(desk.window.get()));
    // A place remembered from an X11 session: not applied here, and not overwritten at the close.
    desk.window->settings().setRaw(s::thumbLeft, "333");
    desk.window->settings().setRaw(s::thumbTop, "222");
    auto& thumbnails = control<QToolButton>(*desk.window, "ToolButton6");

    personClick(thumbnails);
    QVERIFY(picsort::testing::openEnded());
    auto* window = desk.window->findChild<picsort::thumbs::ThumbnailWindow*>();
    QVERIFY(window);
    QVERIFY(window->isVisible());
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QCOMPARE(window->windowHandle()->transientParent(), desk.window->windowHandle());

    personClick(thumbnails);
    QVERIFY(picsort::testing::openEnded());
    QVERIFY(!window->isVisible());
    QCOMPARE(desk.window->settings().raw(s::thumbLeft), std::string("333"));
    QCOMPARE(desk.window->settings().raw(s::thumbTop), std::string("222"));

    // The main window's remembered place too survives its close here.
    desk.window->settings().setRaw(s::windowLeft, "80");
    desk.window->settings().setRaw(s::windowTop, "120");
    desk.window->close();
    QCOMPARE(desk.window->settings().raw(s::windowLeft), std::string("80"));
    QCOMPARE(desk.window->settings().raw(s::windowTop), std::string("120"));
  }
};

QTEST_MAIN(WaylandSmokeTest)
#include "wayland_smoke_test.moc"
