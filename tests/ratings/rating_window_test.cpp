// Rating through the main window with real keys, read back with exiftool: a
// JPEG alone, a JPEG+DNG+XMP group with a darktable sidecar (whose other
// bytes all stay as darktable wrote them), a JPEG with
// darktable's IMG_0003.JPG.xmp naming, a damaged sidecar; the list's marks,
// the undo of the last rating, and the filter box that the list, the steps
// and a sort follow.
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTest>
#include <QTextDocument>

#include "ratings/rating_commands.h"
#include "ratings/rating_filter_box.h"
#include "settings/extra_settings.h"
#include "tests/ratings/sidecar_fixtures.h"
#include "tests/sorting/sorting_desk.h"
#include "tests/support/pictures.h"
#include "tests/support/scripted_modal.h"
#include "tests/support/window_controls.h"
#include "view/folder_widgets.h"
#include "view/full_picture_commands.h"
#include "view/full_picture_window.h"

using picsort::platform::MsgAnswer;
using picsort::testing::commands;
using picsort::testing::control;
using picsort::testing::ScriptedModal;
using picsort::testing::SortingDesk;
namespace ft = picsort::testing;

namespace {

const QString kStar = QStringLiteral("\u2605");

// Writes a sidecar with `tags` (exiftool's -TAG=VALUE) as Lightroom or darktable would.
bool exiftoolSidecar(const QString& path, const QStringList& tags) {
  std::vector<std::string> argv{"exiftool", "-q", "-o", path.toStdString()};
  for (const QString& tag : tags) argv.push_back(tag.toStdString());
  return ft::runCommand(argv).exitCode == 0;
}

std::string rating(const QString& path) { return ft::exiftoolRating(path.toStdString()); }

QString feedback(const SortingDesk& desk) { return control<QLabel>(*desk.window, "FeedbackLine").text(); }
// What the bar above the list shows of the picture on show, without its markup.
QString shownRating(const SortingDesk& desk) {
  QTextDocument text;
  text.setHtml(control<QLabel>(*desk.window, "ShownRating").text());
  return text.toPlainText();
}

// Presses `key` with `modifiers` where the focus is, as a person does, and
// waits until the sidecar write it asked for has reported back.
void press(SortingDesk& desk, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QTest::keyClick(&desk.window->fileList(), key, modifiers);
  auto& ratings = commands<picsort::ratings::RatingCommands>(*desk.window);
  if (!QTest::qWaitFor([&ratings] { return !ratings.writing(); }))
    QTest::qFail("the sidecar write never reported back", __FILE__, __LINE__);
}

// The window shown and active with the file list in focus, as a person works
// in it: its menu items' keys (Ctrl+Z) work only so.
bool showWindow(SortingDesk& desk) {
  if (!desk.window->isVisible()) {
    desk.window->show();
    if (!QTest::qWaitForWindowExposed(desk.window.get())) return false;
  }
  desk.window->activateWindow();
  desk.window->fileList().setFocus();
  return QTest::qWaitForWindowActive(desk.window.get());
}

// The bytes of a sidecar outside xmp:Rating and xmp:Label, each taken out with the space before it.
QByteArray outsideRatingAndLabel(QByteArray bytes) {
  static const QRegularExpression property(QStringLiteral("\\s+xmp:(Rating|Label)=\"[^\"]*\""));
  return QString::fromUtf8(bytes).remove(property).toUtf8();
}

// Down in the file list, then the wait until the next picture is on show; false when none came.
bool stepDown(SortingDesk& desk) {
  if (!showWindow(desk)) return false;
  const QString before = desk.shown();
  QTest::keyClick(&desk.window->fileList(), Qt::Key_Down);
  return QTest::qWaitFor([&] { return desk.shown() != before && !desk.shown().isEmpty(); });
}

// A card of four pictures: IMG_0001.JPG alone, IMG_0002 as JPEG + DNG + a
// darktable sidecar (2 stars), IMG_0003.JPG with IMG_0003.JPG.xmp (4 stars,
// blue) and IMG_0004.JPG with a damaged sidecar. IMG_0001.JPG is on show.
struct CardDesk {
  CardDesk() : desk({}) {
    for (int i = 1; i <= 4; ++i)
      ok = ok && ft::writeJpeg(QStringLiteral("%1/IMG_000%2.JPG").arg(desk.card).arg(i).toStdString(), 40, 30, i);
    desk.home.writeFile("card/IMG_0002.DNG", "stands for a RAW, never opened here");
    desk.home.writeFile("card/IMG_0002.xmp", ft::kDarktableSidecar);
    ok = ok && exiftoolSidecar(desk.card + "/IMG_0003.JPG.xmp", {"-XMP-xmp:Rating=4", "-XMP-xmp:Label=Blue"});
    desk.home.writeFile("card/IMG_0004.xmp", QByteArray(ft::kDarktableSidecar).left(300));
    desk.window->session().entries().reread();
    desk.open(QStringLiteral("IMG_0001.JPG"));
    ok = ok && showWindow(desk);
  }
  QString file(const QString& name) const { return desk.card + "/" + name; }

