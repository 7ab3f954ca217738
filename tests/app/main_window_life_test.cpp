// The main window's life: settings problems at start, geometry and save at
// close, drops, hints, the start-folder commands and the panel toggle.
#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHelpEvent>
#include <QLabel>
#include <QMimeData>
#include <QScreen>
#include <QScrollArea>
#include <QTest>
#include <QToolButton>
#include <QToolTip>
#include <map>

#include "app/main_window.h"
#include "platform/hint_timing.h"
#include "rotateimage/rotate_image_widget.h"
#include "settings/settings_table.h"
#include "tests/support/pictures.h"
#include "tests/support/scripted_modal.h"
#include "tests/support/temp_home.h"
#include "tests/support/window_controls.h"
#include "view/folder_navigation.h"
#include "view/folder_widgets.h"

namespace s = picsort::settings::line;
using picsort::platform::MsgAnswer;
using picsort::testing::control;
using picsort::testing::ScriptedModal;
using picsort::testing::TempHome;

namespace {

// A settings file of 79 lines, empty but for `lines` (ASCII values).
QByteArray settingsFile(const std::map<int, QString>& lines) {
  QByteArray bytes;
  for (int i = 0; i < 79; ++i) {
    const auto it = lines.find(i);
    if (it != lines.end()) bytes += it->second.toUtf8();
    bytes += "\r\n";
  }
  return bytes;
}

QList<QByteArray> savedLines(const TempHome& home) {
  QFile file(home.settingsPath());
  if (!file.open(QIODevice::ReadOnly)) return {};
  QList<QByteArray> lines = file.readAll().split('\n');
  lines.removeLast();
  for (QByteArray& line : lines) line.chop(1);
  return lines;
}

QString makePictures(const TempHome& home, const QString& folder, const QStringList& names) {
  const QString path = home.makeFolder(folder);
  for (const QString& name : names) picsort::testing::writeBmp((path + "/" + name).toStdString(), 40, 30);
  return path;
}

}  // namespace

class MainWindowLifeTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void closeWritesTheGeometryAndSaves() {
    TempHome home;
    QSize outer;
    {
      picsort::app::MainWindow window({});
      window.show();
      QVERIFY(QTest::qWaitForWindowExposed(&window));
      window.resize(700, 600);
      outer = window.frameGeometry().size();
      window.close();
    }
    // The outer size, frame included.
    const QList<QByteArray> lines = savedLines(home);
    QCOMPARE(lines.size(), 79);
    QCOMPARE(lines[35], QByteArray::number(outer.width()));
    QCOMPARE(lines[36], QByteArray::number(outer.height()));
    QVERIFY(!lines[37].isEmpty() && !lines[38].isEmpty());
    QCOMPARE(lines[39], QByteArray("0"));
    QVERIFY(lines[42].toInt() > 0);
  }

  void startRestoresTheLastSizeWhenAsked() {
    TempHome home;
    home.writeFile("data/設定.ini", settingsFile({{34, "1"}, {35, "700"}, {36, "650"}, {39, "0"}, {42, "200"}}));
    picsort::app::MainWindow window({});
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(window.frameGeometry().size(), QSize(700, 650));
    QCOMPARE(control<QWidget>(window, "Panel1").width(), 200);
    QVERIFY(!window.isMaximized());
  }

  void theOuterSizeAndPlaceStayOnTheScreens_data() {
    QTest::addColumn<QString>("width");   // line 35, empty: the default file's
    QTest::addColumn<QString>("height");  // line 36
    QTest::addColumn<QString>("top");     // line 37, empty: no position
    QTest::addColumn<QString>("left");    // line 38
    QTest::addColumn<QSize>("outer");     // the window's frame size; empty: within the screen
    QTest::newRow("the default size") << ""
                                      << ""
                                      << ""
                                      << "" << QSize(723, 557);
    QTest::newRow("a restored size") << "640"
                                     << "480"
                                     << "20"
                                     << "30" << QSize(640, 480);
    QTest::newRow("the largest numbers") << "2147483647"
                                         << "2147483647"
                                         << "2147483647"
                                         << "2147483647" << QSize();
    QTest::newRow("far off to the top left") << "500"
                                             << "400"
                                             << "-2147483648"
                                             << "-2147483648" << QSize(500, 400);
    QTest::newRow("below the minimum") << "1"
                                       << "1"
                                       << "0"
                                       << "0" << QSize();
  }

  // The outer size and place come back as they were saved, inside the screens,
  // and the next close writes them again unchanged.
  void theOuterSizeAndPlaceStayOnTheScreens() {
    QFETCH(QString, width);
    QFETCH(QString, height);
    QFETCH(QString, top);
    QFETCH(QString, left);
    QFETCH(QSize, outer);
    TempHome home;
    std::map<int, QString> lines = {{34, "1"}, {37, top}, {38, left}, {39, "0"}};
    if (!width.isEmpty()) lines.insert({{35, width}, {36, height}});
    home.writeFile("data/設定.ini", settingsFile(lines));
    QRect first;
    for (int start = 0; start < 2; ++start) {
      picsort::app::MainWindow window({});
      window.show();
      QVERIFY(QTest::qWaitForWindowExposed(&window));
      const QRect frame = window.frameGeometry();
      QVERIFY2(window.screen()->availableGeometry().contains(frame),
               qPrintable(
                   QStringLiteral("%1,%2 %3x%4").arg(frame.x()).arg(frame.y()).arg(frame.width()).arg(frame.height())));
      QVERIFY(window.width() >= window.minimumSizeHint().width() &&
              window.height() >= window.minimumSizeHint().height());
      if (outer.isValid()) QCOMPARE(frame.size(), outer);
      if (start == 0) first = frame;
      QCOMPARE(frame.size(), first.size());
      if (!top.isEmpty()) QCOMPARE(frame.topLeft(), first.topLeft());
      window.close();
      QCOMPARE(savedLines(home)[35], QByteArray::number(frame.width()));
      QCOMPARE(savedLines(home)[36], QByteArray::number(frame.height()));
    }
  }

  // Only "0" in line 39 means the last exit was not maximized; an empty line maximizes.
  void startMaximizedUnlessTheLineSaysNo() {
    TempHome home;
    home.writeFile("data/設定.ini", settingsFile({{34, "1"}}));
    picsort::app::MainWindow window({});
    window.show();
    QVERIFY(window.isMaximized());
  }

  void closeWhileMaximizedKeepsTheNormalSize() {
    TempHome home;
    home.writeFile("data/設定.ini", settingsFile({{35, "640"}, {36, "480"}, {37, "5"}, {38, "7"}}));
    {
      picsort::app::MainWindow window({});
      window.showMaximized();
      QVERIFY(QTest::qWaitForWindowExposed(&window));
      QVERIFY(window.isMaximized());
      window.close();
    }
    const QList<QByteArray> lines = savedLines(home);
    QCOMPARE(lines[35], QByteArray("640"));
    QCOMPARE(lines[36], QByteArray("480"));
    QCOMPARE(lines[37], QByteArray("5"));
    QCOMPARE(lines[38], QByteArray("7"));
    QCOMPARE(lines[39], QByteArray("1"));
  }

  void unreadableSettingsAreReportedAndNeverOverwritten() {
    TempHome home;
    QVERIFY(QDir().mkpath(home.settingsPath()));
    ScriptedModal modal;
    modal.message(MsgAnswer::Ok).message(MsgAnswer::Ok);
    {
      picsort::app::MainWindow window({});
      QCOMPARE(window.settings().size(), std::size_t{79});
      QCOMPARE(window.settings().raw(s::standardZoom), std::string("100"));
      window.show();
      QCOMPARE(modal.shown().size(), 1);
      QCOMPARE(modal.last().caption, QStringLiteral("設定ファイル"));
      QVERIFY(modal.last().text.contains(QStringLiteral("読み込めませんでした")));
      window.close();
    }
    QCOMPARE(modal.last().caption, QStringLiteral("設定の保存"));
    QVERIFY(QFileInfo(home.settingsPath()).isDir());
  }

  // A NUL in the file: read up to it, told once at start with the copy that
  // keeps the whole file, which the first save leaves as it was.
  void aNulInTheSettingsIsToldOnceAndTheOriginalKept() {
    TempHome home;
    QByteArray original = settingsFile({{35, "700"}, {36, "500"}});
    original.insert(original.indexOf("700"), QByteArray("x\0y", 3));
    original += QByteArray(4000, 'z');
    home.writeFile("data/設定.ini", original);
    ScriptedModal modal;
    modal.message(MsgAnswer::Ok);
    {
      picsort::app::MainWindow window({});
      window.show();
      QCOMPARE(modal.shown().size(), 1);
      QCOMPARE(modal.last().caption, QStringLiteral("設定ファイル"));
      QVERIFY2(modal.last().text.contains(QStringLiteral("NUL")), qPrintable(modal.last().text));
      QVERIFY2(modal.last().text.contains(QStringLiteral("「%1.bak」").arg(home.settingsPath())),
               qPrintable(modal.last().text));
      window.close();
    }
    QFile kept(home.settingsPath() + QStringLiteral(".bak"));
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(kept.readAll(), original);
    QFile saved(home.settingsPath());
    QVERIFY(saved.open(QIODevice::ReadOnly));
    QVERIFY(!saved.readAll().contains('\0'));
    // The saved file holds no NUL: the next start has nothing to tell.
    picsort::app::MainWindow again({});
    again.show();
    QCOMPARE(modal.shown().size(), 1);
  }

  // picsort.ini full of garbage: told once at start with the copy that keeps
  // it, replaced by the first save, and the next start has nothing to tell.
  void aDamagedPicsortIniIsToldOnceAndKeptAsABackup() {
    TempHome home;
    static constexpr char kGarbage[] = "\x89PNG\r\n\x1a\n\x00\x00 not settings at all \xff\xfe";
    const QByteArray garbage(kGarbage, sizeof kGarbage - 1);
    const QString path = home.writeFile("data/picsort.ini", garbage);
    ScriptedModal modal;
    modal.message(MsgAnswer::Ok);
    {
      picsort::app::MainWindow window({});
      window.show();
      QCOMPARE(modal.shown().size(), 1);
      QCOMPARE(modal.last().caption, QStringLiteral("設定ファイル"));
      QVERIFY2(modal.last().text.contains(QStringLiteral("「%1.bak」").arg(path)), qPrintable(modal.last().text));
      window.close();
    }
    QFile kept(path + QStringLiteral(".bak"));
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(kept.readAll(), garbage);
    picsort::app::MainWindow again({});
    again.show();
    QCOMPARE(modal.shown().size(), 1);
  }

  void dataFolderThatCannotBeMadeIsReportedOnce() {
    TempHome home;
    const QString blocker = home.writeFile("blocker", "a file where the folder would go");
    qputenv("PICSORT_HOME", (blocker + "/picsort").toUtf8());
    ScriptedModal modal;
    modal.message(MsgAnswer::Ok);
    {
      picsort::app::MainWindow window({});
      QCOMPARE(window.settings().size(), std::size_t{79});
      window.show();
      QCOMPARE(modal.last().caption, QStringLiteral("設定ファイル"));
      QVERIFY(modal.last().text.contains(QStringLiteral("作成できませんでした")));
      window.close();
    }
    QCOMPARE(modal.shown().size(), 1);
  }

  void failedSaveIsReportedAndTheListKept() {
    TempHome home;
    ScriptedModal modal;
    modal.message(MsgAnswer::Ok);
    picsort::app::MainWindow window({});
    window.settings().setText(s::destCaption1, "旅行");
    QVERIFY(QDir(home.dataFolder()).removeRecursively());
    QVERIFY(!window.saveSettings());
    QCOMPARE(modal.last().caption, QStringLiteral("設定の保存"));
    QVERIFY(modal.last().text.contains(QStringLiteral("保存できませんでした")));
    QCOMPARE(window.settings().text(s::destCaption1), std::string("旅行"));
  }

  void dropOpensTheFirstFile() {
    TempHome home;
    const QString folder = makePictures(home, "pics", {"a.bmp", "b.bmp", "c.bmp"});
    picsort::app::MainWindow window({});
    window.show();
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(folder + "/c.bmp"), QUrl::fromLocalFile(folder + "/a.bmp"),
                  QUrl::fromLocalFile(folder + "/b.bmp")});
    QDragEnterEvent enter(QPoint(100, 100), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&window, &enter);
    QVERIFY(picsort::testing::openEnded());
    QVERIFY(enter.isAccepted());
    QDropEvent drop(QPointF(100, 100), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&window, &drop);
    QVERIFY(picsort::testing::openEnded());
    QCOMPARE(window.session().picturePath(), folder + "/c.bmp");
    QCOMPARE(window.windowTitle(), QStringLiteral("PICSORT  [ 40×30 ]"));
    QVERIFY(!picsort::testing::commands<picsort::view::FolderNavigation>(window).folderChangeQuiet());
  }

  void hintsFollowTheirSetting() {
    for (const bool hidden : {false, true}) {
      TempHome home;
      home.writeFile("data/設定.ini", settingsFile({{76, hidden ? "1" : "0"}}));
      picsort::app::MainWindow window({});
      window.show();
      QVERIFY(QTest::qWaitForWindowExposed(&window));
      QCOMPARE(picsort::platform::hintsShown(), !hidden);
      QToolTip::hideText();
      const QPoint at = control<QToolButton>(window, "ToolButton1").rect().center();
      QHelpEvent help(QEvent::ToolTip, at, control<QToolButton>(window, "ToolButton1").mapToGlobal(at));
      QCoreApplication::sendEvent(&control<QToolButton>(window, "ToolButton1"), &help);
      QVERIFY(picsort::testing::openEnded());
      QCOMPARE(QToolTip::isVisible(), !hidden);
      if (!hidden) QCOMPARE(QToolTip::text(), control<QToolButton>(window, "ToolButton1").toolTip());
      QToolTip::hideText();
    }
  }

  void startFolderCommands() {
    TempHome home;
    const QString start = makePictures(home, "start", {"a.bmp", "b.bmp"});
    const QString other = makePictures(home, "other", {"x.bmp"});
    home.writeFile("data/設定.ini", settingsFile({{4, start}}));
    picsort::app::MainWindow window({});
    QVERIFY(picsort::testing::openEnded(window));
    QCOMPARE(window.folderList().directory(), start);  // no path given: the start folder
    QCOMPARE(window.session().picturePath(), start + "/a.bmp");
    QVERIFY(window.goToFolder(other));
    QVERIFY(picsort::testing::openEnded(window));
    control<QToolButton>(window, "SpeedButton1").click();
    QVERIFY(picsort::testing::openEnded());
    QCOMPARE(window.folderList().directory(), start);
    QCOMPARE(window.session().picturePath(), start + "/a.bmp");
    QCOMPARE(control<QComboBox>(window, "ComboBox1").currentText(), QStringLiteral("登録済みフォルダー"));
    QVERIFY(window.goToFolder(other));
    QVERIFY(picsort::testing::openEnded(window));
    control<QAction>(window, "N26").trigger();
    QVERIFY(picsort::testing::openEnded());
    QCOMPARE(window.folderList().directory(), start);
    QVERIFY(window.session().picturePath().isEmpty());
    QCOMPARE(window.session().entries().selectedRow(), -1);
    QCOMPARE(window.windowTitle(), QStringLiteral("PICSORT"));
    QVERIFY(!picsort::testing::commands<picsort::view::FolderNavigation>(window).folderChangeQuiet());
  }

  void folderListClickEntersTheFolder() {
    TempHome home;
    const QString top = home.makeFolder("top");
    const QString sub = makePictures(home, "top/sub", {"a.bmp"});
    home.makeFolder("top/gone");
    picsort::app::MainWindow window({});
    QVERIFY(window.goToFolder(top));
    QVERIFY(picsort::testing::openEnded(window));
    const auto entry = [&window](const QString& folder) {
      for (int i = 0; i < window.folderList().count(); ++i) {
        if (window.folderList().item(i)->data(Qt::UserRole).toString() == folder) {
          return window.folderList().item(i);
        }
      }
      return static_cast<QListWidgetItem*>(nullptr);
    };
    QListWidgetItem* gone = entry(top + "/gone");
    QVERIFY(gone);
    QVERIFY(QDir(top + "/gone").removeRecursively());
    {
      ScriptedModal modal;
      modal.message(MsgAnswer::Ok);
      Q_EMIT window.folderList().itemClicked(gone);
      QVERIFY(picsort::testing::openEnded());
      QCOMPARE(modal.last().caption, QStringLiteral("エラー"));
    }
    QCOMPARE(window.folderList().directory(), top);
    Q_EMIT window.folderList().itemClicked(entry(sub));
    QVERIFY(picsort::testing::openEnded());
    QCOMPARE(window.folderList().directory(), sub);
    QCOMPARE(window.session().picturePath(), sub + "/a.bmp");
  }

  void missingStartFolderIsReported() {
    TempHome home;
    home.writeFile("data/設定.ini", settingsFile({{4, home.root() + "/gone"}}));
    ScriptedModal modal;
    modal.message(MsgAnswer::Ok);
    picsort::app::MainWindow window({});
    QCOMPARE(modal.last().caption, QStringLiteral("エラー"));
    QVERIFY(!picsort::testing::commands<picsort::view::FolderNavigation>(window).folderChangeQuiet());
  }

  void hidingThePanelRefits() {
    TempHome home;
    const QString folder = home.makeFolder("pics");
    QVERIFY(picsort::testing::writeBmp((folder + "/wide.bmp").toStdString(), 3000, 1000));
    home.writeFile("data/設定.ini", settingsFile({{31, "1"}, {3, "0"}}));
    picsort::app::MainWindow window({});
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(window.goToFolder(folder));
    QVERIFY(picsort::testing::openEnded(window));
    const int before = window.pictureControl().width();
    control<QAction>(window, "N11").trigger();
    QVERIFY(picsort::testing::openEnded());
    QVERIFY(control<QWidget>(window, "Panel4").isHidden());
    QCOMPARE(window.pictureControl().width(), window.pictureView().width() - 4);
    QVERIFY(window.pictureControl().width() > before);
  }
};

QTEST_MAIN(MainWindowLifeTest)
#include "main_window_life_test.moc"
