// The folder panel's share of the width: as designed until the picture has a
// 4:3 area, then the panel up to where the names fit, then the picture again.
#include "app/folder_panel_width.h"

#include <QTest>

using picsort::app::grownFolderPanelWidth;

class FolderPanelWidthTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void thePictureFirstThenThePanelUpToTheNames_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("fitting");
    QTest::addColumn<int>("panel");
    QTest::newRow("the designed window") << 596 << 420 << 186 << 139;
    QTest::newRow("wide, but the picture is not yet 4:3") << 939 << 600 << 186 << 139;
    QTest::newRow("just past 4:3: the panel takes the rest") << 959 << 600 << 186 << 159;
    QTest::newRow("far past: the panel stops where the names fit") << 1779 << 1135 << 186 << 186;
    QTest::newRow("names that fit the designed panel") << 1779 << 1135 << 120 << 139;
    QTest::newRow("narrower than the designed panel") << 100 << 400 << 186 << 139;
  }

  void thePictureFirstThenThePanelUpToTheNames() {
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(int, fitting);
    QFETCH(int, panel);
    QCOMPARE(grownFolderPanelWidth(width, height, fitting), panel);
  }
};

QTEST_MAIN(FolderPanelWidthTest)
#include "folder_panel_width_test.moc"
