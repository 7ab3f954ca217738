// A card from an old Windows disk in the real window: a picture named in
// Shift-JIS is listed decoded, opens with a person's click on its row, and
// sorts into a destination under its own bytes.
#include <QDir>
#include <QPushButton>
#include <QTest>

#include "app/main_window.h"
#include "listing/folder_listing.h"
#include "platform/file_ops.h"
#include "platform/qt_text.h"
#include "settings/settings_table.h"
#include "tests/support/person_clicks.h"
#include "tests/support/pictures.h"
#include "tests/support/scripted_modal.h"
#include "tests/support/temp_home.h"
#include "tests/support/window_controls.h"
#include "view/folder_widgets.h"

using picsort::platform::bytes;
using picsort::platform::qs;
using picsort::testing::control;
using picsort::testing::personClick;
using picsort::testing::ScriptedModal;
using picsort::testing::TempHome;

class ShiftJisWindowTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void aShiftJisNameOpensWithAClickAndSortsUnderItsBytes() {
    TempHome home;
    const std::string card = bytes(home.makeFolder(QStringLiteral("card")));
    const std::string name = "\x8E\xCA\x90\x5E.jpg";  // 写真.jpg in Shift-JIS
    QVERIFY(picsort::testing::writeJpeg(card + "/a.jpg", 64, 48, 1));
    QVERIFY(picsort::testing::writeJpeg(card + "/" + name, 80, 60, 2));
    const QString sorted = home.makeFolder(QStringLiteral("sorted"));
    ScriptedModal script;
    picsort::app::MainWindow window({});
    window.settings().setText(picsort::settings::destinationLines(1).path, sorted.toStdString());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(window.goToFolder(qs(card)));

    picsort::view::FileListBox& list = window.fileList();
    auto& entries = window.session().entries();
    int row = -1;
    for (int i = 0; i < entries.count(); ++i)
      if (entries.rowText(i) == QStringLiteral("写真.jpg")) row = i;
    QVERIFY2(row >= 0, "the Shift-JIS name is not listed decoded");
    personClick(*list.viewport(), Qt::LeftButton, list.visualRect(list.model()->index(row, 0)).center());
    QTRY_COMPARE(QByteArray::fromStdString(bytes(window.session().picturePath())),
                 QByteArray::fromStdString(card + "/" + name));
    QCOMPARE(window.session().loadedSize().width, 80);

    control<QPushButton>(window, "fol1b").click();
    QVERIFY(picsort::platform::isFile(bytes(sorted) + "/" + name));
    QVERIFY(picsort::platform::isFile(card + "/" + name));
  }
};

QTEST_MAIN(ShiftJisWindowTest)
#include "shift_jis_window_test.moc"
