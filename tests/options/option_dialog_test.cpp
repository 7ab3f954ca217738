// The options dialog through the real main window over a private data folder:
// filling from the settings, the lines the save writes (and those it must not),
// cancel, the immediate switches, the magnification mode, the clamp and slide
// interval after the save, the window refreshed afterwards, and browsing.
#include "options/option_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <map>
#include <memory>

#include "app/main_window.h"
#include "options/folder_dialog.h"
#include "platform/hint_timing.h"
#include "platform/modal.h"
#include "settings/extra_settings.h"
#include "settings/settings_list.h"
#include "settings/settings_table.h"
#include "tests/support/person_clicks.h"
#include "tests/support/scripted_modal.h"
#include "tests/support/temp_home.h"
#include "tests/support/window_controls.h"

namespace s = picsort::settings::line;
using picsort::platform::FolderRequest;
using picsort::platform::MsgAnswer;
using picsort::settings::SettingsList;
using picsort::testing::control;
using picsort::testing::ScriptedModal;
using picsort::testing::TempHome;

namespace {

// The lines the save button writes: 0 to 34, 40, 41, 43 to 66 and 69 to 73.
bool savedBySave(int line) {
  return line <= 34 || line == 40 || line == 41 || (line >= 43 && line <= 66) || (line >= 69 && line <= 73);
}

QByteArray fileBytes(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

SettingsList settingsFile(const TempHome& home) {
  const QByteArray bytes = fileBytes(home.settingsPath());
  return SettingsList::fromFileBytes(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

std::string line(const SettingsList& list, int index) { return list.text(static_cast<std::size_t>(index)); }

// A settings file of 85 lines, every line "vN" except those the window must be
// able to start with: line 4 names an existing folder.
void writeMarkedSettings(const TempHome& home) {
  QByteArray bytes;
  for (int i = 0; i < 85; ++i) {
    const QByteArray text = i == s::startFolder ? home.root().toUtf8() : "v" + QByteArray::number(i);
    bytes += text + "\r\n";
  }
  home.writeFile(QStringLiteral("data/設定.ini"), bytes);
}

picsort::options::OptionsDialog& form(QDialog& dialog) { return static_cast<picsort::options::OptionsDialog&>(dialog); }

// A destination button's hint without its last line, which names the button's key.
QString folderHint(const QPushButton& button) { return button.toolTip().section(QLatin1Char('\n'), 0, -2); }

// Presses 保存 or 取り消し of the dialog.
void save(picsort::options::OptionsDialog& f) { control<QPushButton>(f, "okbutton").click(); }
void cancel(picsort::options::OptionsDialog& f) { control<QPushButton>(f, "canselbutton").click(); }

// Opens the options dialog from the main window; `act` works the dialog;
// `inside` scripts the dialogs the options dialog itself opens.
void runOptions(picsort::app::MainWindow& window, ScriptedModal& modal,
                std::function<void(picsort::options::OptionsDialog&)> act,
                const std::function<void(ScriptedModal&)>& inside = {}) {
  modal.dialog(QStringLiteral("OptionsDialog"), [act](QDialog& dialog) {
    dialog.show();  // as exec() does, so that clicks reach the controls
    act(form(dialog));
    return dialog.result();
  });
  if (inside) inside(modal);
  control<QAction>(window, "N9").trigger();
}

// Every edit box and the line it is bound to.
const std::vector<std::pair<QString, int>>& editBindings() {
  static const std::vector<std::pair<QString, int>> bindings = [] {
    std::vector<std::pair<QString, int>> b = {{"Edit6", 26},   {"Edit2", 27},  {"Edit3", 28},    {"Edit4", 29},
                                              {"Edit5", 30},   {"Edit1", 25},  {"Edit7", 0},     {"fol0path", 4},
                                              {"Edit8", 40},   {"Edit9", 41},  {"Edit10", 44},   {"ap1cap", 18},
                                              {"ap1path", 19}, {"ap2cap", 20}, {"ap2path", 21},  {"ap3cap", 22},
                                              {"ap3path", 23}, {"ap4cap", 69}, {"susiepath", 24}};
    for (int n = 1; n <= 18; ++n) {
      const auto lines = picsort::settings::destinationLines(n);
      b.emplace_back(QStringLiteral("fol%1cap").arg(n), lines.caption);
      b.emplace_back(QStringLiteral("fol%1path").arg(n), lines.path);
    }
    return b;
  }();
  return bindings;
}

// Every check box and its line (the three immediate switches last).
const std::vector<std::pair<const char*, int>> kCheckBindings = {
    {"delCheck", 17}, {"CheckBox2", 34}, {"logview", 43},   {"a1c", 70},       {"a2c", 71},
    {"a3c", 72},      {"a4c", 73},       {"CheckBox3", 74}, {"CheckBox4", 76}, {"CheckBox5", 77}};

}  // namespace

class OptionDialogTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void init() { picsort::platform::setHintsShown(*qApp, true); }

  // Every bound control shows its line; flags are on only for "1".
  void fillsEveryControl() {
    TempHome home;
    picsort::app::MainWindow window({});
    for (const auto& [name, index] : editBindings())
      window.settings().setText(index, std::string("t").append(std::to_string(index)) + (index == 5 ? " 旅行" : ""));
    for (std::size_t i = 0; i < kCheckBindings.size(); ++i)
      window.settings().setText(kCheckBindings[i].second, i % 2 == 0 ? "1" : "true");
    window.settings().setText(s::jpegPixelFormat, "1");
    window.settings().setText(s::jpegPerformance, "x");
    ScriptedModal modal;
    runOptions(window, modal, [](picsort::options::OptionsDialog& f) {
      for (const auto& [name, index] : editBindings()) {
        const QString expected = QStringLiteral("t%1").arg(index) + (index == 5 ? QStringLiteral(" 旅行") : QString());
        QVERIFY2(control<QLineEdit>(f, name).text() == expected, qPrintable(name));
      }
      for (std::size_t i = 0; i < kCheckBindings.size(); ++i)
        QVERIFY2(control<QCheckBox>(f, kCheckBindings[i].first).isChecked() == (i % 2 == 0), kCheckBindings[i].first);
      QCOMPARE(control<QComboBox>(f, "oppic").currentIndex(), 1);
      QCOMPARE(control<QComboBox>(f, "opper").currentIndex(), 0);
      cancel(f);
    });
  }

  // The slide time shows "3" for an empty line; a cancelled edit never reappears.
  void slideTimeDefaultAndCancelledEdits() {
    TempHome home;
    picsort::app::MainWindow window({});
    window.settings().setText(s::slideSeconds, "");
    ScriptedModal modal;
    runOptions(window, modal, [](picsort::options::OptionsDialog& f) {
      QCOMPARE(control<QLineEdit>(f, "Edit1").text(), QStringLiteral("3"));
      control<QCheckBox>(f, "delCheck").setChecked(true);
      control<QLineEdit>(f, "Edit1").setText(QStringLiteral("9"));
      cancel(f);
    });
    runOptions(window, modal, [](picsort::options::OptionsDialog& f) {
      QVERIFY(!control<QCheckBox>(f, "delCheck").isChecked());
      QCOMPARE(control<QLineEdit>(f, "Edit1").text(), QStringLiteral("3"));
      cancel(f);
    });
  }

  void radioOnShowing_data() {
    QTest::addColumn<QString>("autoFit");   // line 31
    QTest::addColumn<QString>("standard");  // line 3
    QTest::addColumn<QString>("radio");
    QTest::newRow("1/1") << "1"
                         << "1"
                         << "RadioButton2";
    QTest::newRow("1/0") << "1"
                         << "0"
                         << "CheckBox1";
    QTest::newRow("1/odd") << "1"
                           << "yes"
                           << "CheckBox1";
    QTest::newRow("0/1") << "0"
                         << "1"
                         << "increCheck";
    QTest::newRow("odd/1") << ""
                           << "1"
                           << "increCheck";
    QTest::newRow("0/0") << "0"
                         << "0"
                         << "RadioButton1";
    QTest::newRow("odd/odd") << "2"
                             << ""
                             << "RadioButton1";
  }

  void radioOnShowing() {
    QFETCH(QString, autoFit);
    QFETCH(QString, standard);
    QFETCH(QString, radio);
    TempHome home;
    picsort::app::MainWindow window({});
    window.settings().setText(s::zoomAutoFit, autoFit.toStdString());
    window.settings().setText(s::zoomUseStandard, standard.toStdString());
    ScriptedModal modal;
    runOptions(window, modal, [&](picsort::options::OptionsDialog& f) {
      for (const char* name : {"RadioButton1", "CheckBox1", "RadioButton2", "increCheck"})
        QVERIFY2(control<QRadioButton>(f, name).isChecked() == (radio == QLatin1String(name)), name);
      cancel(f);
    });
  }

  void radioSaved_data() {
    QTest::addColumn<QString>("radio");
    QTest::addColumn<QString>("autoFit");
    QTest::addColumn<QString>("standard");
    QTest::addColumn<QString>("caption");
    QTest::newRow("RadioButton2") << "RadioButton2"
                                  << "1"
                                  << "1"
                                  << "全体表示";
    QTest::newRow("CheckBox1") << "CheckBox1"
                               << "1"
                               << "0"
                               << "全体表示";
    QTest::newRow("increCheck") << "increCheck"
                                << "0"
                                << "1"
                                << "設定倍率";
    QTest::newRow("RadioButton1") << "RadioButton1"
                                  << "0"
                                  << "0"
                                  << "設定倍率";
  }

  // The chosen mode reaches lines 31 and 3, the file, and ToolButton3's caption.
  void radioSaved() {
    QFETCH(QString, radio);
    QFETCH(QString, autoFit);
    QFETCH(QString, standard);
    QFETCH(QString, caption);
    TempHome home;
    picsort::app::MainWindow window({});
    // Start from the opposite caption so the save has to set it.
    control<QToolButton>(window, "ToolButton3")
        .setText(caption == QStringLiteral("全体表示") ? QStringLiteral("設定倍率") : QStringLiteral("全体表示"));
    ScriptedModal modal;
    runOptions(window, modal, [&](picsort::options::OptionsDialog& f) {
      control<QRadioButton>(f, radio).setChecked(true);
      save(f);
    });
    QCOMPARE(QString::fromStdString(line(window.settings(), s::zoomAutoFit)), autoFit);
    QCOMPARE(QString::fromStdString(line(window.settings(), s::zoomUseStandard)), standard);
    QCOMPARE(QString::fromStdString(line(settingsFile(home), s::zoomAutoFit)), autoFit);
    QCOMPARE(control<QToolButton>(window, "ToolButton3").text(), caption);
  }

  // The save writes exactly its lines, into the list and the file; the lines
  // of the window geometry, the thumbnails, the JPEG quality, the immediate
  // switches, the browse folder and the lines past 78 stay as they were.
  void saveWritesExactlyItsLines() {
    TempHome home;
    writeMarkedSettings(home);
    picsort::app::MainWindow window({});
    ScriptedModal modal;
    runOptions(window, modal, [](picsort::options::OptionsDialog& f) {
      for (const auto& [name, index] : editBindings()) {
        const bool zoom = index >= 26 && index <= 30;
        control<QLineEdit>(f, name).setText(zoom ? QStringLiteral("1%1").arg(index) : QStringLiteral("e%1").arg(index));
      }
      control<QLineEdit>(f, "Edit1").setText(QStringLiteral("2.5"));
      control<QLineEdit>(f, "fol1cap").setText(QStringLiteral("家族 写真"));
      for (const auto& [name, index] : kCheckBindings) control<QCheckBox>(f, name).setChecked(true);
      control<QComboBox>(f, "oppic").setCurrentIndex(1);
      control<QComboBox>(f, "opper").setCurrentIndex(1);
      control<QRadioButton>(f, "increCheck").setChecked(true);
      save(f);
      QCOMPARE(f.result(), int(QDialog::Accepted));
    });

    std::map<int, std::string> expected;
    for (const auto& [name, index] : editBindings())
      expected[index] = index >= 26 && index <= 30 ? "1" + std::to_string(index) : "e" + std::to_string(index);
    expected[s::slideSeconds] = "2.5";
    expected[s::destCaption1] = "家族 写真";
    for (const auto& [name, index] : kCheckBindings)
      if (index < 74) expected[index] = "1";
    expected[s::jpegPixelFormat] = "1";
    expected[s::jpegPerformance] = "1";
    expected[s::zoomAutoFit] = "0";
    expected[s::zoomUseStandard] = "1";

    const SettingsList file = settingsFile(home);
    QCOMPARE(file.size(), std::size_t(85));
    QCOMPARE(file, window.settings());
    for (int i = 0; i < 85; ++i) {
      const std::string want = savedBySave(i) ? expected.at(i) : "v" + std::to_string(i);
      QVERIFY2(line(file, i) == want,
               qPrintable(QStringLiteral("line %1: %2").arg(i).arg(QString::fromStdString(line(file, i)))));
    }
    QCOMPARE(control<QTimer>(window, "Timer1").interval(), 2500);
  }

  // Cancel stores nothing and saves nothing, but the immediate switches stay stored.
  void cancelKeepsOnlyImmediateSwitches() {
    TempHome home;
    writeMarkedSettings(home);
    picsort::app::MainWindow window({});
    const SettingsList before = window.settings();
    const QByteArray fileBefore = fileBytes(home.settingsPath());
    ScriptedModal modal;
    runOptions(window, modal, [](picsort::options::OptionsDialog& f) {
      for (const auto& [name, index] : editBindings()) control<QLineEdit>(f, name).setText(QStringLiteral("changed"));
      control<QCheckBox>(f, "delCheck").setChecked(true);
      control<QRadioButton>(f, "RadioButton2").setChecked(true);
      control<QTabWidget>(f, "PageControl1").setCurrentWidget(&control<QWidget>(f, "TabSheet4"));
      QTest::mouseClick(&control<QCheckBox>(f, "CheckBox3"), Qt::LeftButton);
      QTest::mouseClick(&control<QCheckBox>(f, "CheckBox4"), Qt::LeftButton);
      QTest::mouseClick(&control<QCheckBox>(f, "CheckBox5"), Qt::LeftButton);
      cancel(f);
      QCOMPARE(f.result(), int(QDialog::Rejected));
    });
    QCOMPARE(fileBytes(home.settingsPath()), fileBefore);
    SettingsList expected = before;
    expected.setText(s::toolbarNoCaptions, "1");
    expected.setText(s::hideHints, "1");
    expected.setText(s::rightClickNext, "1");
    QCOMPARE(window.settings(), expected);
    QVERIFY(!picsort::platform::hintsShown());
    QVERIFY(!control<QCheckBox>(window, "delcheckf").isChecked());
  }

  // The hints come back when CheckBox4 is clicked off again.
  void hintsSwitchBack() {
    TempHome home;
    picsort::app::MainWindow window({});
    window.settings().setText(s::hideHints, "1");
    picsort::platform::setHintsShown(*qApp, false);
    ScriptedModal modal;
    runOptions(window, modal, [](picsort::options::OptionsDialog& f) {
      QVERIFY(control<QCheckBox>(f, "CheckBox4").isChecked());
      control<QTabWidget>(f, "PageControl1").setCurrentWidget(&control<QWidget>(f, "TabSheet4"));
      QTest::mouseClick(&control<QCheckBox>(f, "CheckBox4"), Qt::LeftButton);
      cancel(f);
    });
    QCOMPARE(line(window.settings(), s::hideHints), std::string("0"));
    QVERIFY(picsort::platform::hintsShown());
  }

  // Out-of-range magnifications reach the file as typed and become "100" in
  // the list, the preset list, and the file written at close.
  void clampAfterTheFileWasWritten() {
    TempHome home;
    auto window = std::make_unique<picsort::app::MainWindow>(QStringList{});
    ScriptedModal modal;
    runOptions(*window, modal, [](picsort::options::OptionsDialog& f) {
      control<QLineEdit>(f, "Edit3").setText(QStringLiteral("300"));
      control<QLineEdit>(f, "Edit6").setText(QStringLiteral("abc"));
      control<QLineEdit>(f, "Edit2").setText(QStringLiteral("25"));
      control<QLineEdit>(f, "Edit5").setText(QStringLiteral("201"));
      save(f);
    });
    const SettingsList saved = settingsFile(home);
    QCOMPARE(line(saved, s::zoomPreset2), std::string("300"));
    QCOMPARE(line(saved, s::standardZoom), std::string("abc"));
    QCOMPARE(line(window->settings(), s::zoomPreset2), std::string("100"));
    QCOMPARE(line(window->settings(), s::standardZoom), std::string("100"));
    QCOMPARE(line(window->settings(), s::zoomPreset1), std::string("25"));
    QCOMPARE(line(window->settings(), s::zoomPreset4), std::string("100"));
    QCOMPARE(control<QComboBox>(*window, "ScaleBox").count(), 4);
    QCOMPARE(control<QComboBox>(*window, "ScaleBox").itemText(1), QStringLiteral("100"));
    QCOMPARE(control<QComboBox>(*window, "ScaleBox").itemText(0), QStringLiteral("25"));
    QCOMPARE(control<QComboBox>(*window, "ScaleBox").currentIndex(), -1);
    window->close();
    QCOMPARE(line(settingsFile(home), s::zoomPreset2), std::string("100"));
  }

  void slideIntervalAfterSave_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("interval");
    QTest::newRow("2.5 s") << "2.5" << 2500;
    QTest::newRow("0.5 s") << "0.5" << 500;
    QTest::newRow("below 0.5") << "0.2" << 3000;
    QTest::newRow("not a number") << "abc" << 3000;
  }

  // The typed text stays in line 25 and in the dialog next time.
  void slideIntervalAfterSave() {
    QFETCH(QString, typed);
    QFETCH(int, interval);
    TempHome home;
    picsort::app::MainWindow window({});
    ScriptedModal modal;
    runOptions(window, modal, [&](picsort::options::OptionsDialog& f) {
      control<QLineEdit>(f, "Edit1").setText(typed);
      save(f);
      QCOMPARE(f.result(), int(QDialog::Accepted));
    });
    QCOMPARE(control<QTimer>(window, "Timer1").interval(), interval);
    runOptions(window, modal, [&](picsort::options::OptionsDialog& f) {
      QCOMPARE(control<QLineEdit>(f, "Edit1").text(), typed);
      cancel(f);
    });
  }

  // After the save the window shows the new captions, hints, lists and switches.
  void windowRefreshedAfterSave() {
    TempHome home;
    picsort::app::MainWindow window({});
    for (int n = 1; n <= 18; ++n) {
      const auto lines = picsort::settings::destinationLines(n);
      window.settings().setText(lines.caption, std::string("c").append(std::to_string(n)));
      window.settings().setText(lines.path, "/p" + std::to_string(n));
    }
    ScriptedModal modal;
    runOptions(window, modal, [](picsort::options::OptionsDialog& f) {
      control<QLineEdit>(f, "fol2cap").setText(QStringLiteral("風景"));
      control<QLineEdit>(f, "fol2path").setText(QStringLiteral("/写真/風景"));
      QTest::mouseClick(&control<QPushButton>(f, "SpeedButton2"), Qt::LeftButton);
      control<QLineEdit>(f, "ap1cap").setText(QStringLiteral("GIMP"));
      control<QLineEdit>(f, "ap4cap").setText(QStringLiteral("カタログ"));
      control<QCheckBox>(f, "delCheck").setChecked(true);
      control<QComboBox>(f, "oppic").setCurrentIndex(1);
      control<QComboBox>(f, "opper").setCurrentIndex(1);
      control<QLineEdit>(f, "Edit4").setText(QStringLiteral("150"));
      save(f);
    });
    QCOMPARE(control<QPushButton>(window, QStringLiteral("fol%1b").arg(2)).text(), QStringLiteral("風景"));
    QCOMPARE(folderHint(control<QPushButton>(window, QStringLiteral("fol%1b").arg(2))), QStringLiteral("/写真/風景"));
    QCOMPARE(control<QPushButton>(window, QStringLiteral("fol%1b").arg(1)).text(), QStringLiteral("c1"));
    QCOMPARE(folderHint(control<QPushButton>(window, QStringLiteral("fol%1b").arg(13))), QStringLiteral("/p13"));
    for (int n = 7; n <= 12; ++n) {
      QVERIFY(control<QPushButton>(window, QStringLiteral("fol%1b").arg(n)).text().isEmpty());
      QVERIFY(folderHint(control<QPushButton>(window, QStringLiteral("fol%1b").arg(n))).isEmpty());
    }
    QCOMPARE(control<QComboBox>(window, "ComboBox1").count(), 18);
    QCOMPARE(control<QComboBox>(window, "ComboBox1").itemText(1), QStringLiteral("風景"));
    QVERIFY(control<QComboBox>(window, "ComboBox1").itemText(6).isEmpty());
    QCOMPARE(control<QComboBox>(window, "ComboBox1").itemText(12), QStringLiteral("c13"));
    QCOMPARE(control<QComboBox>(window, "ComboBox1").currentIndex(), -1);
    QCOMPARE(control<QComboBox>(window, "ComboBox1").currentText(), QStringLiteral("登録済みフォルダー"));
    QCOMPARE(control<QComboBox>(window, "ScaleBox").itemText(2), QStringLiteral("150"));
    QCOMPARE(control<QComboBox>(window, "ScaleBox").currentText(), QStringLiteral("倍率"));
    QCOMPARE(control<QToolButton>(window, "ap1b").text(), QStringLiteral("GIMP"));
    QCOMPARE(control<QToolButton>(window, "ap4b").text(), QStringLiteral("カタログ"));
    QVERIFY(control<QCheckBox>(window, "delcheckf").isChecked());
    QCOMPARE(control<QComboBox>(window, "PixelFormat").currentIndex(), 1);
    QCOMPARE(control<QComboBox>(window, "Performance").currentIndex(), 1);
  }

  // A text the CP932 settings file cannot hold: a message, nothing stored,
  // nothing saved, the dialog stays open on the box.
  void textOutsideCp932IsRefused() {
    TempHome home;
    picsort::app::MainWindow window({});
    const SettingsList before = window.settings();
    const QByteArray fileBefore = fileBytes(home.settingsPath());
    ScriptedModal modal;
    const auto refusal = [](ScriptedModal& m) {
      m.message(
          MsgAnswer::Ok,
          QStringLiteral("「旅🙂」には設定ファイルに保存できない文字が含まれています。\n"
                         "文字を直してから保存してください。"));
    };
    runOptions(
        window, modal,
        [](picsort::options::OptionsDialog& f) {
          control<QTabWidget>(f, "PageControl1").setCurrentIndex(0);
          control<QLineEdit>(f, "Edit6").setText(QStringLiteral("150"));
          control<QLineEdit>(f, "fol9cap").setText(QStringLiteral("旅🙂"));
          save(f);
          QCOMPARE(f.result(), 0);
          QCOMPARE(control<QTabWidget>(f, "PageControl1").currentWidget(), &control<QWidget>(f, "TabSheet2"));
          QCOMPARE(control<QTabWidget>(f, "PageControl2").currentIndex(), 1);
          cancel(f);
        },
        refusal);
    QCOMPARE(window.settings(), before);
    QCOMPARE(fileBytes(home.settingsPath()), fileBefore);
  }

  // A folder browse fills its box, and the next browse starts at the parent of
  // the choice; a cancel empties the start line and leaves the box alone.
  void folderBrowse() {
    TempHome home;
    picsort::app::MainWindow window({});
    QCOMPARE(&window.folderBrowser(), &window.findChild<picsort::options::OptionsDialog*>()->folderBrowser());
    const QString trip = home.makeFolder(QStringLiteral("Photo/Trip"));
    ScriptedModal modal;
    const auto browses = [&](ScriptedModal& m) {
      m.folder(trip, [](const FolderRequest& request) {
        QCOMPARE(request.caption, QStringLiteral("フォルダーまたはドライブを選択して下さい"));
      });
      m.folder(QString(), [&](const FolderRequest& request) {
        QCOMPARE(request.startDir, home.root() + QStringLiteral("/Photo"));
      });
      m.folder(home.root(), {});
    };
    runOptions(
        window, modal,
        [&](picsort::options::OptionsDialog& f) {
          QTest::mouseClick(&control<QPushButton>(f, "fol5"), Qt::LeftButton);
          QCOMPARE(control<QLineEdit>(f, "fol5path").text(), trip);
          QCOMPARE(line(window.settings(), s::lastBrowseFolder),
                   (home.root() + QStringLiteral("/Photo")).toStdString());
          QTest::mouseClick(&control<QPushButton>(f, "Button3"), Qt::LeftButton);
          QVERIFY(control<QLineEdit>(f, "Edit9").text().isEmpty());
          QVERIFY(window.settings().isEmpty(s::lastBrowseFolder));
          QTest::mouseClick(&control<QPushButton>(f, "stFold"), Qt::LeftButton);
          QCOMPARE(control<QLineEdit>(f, "fol0path").text(), home.root());
          cancel(f);
        },
        browses);
    // Changed in memory only, and kept after a cancel.
    const std::size_t slash = home.root().toStdString().rfind('/');
    QCOMPARE(line(window.settings(), s::lastBrowseFolder), home.root().toStdString().substr(0, slash));
    QVERIFY(line(settingsFile(home), s::lastBrowseFolder).empty());
  }

  void programBrowseStartsAtTheEntrysFolder_data() {
    QTest::addColumn<QString>("entry");  // "{home}" stands for the test's home folder
    QTest::addColumn<QString>("start");
    QTest::newRow("empty entry") << ""
                                 << "/usr/bin";
    QTest::newRow("program in a folder") << "{home}/tools/edit"
                                         << "{home}/tools";
    QTest::newRow("command name on PATH") << "editor"
                                          << "{home}/bin";
    QTest::newRow("folder gone") << "{home}/gone/edit"
                                 << "/usr/bin";
    QTest::newRow("unknown command name") << "picsort-no-such-editor"
                                          << "/usr/bin";
  }

  // The program browse opens at the folder of the program the entry names, else at /usr/bin.
  void programBrowseStartsAtTheEntrysFolder() {
    QFETCH(QString, entry);
    QFETCH(QString, start);
    TempHome home;
    home.makeFolder(QStringLiteral("tools"));
    const QString editor = home.writeFile(QStringLiteral("bin/editor"), "#!/bin/sh\n");
    QFile::setPermissions(editor, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    const QByteArray oldPath = qgetenv("PATH");
    qputenv("PATH", (home.root() + QStringLiteral("/bin:")).toUtf8() + oldPath);
    picsort::app::MainWindow window({});
    ScriptedModal modal;
    runOptions(
        window, modal,
        [&](picsort::options::OptionsDialog& f) {
          control<QLineEdit>(f, "ap1path").setText(QString(entry).replace(QStringLiteral("{home}"), home.root()));
          picsort::testing::personClick(control<QPushButton>(f, "ap1"));
          cancel(f);
        },
        [](ScriptedModal& m) { m.openFile(QString()); });
    qputenv("PATH", oldPath);
    QCOMPARE(modal.shown().at(1).kind, QStringLiteral("open"));
    QCOMPARE(modal.shown().at(1).text, QString(start).replace(QStringLiteral("{home}"), home.root()));
  }

  // A program browse fills its box from the file chooser; a cancel changes nothing.
  void programBrowse() {
    TempHome home;
    picsort::app::MainWindow window({});
    ScriptedModal modal;
    const auto choices = [](ScriptedModal& m) {
      m.openFile(QStringLiteral("/usr/bin/gimp"));
      m.openFile(QString());
    };
    runOptions(
        window, modal,
        [](picsort::options::OptionsDialog& f) {
          control<QLineEdit>(f, "Edit7").setText(QStringLiteral("/usr/bin/eog"));
          QTest::mouseClick(&control<QPushButton>(f, "susieb"), Qt::LeftButton);
          QCOMPARE(control<QLineEdit>(f, "susiepath").text(), QStringLiteral("/usr/bin/gimp"));
          QTest::mouseClick(&control<QPushButton>(f, "Button1"), Qt::LeftButton);
          QCOMPARE(control<QLineEdit>(f, "Edit7").text(), QStringLiteral("/usr/bin/eog"));
          cancel(f);
        },
        choices);
    QCOMPARE(modal.shown().size(), 3);
    QCOMPARE(modal.shown().at(1).kind, QStringLiteral("open"));
    QVERIFY(modal.shown().at(1).text.startsWith(QLatin1Char('/')));
  }

  void theImportPageKeepsItsSwitchesInPicsortIni() {
    TempHome home;
    const QString backup = home.makeFolder(QStringLiteral("Backup"));
    {
      picsort::app::MainWindow window({});
      ScriptedModal modal;
      runOptions(
          window, modal,
          [&](picsort::options::OptionsDialog& f) {
            auto& pages = control<QTabWidget>(f, "PageControl1");
            pages.setCurrentWidget(&control<QWidget>(f, "importOptionsPage"));
            // A new picsort.ini: the whole card on, the rest off.
            QVERIFY(control<QCheckBox>(f, "wholeCardCheck").isChecked());
            QVERIFY(!control<QCheckBox>(f, "dayFoldersCheck").isChecked());
            QVERIFY(!control<QLineEdit>(f, "dayPatternEdit").isEnabled());
            QCOMPARE(control<QLineEdit>(f, "dayPatternEdit").text(), QStringLiteral("YYYY-MM-DD"));
            QTest::mouseClick(&control<QCheckBox>(f, "wholeCardCheck"), Qt::LeftButton);
            QTest::mouseClick(&control<QPushButton>(f, "backupFolderBrowse"), Qt::LeftButton);
            QTest::mouseClick(&control<QCheckBox>(f, "dayFoldersCheck"), Qt::LeftButton);
            control<QLineEdit>(f, "dayPatternEdit").setText(QStringLiteral("YYYY/MM-DD"));
            QTest::mouseClick(&control<QCheckBox>(f, "ejectCheck"), Qt::LeftButton);
            save(f);
          },
          [&](ScriptedModal& m) { m.folder(backup, {}); });
    }
    // The next start reads them back from the file.
    picsort::app::MainWindow window({});
    const picsort::settings::ExtraSettings& extra = window.extraSettings();
    QVERIFY(!extra.importWholeCard());
    QCOMPARE(extra.importBackupFolder(), backup);
    QVERIFY(extra.importDayFolders());
    QCOMPARE(extra.importDayPattern(), QStringLiteral("YYYY/MM-DD"));
    QVERIFY(extra.importEject());
  }
};

QTEST_MAIN(OptionDialogTest)
#include "option_dialog_test.moc"