  SortingDesk desk;
  bool ok = true;
};

}  // namespace

class RatingWindowTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void keysStoreRatingsThatExiftoolReads() {
    CardDesk card;
    QVERIFY(card.ok);
    SortingDesk& desk = card.desk;
    const std::string darktableOthers = ft::exiftoolOtherXmp(card.file("IMG_0002.xmp").toStdString());
    // What other tools stored shows once the worker has read it.
    QTRY_COMPARE(desk.listed(), (QStringList{"IMG_0001.JPG", "IMG_0002.JPG (+DNG,XMP)  " + kStar.repeated(2),
                                             "IMG_0003.JPG  " + kStar.repeated(4), "IMG_0004.JPG (+XMP)"}));
    QCOMPARE(desk.window->fileList().model()->index(2, 0).data(Qt::AccessibleDescriptionRole).toString(),
             QStringLiteral("青"));

    // A JPEG alone: the sidecar is made, joins the entry and carries the stars.
    press(desk, Qt::Key_3, Qt::AltModifier);
    QCOMPARE(rating(card.file("IMG_0001.xmp")), std::string("3|"));
    QCOMPARE(feedback(desk), "IMG_0001.JPG を " + kStar.repeated(3) + " にしました");
    QCOMPARE(desk.listed().first(), "IMG_0001.JPG (+XMP)  " + kStar.repeated(3));
    QCOMPARE(shownRating(desk), kStar.repeated(3));
    press(desk, Qt::Key_1, Qt::ControlModifier | Qt::AltModifier);
    QCOMPARE(rating(card.file("IMG_0001.xmp")), std::string("3|Red"));
    QCOMPARE(feedback(desk), QStringLiteral("IMG_0001.JPG のラベルを 赤 にしました"));
    QCOMPARE(shownRating(desk), kStar.repeated(3) + QStringLiteral(" ●赤"));
    press(desk, Qt::Key_X);
    QCOMPARE(rating(card.file("IMG_0001.xmp")), std::string("-1|Red"));
    QCOMPARE(desk.listed().first(), QStringLiteral("IMG_0001.JPG (+XMP)  \u2715"));
    // Ctrl+Z takes the reject back.
    press(desk, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(rating(card.file("IMG_0001.xmp")), std::string("3|Red"));
    QCOMPARE(feedback(desk), QStringLiteral("IMG_0001.JPG の評価を元に戻しました"));

    // The group: one write into its darktable sidecar, the rest of it unchanged.
    QVERIFY(stepDown(desk));
    QCOMPARE(desk.shown(), card.file("IMG_0002.JPG"));
    press(desk, Qt::Key_5, Qt::AltModifier);
    QCOMPARE(rating(card.file("IMG_0002.xmp")), std::string("5|"));
    QCOMPARE(ft::exiftoolOtherXmp(card.file("IMG_0002.xmp").toStdString()), darktableOthers);
    QCOMPARE(SortingDesk::entries(desk.card),
             (QStringList{"IMG_0001.JPG", "IMG_0001.xmp", "IMG_0002.DNG", "IMG_0002.JPG", "IMG_0002.xmp",
                          "IMG_0003.JPG", "IMG_0003.JPG.xmp", "IMG_0004.JPG", "IMG_0004.xmp"}));

    // darktable's naming is written where it exists; no second sidecar appears.
    QVERIFY(stepDown(desk));
    QCOMPARE(shownRating(desk), kStar.repeated(4) + QStringLiteral(" ●青"));
    press(desk, Qt::Key_3, Qt::ControlModifier | Qt::AltModifier);
    QCOMPARE(rating(card.file("IMG_0003.JPG.xmp")), std::string("4|Green"));
    QVERIFY(!QFileInfo::exists(card.file("IMG_0003.xmp")));
    press(desk, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(rating(card.file("IMG_0003.JPG.xmp")), std::string("4|Blue"));
    // Nothing left to take back: Ctrl+Z does not touch the sidecars.
    press(desk, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(rating(card.file("IMG_0003.JPG.xmp")), std::string("4|Blue"));
    QCOMPARE(rating(card.file("IMG_0002.xmp")), std::string("5|"));
  }

  void aDarktableSidecarComesBackByteForByteOutsideTheTwoProperties() {
    CardDesk card;
    QVERIFY(card.ok);
    SortingDesk& desk = card.desk;
    const QString sidecar = card.file("IMG_0002.xmp");
    const QByteArray original(ft::kDarktableEditedSidecar);
    desk.home.writeFile("card/IMG_0002.xmp", original);
    desk.window->session().entries().reread();
    desk.open(QStringLiteral("IMG_0002.JPG"));
    QVERIFY(showWindow(desk));
    QTRY_COMPARE(desk.listed().at(1), "IMG_0002.JPG (+DNG,XMP)  " + kStar);

    const struct {
      Qt::Key key;
      Qt::KeyboardModifiers modifiers;
      std::string exiftool;
    } steps[] = {
        {Qt::Key_4, Qt::AltModifier, "4|"},
        {Qt::Key_2, Qt::ControlModifier | Qt::AltModifier, "4|Yellow"},
        {Qt::Key_X, Qt::NoModifier, "-1|Yellow"},
        {Qt::Key_Z, Qt::ControlModifier, "4|Yellow"},
        {Qt::Key_0, Qt::ControlModifier | Qt::AltModifier, "4|"},
        {Qt::Key_1, Qt::AltModifier, "1|"},
    };
    for (const auto& step : steps) {
      press(desk, step.key, step.modifiers);
      QCOMPARE(rating(sidecar), step.exiftool);
      QCOMPARE(outsideRatingAndLabel(SortingDesk::bytes(sidecar)), outsideRatingAndLabel(original));
    }
    // Back to one star without a label, the sidecar is darktable's again to the byte.
    QCOMPARE(SortingDesk::bytes(sidecar), original);
  }

  void theUndoOfTheFirstRatingTakesItsNewSidecarAway() {
    CardDesk card;
    QVERIFY(card.ok);
    press(card.desk, Qt::Key_2, Qt::AltModifier);
    QVERIFY(QFileInfo::exists(card.file("IMG_0001.xmp")));
    press(card.desk, Qt::Key_Z, Qt::ControlModifier);
    QVERIFY(!QFileInfo::exists(card.file("IMG_0001.xmp")));
    QCOMPARE(card.desk.listed().first(), QStringLiteral("IMG_0001.JPG"));
    // Ctrl+Z at once, while the write is still under way, takes it back once it is done.
    QTest::keyClick(&card.desk.window->fileList(), Qt::Key_1, Qt::AltModifier);
    press(card.desk, Qt::Key_Z, Qt::ControlModifier);
    QVERIFY(!QFileInfo::exists(card.file("IMG_0001.xmp")));
    QCOMPARE(feedback(card.desk), QStringLiteral("IMG_0001.JPG の評価を元に戻しました"));
    // The rating stays the newest undo record when another picture is on show.
    press(card.desk, Qt::Key_4, Qt::AltModifier);
    QVERIFY(stepDown(card.desk));
    press(card.desk, Qt::Key_Z, Qt::ControlModifier);
    QVERIFY(!QFileInfo::exists(card.file("IMG_0001.xmp")));
    QCOMPARE(card.desk.shown(), card.file("IMG_0002.JPG"));
  }

  void ctrlZTakesBackARatingAndThenTheMoveBeforeIt() {
    CardDesk card;
    QVERIFY(card.ok);
    SortingDesk& desk = card.desk;
    const QString target = desk.destination(1, QStringLiteral("x"));
    control<QCheckBox>(*desk.window, "delcheckf").setChecked(true);
    desk.press(1);
    QVERIFY(QFileInfo::exists(target + "/IMG_0001.JPG"));
    QCOMPARE(desk.shown(), card.file("IMG_0002.JPG"));
    press(desk, Qt::Key_3, Qt::AltModifier);
    QCOMPARE(rating(card.file("IMG_0002.xmp")), std::string("3|"));
    press(desk, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(rating(card.file("IMG_0002.xmp")), std::string("2|"));
    QVERIFY(QFileInfo::exists(target + "/IMG_0001.JPG"));
    press(desk, Qt::Key_Z, Qt::ControlModifier);
    QVERIFY(QFileInfo::exists(card.file("IMG_0001.JPG")));
    QVERIFY(!QFileInfo::exists(target + "/IMG_0001.JPG"));
    QCOMPARE(rating(card.file("IMG_0002.xmp")), std::string("2|"));
  }

  void aDamagedSidecarIsRefusedAndLeftAsItWas() {
    CardDesk card;
    QVERIFY(card.ok);
    card.desk.open(QStringLiteral("IMG_0004.JPG"));
    QCOMPARE(card.desk.shown(), card.file("IMG_0004.JPG"));
    const QByteArray before = SortingDesk::bytes(card.file("IMG_0004.xmp"));
    ScriptedModal script;
    script.message(MsgAnswer::Ok);
    press(card.desk, Qt::Key_2, Qt::AltModifier);
    QCOMPARE(script.shown().size(), 1);
    QVERIFY2(script.last().text.contains("「" + card.file("IMG_0004.xmp") + "」"), qPrintable(script.last().text));
    QVERIFY2(script.last().text.contains(QStringLiteral("壊れています")), qPrintable(script.last().text));
    QCOMPARE(SortingDesk::bytes(card.file("IMG_0004.xmp")), before);
    QVERIFY(!feedback(card.desk).contains(kStar));
  }

  void theListTheStepsAndASortFollowTheFilter_data() {
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QStringList>("shown");
    QTest::newRow("all") << "all" << QStringList{"p0", "p1", "p3", "p4", "p5", "p6"};
    QTest::newRow("picks") << "stars>=1" << QStringList{"p1", "p3", "p5"};
    QTest::newRow("3 stars or more") << "stars>=3" << QStringList{"p3", "p5"};
    QTest::newRow("5 stars") << "stars>=5" << QStringList{"p5"};
    QTest::newRow("red") << "label:Red" << QStringList{"p1"};
    QTest::newRow("blue") << "label:Blue" << QStringList{"p5"};
    QTest::newRow("unrated") << "unrated" << QStringList{"p0", "p6"};
    QTest::newRow("no rejects") << "norejects" << QStringList{"p0", "p1", "p3", "p5", "p6"};
  }

  void theListTheStepsAndASortFollowTheFilter() {
    QFETCH(QString, stored);
    QFETCH(QStringList, shown);
    SortingDesk desk({"p0.bmp", "p1.bmp", "p3.bmp", "p4.bmp", "p5.bmp", "p6.bmp"});
    // Sidecars as other tools wrote them; p6 has none.
    const QList<QStringList> tags{{"-XMP-xmp:Rating=0"},
                                  {"-XMP-xmp:Rating=1", "-XMP-xmp:Label=Red"},
                                  {"-XMP-xmp:Rating=3"},
                                  {"-XMP-xmp:Rating=-1"},
                                  {"-XMP-xmp:Rating=5", "-XMP-xmp:Label=Blue"}};
    const QStringList names{"p0", "p1", "p3", "p4", "p5"};
    for (int i = 0; i < names.size(); ++i) QVERIFY(exiftoolSidecar(desk.card + "/" + names[i] + ".xmp", tags[i]));
    desk.window->session().entries().reread();
    auto& box = control<picsort::ratings::RatingFilterBox>(*desk.window, "RatingFilterBox");

    // The filter is chosen in the box by keys, as a person does: from "all" down to the one wanted.
    box.setFocus();
    QCOMPARE(box.currentIndex(), 0);
    const auto& choices = picsort::ratings::RatingFilterBox::choices();
    const auto wanted = picsort::ratings::RatingFilter::fromText(stored.toStdString());
    while (box.filter() != wanted && box.currentIndex() + 1 < box.count()) QTest::keyClick(&box, Qt::Key_Down);
    QCOMPARE(box.filter(), wanted);
    QVERIFY(std::find(choices.begin(), choices.end(), wanted) != choices.end());

    QStringList listed;
    for (const QString& entry : desk.listed()) listed << entry.section('.', 0, 0);
    QCOMPARE(listed, shown);
    // Stepping down the list goes through the entries shown.
    desk.open(shown.first() + ".bmp");
    QStringList stepped{QFileInfo(desk.shown()).baseName()};
    for (int i = 1; i < shown.size(); ++i) {
      QVERIFY(stepDown(desk));
      stepped << QFileInfo(desk.shown()).baseName();
    }
    QCOMPARE(stepped, shown);

    // A move takes the group with its sidecar, and the next entry shown is the filter's next.
    desk.open(shown.first() + ".bmp");
    const QString target = desk.destination(1, QStringLiteral("x"));
    control<QCheckBox>(*desk.window, "delcheckf").setChecked(true);
    desk.press(1);
    QCOMPARE(QFileInfo::exists(target + "/" + shown.first() + ".xmp"), shown.first() != "p6");
    if (shown.size() > 1) QCOMPARE(QFileInfo(desk.shown()).baseName(), shown[1]);
    QCOMPARE(desk.window->session().entries().count(), shown.size() - 1);

    // Kept in picsort.ini and chosen again at the next start.
    desk.window->close();
    picsort::settings::ExtraSettings kept(picsort::settings::ExtraSettings::pathBeside(desk.home.settingsPath()));
    QVERIFY(kept.load().ok());
    QCOMPARE(kept.ratingFilter(), stored);
    picsort::app::MainWindow next({});
    next.goToFolder(desk.card);
    QCOMPARE(control<picsort::ratings::RatingFilterBox>(next, "RatingFilterBox").filter(), wanted);
    QCOMPARE(next.session().entries().count(), shown.size() - 1);
  }

  void theKeysRateInTheFullPictureWindowButNotInATextField() {
    CardDesk card;
    QVERIFY(card.ok);
    SortingDesk& desk = card.desk;
    desk.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(desk.window.get()));
    // X typed into the zoom box is text, not a reject.
    QLineEdit* zoomText = control<QComboBox>(*desk.window, "ScaleBox").lineEdit();
    QVERIFY(zoomText);
    zoomText->setFocus();
    QTest::keyClick(zoomText, Qt::Key_X);
    QTest::keyClick(zoomText, Qt::Key_3, Qt::AltModifier);
    QVERIFY(zoomText->text().contains('x'));
    QVERIFY(!QFileInfo::exists(card.file("IMG_0001.xmp")));

    commands<picsort::view::FullPictureCommands>(*desk.window).showFullPicture();
    auto& full = control<picsort::view::FullPictureWindow>(*desk.window, "Form2");
    QVERIFY(full.isVisible());
    auto& ratings = commands<picsort::ratings::RatingCommands>(*desk.window);
    QTest::keyClick(&full, Qt::Key_4, Qt::AltModifier);
    QVERIFY(QTest::qWaitFor([&ratings] { return !ratings.writing(); }));
    QTest::keyClick(&full, Qt::Key_5, Qt::ControlModifier | Qt::AltModifier);
    QVERIFY(QTest::qWaitFor([&ratings] { return !ratings.writing(); }));
    QCOMPARE(rating(card.file("IMG_0001.xmp")), std::string("4|Purple"));
    QCOMPARE(desk.listed().first(), "IMG_0001.JPG (+XMP)  " + kStar.repeated(4));
  }

  void f7StepsThroughTheFilters() {
    SortingDesk desk({"a.bmp"});
    auto& box = control<picsort::ratings::RatingFilterBox>(*desk.window, "RatingFilterBox");
    QTest::keyClick(&desk.window->fileList(), Qt::Key_F3);
    QCOMPARE(box.filter().toText(), std::string("stars>=1"));
    QTest::keyClick(&desk.window->fileList(), Qt::Key_F3, Qt::ShiftModifier);
    QTest::keyClick(&desk.window->fileList(), Qt::Key_F3, Qt::ShiftModifier);
    QCOMPARE(box.filter().toText(), std::string("norejects"));
    QCOMPARE(desk.window->session().entries().count(), 1);
  }
};

QTEST_MAIN(RatingWindowTest)
#include "rating_window_test.moc"
