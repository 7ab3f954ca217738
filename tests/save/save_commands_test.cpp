// Saving the displayed picture from the real main window: BMP and JPEG at the
// shown size, the quality dialog, the name and extension rules, cancelling
// and targets that cannot be written.
#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <QToolButton>
#include <vector>

#include "graphics/bmp_codec.h"
#include "graphics/jpeg_codec.h"
#include "rotateimage/rotate_image_widget.h"
#include "save/jpeg_quality_dialog.h"
#include "settings/settings_table.h"
#include "tests/save/save_desk.h"
#include "tests/support/person_clicks.h"
#include "tests/support/scripted_modal.h"
#include "tests/support/window_controls.h"
#include "view/folder_widgets.h"

namespace s = picsort::settings::line;
using picsort::graphics::Dib;
using picsort::platform::MsgAnswer;
using picsort::testing::control;
using picsort::testing::samePixels;
using picsort::testing::SaveDesk;
using picsort::testing::ScriptedModal;

namespace {

QString kbText(const QString& path) { return QStringLiteral("%1 KB").arg(QFileInfo(path).size() / 1024); }

// The preview label, present only while the dialog is showing.
const QLabel* previewImage(const QObject& form) { return form.findChild<QLabel*>(QStringLiteral("previewImage")); }

QImage previewOf(const picsort::save::JpegQualityDialog& form) {
  const QLabel* preview = previewImage(form);
  return preview ? preview->pixmap().toImage() : QImage();
}

}  // namespace

class SaveCommandsTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void bmpIsTheDisplayedPicture_data() {
    QTest::addColumn<int>("zoom");
    QTest::addColumn<bool>("sepia");
    QTest::addColumn<bool>("quarterTurn");
    QTest::addColumn<QSize>("size");
    QTest::newRow("half size") << 50 << false << false << QSize(32, 20);
    QTest::newRow("half size in sepia") << 50 << true << false << QSize(32, 20);
    QTest::newRow("a quarter turn") << 100 << false << true << QSize(40, 64);
  }

  void bmpIsTheDisplayedPicture() {
    QFETCH(int, zoom);
    QFETCH(bool, sepia);
    QFETCH(bool, quarterTurn);
    QFETCH(QSize, size);
    SaveDesk desk({"IMG_0001.BMP"}, 64, 40);
    picsort::app::MainWindow& w = *desk.window;
    control<QSlider>(w, "TrackBar1").setValue(zoom);
    if (sepia) control<QAction>(w, "N31").trigger();
    if (quarterTurn) control<QToolButton>(w, "ToolButton5").click();
    QCOMPARE(w.pictureControl().engine().sepia(), sepia);
    const Dib shown = desk.displayed();
    QCOMPARE(QSize(shown.width(), shown.height()), size);

    ScriptedModal script;
    script.saveFile(desk.folder + "/out.bmp");
    control<QAction>(w, "BMP1").trigger();
    QVERIFY(picsort::testing::openEnded(w));
    // The offered name is the shown file's with its extension replaced.
    QCOMPARE(script.shown().constFirst().text, desk.folder + "/IMG_0001.bmp");
    Dib saved;
    QVERIFY(picsort::graphics::readBmp((desk.folder + "/out.bmp").toStdString(), saved).ok());
    QVERIFY(samePixels(saved, shown));
    // The list was refreshed, so the new file is there.
    QVERIFY(w.session().entries().selectName(QStringLiteral("out.bmp")));
  }

  // "0" fits a large picture at a scale that is no whole percent; Ctrl+Shift+B
  // then writes the picture at the size the size label shows, as it is drawn.
  void aFittedPictureIsSavedAtTheSizeTheLabelShows() {
    SaveDesk desk({"IMG_0001.BMP"}, 3001, 2000);
    picsort::app::MainWindow& w = *desk.window;
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QTest::keyClick(&w.fileList(), Qt::Key_0);
    const QSize label = w.pictureControl().pictureSize();
    QCOMPARE(w.sizeLabel().text(), QStringLiteral("[ %1×%2 ]").arg(label.width()).arg(label.height()));
    // The case at hand: the whole percent would draw another size.
    QVERIFY(w.pictureControl().engine().zoom() * 3001 / 100 != label.width());
    const Dib shown = desk.displayed();
    QCOMPARE(QSize(shown.width(), shown.height()), label);

    ScriptedModal script;
    script.saveFile(desk.folder + "/fitted.bmp");
    QTest::keyClick(&w.fileList(), Qt::Key_B, Qt::ControlModifier | Qt::ShiftModifier);
    Dib saved;
    QVERIFY(picsort::graphics::readBmp((desk.folder + "/fitted.bmp").toStdString(), saved).ok());
    QCOMPARE(QSize(saved.width(), saved.height()), label);
  }

  void jpegThroughTheQualityDialog() {
    SaveDesk desk({"photo.Jpg.jpg"}, 320, 240);
    picsort::app::MainWindow& w = *desk.window;
    const Dib shown = desk.displayed();
    const QByteArray settingsOnDisk = SaveDesk::bytes(w.settingsPath());
    const QString tmpBmp = desk.home.dataFolder() + "/tmp.bmp";
    const QString tmpJpg = desk.home.dataFolder() + "/tmp.jpg";
    const QString target = desk.folder + "/out.jpg";

    ScriptedModal script;
    script.saveFile(target).dialog("JpegQualityDialog", [&](QDialog& d) {
      auto& form = static_cast<picsort::save::JpegQualityDialog&>(d);
      auto& slider = control<QSlider>(form, "TrackBar1");
      const auto& number = control<QLabel>(form, "Label2");
      const auto& size = control<QLabel>(form, "Label4");
      // First use: quality 80, previewed at once from the uncompressed picture in tmp.bmp.
      [&] {
        QCOMPARE(form.windowTitle(), QStringLiteral("JPEG 保存画質の設定"));
        QCOMPARE(slider.value(), 80);
        QCOMPARE(number.text(), QStringLiteral("80"));
        Dib uncompressed;
        QVERIFY(picsort::graphics::readBmp(tmpBmp.toStdString(), uncompressed).ok());
        QVERIFY(samePixels(uncompressed, shown));
        QCOMPARE(size.text(), kbText(tmpJpg));
        QVERIFY(size.text() != QStringLiteral("0 KB"));
        QCOMPARE(previewOf(form).size(), QSize(320, 240));

        // The slider changes the number only.
        const QImage before = previewOf(form);
        const QString sizeBefore = size.text();
        slider.setValue(5);
        QCOMPARE(number.text(), QStringLiteral("5"));
        QCOMPARE(size.text(), sizeBefore);
        QCOMPARE(previewOf(form), before);

        // The preview shows the compression at that quality, with its size.
        QTest::mouseClick(&control<QPushButton>(form, "BitBtn3"), Qt::LeftButton);
        QCOMPARE(size.text(), kbText(tmpJpg));
        QVERIFY(previewOf(form) != before);
        Dib decoded;
        QVERIFY(picsort::graphics::decodeJpeg(tmpJpg.toStdString(), {}, decoded).ok());
        QCOMPARE(previewOf(form).pixel(7, 9) & 0xffffffu, decoded.pixel(7, 9));
        QTest::mouseClick(&control<QPushButton>(form, "BitBtn2"), Qt::LeftButton);
      }();
      return form.result();
    });
    control<QAction>(w, "JPEG1").trigger();
    QVERIFY(picsort::testing::openEnded(w));
    QCOMPARE(script.shown().constFirst().text, desk.folder + "/photo.jpg");

    // The file is the uncompressed picture encoded once at the chosen quality.
    std::vector<std::uint8_t> expected;
    QVERIFY(picsort::graphics::encodeJpeg(shown, 5, expected).ok());
    const QByteArray written = SaveDesk::bytes(target);
    QCOMPARE(written, QByteArray(reinterpret_cast<const char*>(expected.data()), static_cast<int>(expected.size())));
    QCOMPARE(QString::fromStdString(w.settings().raw(s::jpegQuality)), QStringLiteral("5"));
    QCOMPARE(SaveDesk::bytes(w.settingsPath()), settingsOnDisk);  // not saved until a save point
    QVERIFY(previewImage(*w.findChild<picsort::save::JpegQualityDialog*>()) == nullptr);
    // The temporary pictures went with the dialog.
    QVERIFY(!QFileInfo::exists(tmpBmp));
    QVERIFY(!QFileInfo::exists(tmpJpg));
    QVERIFY(w.session().entries().selectName(QStringLiteral("out.jpg")));

    // The next showing starts at the confirmed quality; Cancel keeps it and writes nothing.
    script.saveFile(desk.folder + "/again.jpg").dialog("JpegQualityDialog", [](QDialog& d) {
      auto& form = static_cast<picsort::save::JpegQualityDialog&>(d);
      [&] {
        QCOMPARE(control<QSlider>(form, "TrackBar1").value(), 5);
        control<QSlider>(form, "TrackBar1").setValue(60);
        QTest::mouseClick(&control<QPushButton>(form, "BitBtn1"), Qt::LeftButton);
      }();
      return form.result();
    });
    control<QToolButton>(w, "ToolButton10").click();
    QVERIFY(!QFileInfo::exists(desk.folder + "/again.jpg"));
    QCOMPARE(QString::fromStdString(w.settings().raw(s::jpegQuality)), QStringLiteral("5"));
    QVERIFY(previewImage(*w.findChild<picsort::save::JpegQualityDialog*>()) == nullptr);
  }

  // At its default size the track bar has at least 256 px for its 101 quality steps.
  void theTrackBarHasRoomAtTheDefaultSize() {
    SaveDesk desk({"photo.jpg"}, 320, 240);
    ScriptedModal script;
    int trackWidth = 0;
    QSize dialogSize;
    script.saveFile(desk.folder + "/out.jpg").dialog("JpegQualityDialog", [&](QDialog& d) {
      auto& form = static_cast<picsort::save::JpegQualityDialog&>(d);
      form.show();
      QCoreApplication::processEvents();
      trackWidth = control<QSlider>(form, "TrackBar1").width();
      dialogSize = form.size();
      picsort::testing::personClick(control<QPushButton>(form, "BitBtn1"));
      return form.result();
    });
    control<QAction>(*desk.window, "JPEG1").trigger();
    QVERIFY(picsort::testing::openEnded(*desk.window));
    QCOMPARE(dialogSize, QSize(479, 352));
    QVERIFY2(trackWidth >= 256, qPrintable(QString::number(trackWidth)));
  }

  void theStoredQualityIsReadWithinRange_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("position");
    QTest::newRow("empty") << "" << 80;
    QTest::newRow("not a number") << "abc" << 80;
    QTest::newRow("above 100") << "150" << 100;
    QTest::newRow("below 0") << "-5" << 0;
    QTest::newRow("in range") << "55" << 55;
  }

  void theStoredQualityIsReadWithinRange() {
    QFETCH(QString, line);
    QFETCH(int, position);
    SaveDesk desk({"a.bmp"}, 16, 16);
    picsort::app::MainWindow& w = *desk.window;
    w.settings().setText(s::jpegQuality, line.toStdString());
    ScriptedModal script;
    int shownAt = -1;
    QString numberShown;
    script.saveFile(desk.folder + "/out.jpg").dialog("JpegQualityDialog", [&](QDialog& d) {
      auto& form = static_cast<picsort::save::JpegQualityDialog&>(d);
      shownAt = control<QSlider>(form, "TrackBar1").value();
      numberShown = control<QLabel>(form, "Label2").text();
      form.reject();  // Esc or the close button
      return form.result();
    });
    control<QAction>(w, "JPEG1").trigger();
    QVERIFY(picsort::testing::openEnded(w));
    QCOMPARE(shownAt, position);
    QCOMPARE(numberShown, QString::number(position));
    QCOMPARE(QString::fromStdString(w.settings().raw(s::jpegQuality)), line);
    QVERIFY(!QFileInfo::exists(desk.folder + "/out.jpg"));
    QVERIFY(previewImage(*w.findChild<picsort::save::JpegQualityDialog*>()) == nullptr);
  }

  void cancellingTheFileDialogWritesNothing() {
    SaveDesk desk({"a.bmp"}, 16, 16);
    picsort::app::MainWindow& w = *desk.window;
    const QStringList before = SaveDesk::entries(desk.folder);
    ScriptedModal script;
    script.saveFile(QString()).saveFile(QString());
    control<QAction>(w, "BMP1").trigger();
    QVERIFY(picsort::testing::openEnded(w));
    control<QAction>(w, "JPEG1").trigger();  // no quality dialog follows
    QVERIFY(picsort::testing::openEnded(w));
    QCOMPARE(SaveDesk::entries(desk.folder), before);
    QVERIFY(!QFileInfo::exists(desk.home.dataFolder() + "/tmp.bmp"));
    QCOMPARE(w.session().picturePath(), desk.folder + "/a.bmp");
  }

  void aNameWithoutExtensionGetsTheDefaultOne_data() {
    QTest::addColumn<bool>("exists");
    QTest::addColumn<MsgAnswer>("answer");
    QTest::addColumn<bool>("written");
    QTest::newRow("new name") << false << MsgAnswer::Yes << true;
    QTest::newRow("existing, replace") << true << MsgAnswer::Yes << true;
    QTest::newRow("existing, keep") << true << MsgAnswer::No << false;
  }

  void aNameWithoutExtensionGetsTheDefaultOne() {
    QFETCH(bool, exists);
    QFETCH(MsgAnswer, answer);
    QFETCH(bool, written);
    SaveDesk desk({"a.bmp"}, 16, 16);
    const QString completed = desk.folder + "/typed.bmp";
    if (exists) desk.home.writeFile("pics/typed.bmp", "keep me");
    ScriptedModal script;
    script.saveFile(desk.folder + "/typed");
    if (exists) script.message(answer, QStringLiteral("typed.bmp は既に存在します。\n置き換えますか?"));
    control<QAction>(*desk.window, "BMP1").trigger();
    QVERIFY(picsort::testing::openEnded(*desk.window));
    QVERIFY(!QFileInfo::exists(desk.folder + "/typed"));
    Dib saved;
    QCOMPARE(picsort::graphics::readBmp(completed.toStdString(), saved).ok(), written);
    if (!written) QCOMPARE(SaveDesk::bytes(completed), QByteArray("keep me"));
  }

  void aTargetInAMissingFolderIsReported() {
    SaveDesk desk({"a.bmp"}, 16, 16);
    picsort::app::MainWindow& w = *desk.window;
    const QString missing = desk.home.root() + "/gone/out";
    const QString reason = QStringLiteral("\n保存先のフォルダーが見つかりません。");
    ScriptedModal script;
    script.saveFile(missing + ".bmp")
        .message(MsgAnswer::Ok, QStringLiteral("画像「%1.bmp」を保存できませんでした。").arg(missing) + reason);
    control<QAction>(w, "BMP1").trigger();
    QVERIFY(picsort::testing::openEnded(w));
    QCOMPARE(script.last().caption, QStringLiteral("画像保存の中止"));

    script.saveFile(missing + ".jpg")
        .dialog("JpegQualityDialog",
                [](QDialog& d) {
                  auto& form = static_cast<picsort::save::JpegQualityDialog&>(d);
                  control<QSlider>(form, "TrackBar1").setValue(40);
                  QTest::mouseClick(&control<QPushButton>(form, "BitBtn2"), Qt::LeftButton);
                  return form.result();
                })
        .message(MsgAnswer::Ok, QStringLiteral("画像「%1.jpg」を保存できませんでした。").arg(missing) + reason);
    control<QAction>(w, "JPEG1").trigger();
    QVERIFY(picsort::testing::openEnded(w));
    QCOMPARE(script.last().caption, QStringLiteral("画像保存の中止"));
    // The dialog closed, the quality was not stored, nothing was made.
    QVERIFY(previewImage(*w.findChild<picsort::save::JpegQualityDialog*>()) == nullptr);
    QCOMPARE(QString::fromStdString(w.settings().raw(s::jpegQuality)), QStringLiteral("80"));
    QVERIFY(!QFileInfo::exists(desk.home.root() + "/gone"));
  }

  void nothingIsSavedWithoutAPicture() {
    picsort::testing::TempHome home;
    const QString empty = home.makeFolder("empty");
    picsort::app::MainWindow w({});
    QVERIFY(w.goToFolder(empty));
    QVERIFY(picsort::testing::openEnded(w));
    QVERIFY(!control<QAction>(w, "copy1").isEnabled() && !control<QAction>(w, "N7").isEnabled() &&
            !control<QAction>(w, "N2").isEnabled());
    ScriptedModal script;  // any dialog would fail the test
    control<QAction>(w, "JPEG1").trigger();
    control<QAction>(w, "BMP1").trigger();
    control<QToolButton>(w, "ToolButton10").click();
    QVERIFY(script.shown().isEmpty());
  }
};

QTEST_MAIN(SaveCommandsTest)
#include "save_commands_test.moc"
