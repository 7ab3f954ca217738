// The decode begun at start: which command lines start one (a plug-in format
// through the plug-ins beside the program), that it decodes
// with the options of the settings file, and that the path it decodes is the
// one the file list names.
#include "app/start_picture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

#include "settings/settings_list.h"
#include "settings/settings_table.h"
#include "tests/support/pictures.h"
#include "tests/support/temp_home.h"
#include "tools/png_writer.h"

using picsort::app::StartPicture;
using picsort::graphics::jpegOptionsOf;
using picsort::settings::SettingsList;
using picsort::testing::TempHome;

namespace {

// A settings file whose JPEG decoder choices are `pixelFormat` and `performance`.
bool writeSettings(const TempHome& home, int pixelFormat, int performance) {
  SettingsList settings = SettingsList::defaults(home.root().toStdString());
  settings.setInteger(picsort::settings::line::jpegPixelFormat, pixelFormat);
  settings.setInteger(picsort::settings::line::jpegPerformance, performance);
  QDir().mkpath(home.dataFolder());
  QFile file(home.settingsPath());
  const std::string bytes = settings.toFileBytes();
  return file.open(QIODevice::WriteOnly) &&
         file.write(bytes.data(), static_cast<qint64>(bytes.size())) == static_cast<qint64>(bytes.size());
}

}  // namespace

class StartPictureTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void whatTheCommandLineNamesDecides_data() {
    QTest::addColumn<QStringList>("parameters");
    QTest::addColumn<int>("decodedWidth");  // 0: no decode starts
    QTest::newRow("a JPEG") << QStringList{QStringLiteral("card/b.jpg")} << 64;
    QTest::newRow("a BMP") << QStringList{QStringLiteral("card/c.bmp")} << 20;
    QTest::newRow("a JPEG after -v") << QStringList{QStringLiteral("-v"), QStringLiteral("card/b.jpg")} << 64;
    QTest::newRow("a path with . and .. steps") << QStringList{QStringLiteral("./card/../card/b.jpg")} << 64;
    QTest::newRow("a folder") << QStringList{QStringLiteral("card")} << 0;
    QTest::newRow("a missing file") << QStringList{QStringLiteral("card/missing.jpg")} << 0;
    QTest::newRow("a plug-in format") << QStringList{QStringLiteral("card/d.png")} << 24;
    QTest::newRow("nothing") << QStringList{} << 0;
  }

  void whatTheCommandLineNamesDecides() {
    QFETCH(QStringList, parameters);
    QFETCH(int, decodedWidth);
    TempHome home;
    const QString card = home.makeFolder(QStringLiteral("card"));
    QVERIFY(picsort::testing::writeJpeg((card + QStringLiteral("/b.jpg")).toStdString(), 64, 48));
    QVERIFY(picsort::testing::writeBmp((card + QStringLiteral("/c.bmp")).toStdString(), 20, 10));
    picsort::testing::PngPicture png;
    png.width = 24;
    png.height = 12;
    png.rows.assign(24 * 12 * 3, 0x40);
    const std::string pngBytes = picsort::testing::encodePng(png);
    home.writeFile(QStringLiteral("card/d.png"), QByteArray(pngBytes.data(), static_cast<qsizetype>(pngBytes.size())));
    // Relative to the working folder, as a shell passes them.
    const QString before = QDir::currentPath();
    QVERIFY(QDir::setCurrent(home.root()));
    std::vector<std::string> arguments;
    for (const QString& parameter : parameters) arguments.push_back(parameter.toStdString());
    StartPicture start(arguments, home.settingsPath().toStdString());
    QDir::setCurrent(before);

    QCOMPARE(start.decode() != nullptr, decodedWidth > 0);
    if (!start.decode()) return;
    picsort::graphics::Dib picture;
    const QString named = home.root() + QStringLiteral("/card/") + QFileInfo(parameters.last()).fileName();
    const auto taken = start.decode()->take(named.toStdString(), jpegOptionsOf(0, 0), picture);
    QVERIFY(taken.has_value());
    QVERIFY(taken->loaded());
    QCOMPARE(picture.width(), decodedWidth);
  }

  void theDecoderOptionsAreTheSettingsFiles_data() {
    QTest::addColumn<int>("pixelFormat");
    QTest::addColumn<int>("performance");
    QTest::newRow("24-bit, quality") << 0 << 0;
    QTest::newRow("8-bit") << 1 << 0;
    QTest::newRow("speed") << 0 << 1;
  }

  void theDecoderOptionsAreTheSettingsFiles() {
    QFETCH(int, pixelFormat);
    QFETCH(int, performance);
    TempHome home;
    QVERIFY(writeSettings(home, pixelFormat, performance));
    const QString file = home.makeFolder(QStringLiteral("card")) + QStringLiteral("/b.jpg");
    QVERIFY(picsort::testing::writeJpeg(file.toStdString(), 32, 16));
    StartPicture start({file.toStdString()}, home.settingsPath().toStdString());
    QVERIFY(start.decode());
    picsort::graphics::Dib picture;
    // Other options find nothing; the settings' own find the picture.
    QVERIFY(!start.decode()->take(file.toStdString(), jpegOptionsOf(1 - pixelFormat, performance), picture));
    QVERIFY(!start.decode()->take(file.toStdString(), jpegOptionsOf(pixelFormat, 1 - performance), picture));
    const auto taken = start.decode()->take(file.toStdString(), jpegOptionsOf(pixelFormat, performance), picture);
    QVERIFY(taken.has_value());
    QCOMPARE(picture.width(), 32);
  }
};

QTEST_MAIN(StartPictureTest)
#include "start_picture_test.moc"
