// A camera JPEG viewed in the main window and saved through its JPEG save
// keeps its date and camera model, set upright (orientation 1) at the saved size.
#include <libexif/exif-data.h>

#include <QAction>
#include <QDialog>
#include <QPushButton>
#include <QTest>

#include "app/main_window.h"
#include "graphics/exif_block.h"
#include "graphics/jpeg_codec.h"
#include "graphics/jpeg_metadata.h"
#include "rotateimage/rotate_image_widget.h"
#include "settings/settings_table.h"
#include "tests/support/metadata_pictures.h"
#include "tests/support/scripted_modal.h"
#include "tests/support/temp_home.h"
#include "tests/support/window_controls.h"

namespace s = picsort::settings::line;
using namespace picsort::testing;

class JpegExifSaveTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void savedJpegKeepsDateAndModelUpright() {
    TempHome home;
    const QString folder = home.makeFolder(QStringLiteral("card"));
    // Stored 64 × 32 lying on its side (orientation 6): shown 32 × 64.
    Bytes stored;
    QVERIFY(picsort::graphics::encodeJpeg(blockPicture({0xFF0000, 0x0000FF}, 2, 32), 95, stored).ok());
    stored = withSegments(stored, {{0xE1, exifBlock({.orientation = 6,
                                                     .model = "PICSORT TestCam",
                                                     .dateTimeOriginal = "2026:12:24 08:15:00",
                                                     .pixelWidth = 64,
                                                     .pixelHeight = 32})}});
    home.writeFile(QStringLiteral("card/IMG_0001.JPG"),
                   QByteArray(reinterpret_cast<const char*>(stored.data()), static_cast<qsizetype>(stored.size())));

    picsort::app::MainWindow window({});
    window.settings().setRaw(s::zoomAutoFit, "0");
    window.settings().setRaw(s::zoomUseStandard, "0");
    QVERIFY(window.goToFolder(folder));
    QVERIFY(picsort::testing::openEnded(window));
    QCOMPARE(window.pictureControl().engine().outputWidth(), 32);

    const QString target = folder + QStringLiteral("/kept.jpg");
    ScriptedModal script;
    script.saveFile(target).dialog("JpegQualityDialog", [](QDialog& d) {
      QTest::mouseClick(&control<QPushButton>(d, "BitBtn2"), Qt::LeftButton);
      return d.result();
    });
    control<QAction>(window, "JPEG1").trigger();

    const Bytes kept = picsort::graphics::readJpegMetadata(target.toStdString()).exif;
    QCOMPARE(exifTagText(kept, EXIF_IFD_0, EXIF_TAG_MODEL), std::string("PICSORT TestCam"));
    QCOMPARE(exifTagText(kept, EXIF_IFD_EXIF, EXIF_TAG_DATE_TIME_ORIGINAL), std::string("2026:12:24 08:15:00"));
    QCOMPARE(picsort::graphics::exifOrientation(kept), 1);
    QCOMPARE(exifTagText(kept, EXIF_IFD_EXIF, EXIF_TAG_PIXEL_X_DIMENSION), std::string("32"));
    QCOMPARE(exifTagText(kept, EXIF_IFD_EXIF, EXIF_TAG_PIXEL_Y_DIMENSION), std::string("64"));
  }
};

QTEST_MAIN(JpegExifSaveTest)
#include "jpeg_exif_save_test.moc"
