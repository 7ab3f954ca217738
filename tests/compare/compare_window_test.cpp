// Compare mode used as a person does: C and Esc with the focus in the file
// list, Tab and the arrows to choose a side, a click on a side, destination
// keys, the zoom keys, a drag and Ctrl+wheel on a side. The pixels each side
// shows are read from the rendered window.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCursor>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QScrollArea>
#include <QTest>
#include <QWheelEvent>
#include <memory>

#include "app/main_window.h"
#include "compare/compare_view.h"
#include "culling/focus_check.h"
#include "graphics/jpeg_codec.h"
#include "ratings/xmp_sidecar.h"
#include "rotateimage/rotate_image_widget.h"
#include "settings/settings_table.h"
#include "tests/support/person_clicks.h"
#include "tests/support/temp_home.h"
#include "tests/support/window_controls.h"
#include "view/folder_widgets.h"
#include "view/picture_opener.h"

using picsort::app::MainWindow;
using picsort::compare::ComparePane;
using picsort::compare::CompareView;
using picsort::testing::commands;
using picsort::testing::control;
using picsort::testing::personClick;
using picsort::testing::TempHome;

namespace {

constexpr std::uint32_t kRed = 0xD02020, kGreen = 0x20B040, kBlue = 0x2040D0, kYellow = 0xE0D020, kGrey = 0x808080;

// A JPEG of `width` × `height` by the project's encoder: its left half `left`, its right half `right`.
bool writeJpeg(const QString& path, int width, int height, std::uint32_t left, std::uint32_t right) {
  picsort::graphics::Dib picture;
  if (!picture.create(width, height, 24)) return false;
  for (int y = 0; y < height; ++y) {
    std::uint8_t* p = picture.mutableRow(y);
    for (int x = 0; x < width; ++x, p += 3) {
      const std::uint32_t c = x < width / 2 ? left : right;
      p[0] = c & 0xFF, p[1] = (c >> 8) & 0xFF, p[2] = (c >> 16) & 0xFF;
    }
  }
  return picsort::graphics::encodeJpeg(picture, 95, path.toStdString()).ok();
}

// Colours as the eye tells them apart: each channel within `tolerance`.
bool near(QRgb shown, std::uint32_t wanted, int tolerance = 12) {
  return std::abs(qRed(shown) - static_cast<int>((wanted >> 16) & 0xFF)) <= tolerance &&
         std::abs(qGreen(shown) - static_cast<int>((wanted >> 8) & 0xFF)) <= tolerance &&
         std::abs(qBlue(shown) - static_cast<int>(wanted & 0xFF)) <= tolerance;
}

QString hex(QRgb c) { return QString::number(c & 0xFFFFFF, 16); }

// A main window on screen over a card of JPEGs, destination 1 a folder of its own.
struct Desk {
  TempHome home;
  QString card;
  QString done;
  std::unique_ptr<MainWindow> window;

  // `pictures`: name → colour (left and right halves the same unless `halves`).
  explicit Desk(const QList<QPair<QString, std::uint32_t>>& pictures, int width = 160, int height = 120,
                std::uint32_t rightHalf = 0) {
    card = home.makeFolder(QStringLiteral("card"));
    done = home.makeFolder(QStringLiteral("done"));
    for (const auto& [name, colour] : pictures) {
      if (!writeJpeg(card + QLatin1Char('/') + name, width, height, colour, rightHalf ? rightHalf : colour))
        qWarning("picture not written");
    }
    window = std::make_unique<MainWindow>(QStringList{});
    window->settings().setText(picsort::settings::destinationLines(1).path, done.toStdString());
    window->resize(1000, 700);
    window->show();
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window.get())) qWarning("main window not active");
    window->goToFolder(card);
    open(0);
  }
  void open(int row) {
    window->session().showEntry(row);
    waitForOpen();
  }
  void waitForOpen() {
    if (!QTest::qWaitFor([&] { return !commands<picsort::view::PictureOpener>(*window).decoding(); }, 5000))
      qWarning("the open did not end");
  }
  // A key as a person presses it, where the focus is.
  void key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QWidget* focus = QApplication::focusWidget();
    QTest::keyClick(focus ? focus : window.get(), key, modifiers);
    QTest::qWait(20);
  }
  CompareView& view() const { return control<CompareView>(*window, "CompareView"); }
  ComparePane& pane(int side) const {
    return control<ComparePane>(*window, side == 0 ? "CompareLeft" : "CompareRight");
  }
  QString caption(int side) const {
    return control<QLabel>(*window, side == 0 ? "CompareLeftCaption" : "CompareRightCaption").text();
  }
  // Both sides show pictures (the other side's decode is done).
  bool bothShown() const {
    return view().isVisible() && !pane(0).pictureSize().isEmpty() && !pane(1).pictureSize().isEmpty();
  }
  // The colour side `side` shows at `at` of its pane (its middle when none), as rendered on screen.
  QRgb shownAt(int side, QPoint at = {}) const {
    ComparePane& p = pane(side);
    const QImage shot = p.grab().toImage();
    const QPoint point = at.isNull() ? p.rect().center() : at;
    return shot.pixel(point * shot.devicePixelRatio());
  }
  QString shownName() const { return window->session().picturePath().section(QLatin1Char('/'), -1); }
  bool inCard(const QString& name) const { return QFile::exists(card + QLatin1Char('/') + name); }
  bool inDone(const QString& name) const { return QFile::exists(done + QLatin1Char('/') + name); }
};

}  // namespace

class CompareWindowTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  // C shows the picture on show beside the next one; Tab, the arrows and a
  // click choose the active side (the picture on show); Esc and C go back to
  // the single view on the active picture.
  void compareShowsBothAndLeavesOnTheActivePicture() {
    Desk desk({{"a.jpg", kRed}, {"b.jpg", kGreen}, {"c.jpg", kBlue}});
    QVERIFY(!desk.view().isVisible());
    desk.key(Qt::Key_C);
    QTRY_VERIFY(desk.bothShown());
    QVERIFY(control<QAction>(*desk.window, "CompareItem").isChecked());
    QVERIFY2(near(desk.shownAt(0), kRed), qPrintable(hex(desk.shownAt(0))));
    QVERIFY2(near(desk.shownAt(1), kGreen), qPrintable(hex(desk.shownAt(1))));
    QVERIFY(desk.caption(0).startsWith(QStringLiteral("1 / 3   a.jpg")));
    QVERIFY(desk.caption(1).startsWith(QStringLiteral("2 / 3   b.jpg")));
    QCOMPARE(desk.view().activeSide(), 0);

    // Tab: the right side is active and on show; the left stays. Each side's picture, decoded once,
    // is handed to the single view rather than decoded again.
    const auto& opener = commands<picsort::view::PictureOpener>(*desk.window);
    const int decodes = opener.ownDecodes();
    desk.key(Qt::Key_Tab);
    QTRY_COMPARE(desk.shownName(), QStringLiteral("b.jpg"));
    QCOMPARE(desk.view().activeSide(), 1);
    QVERIFY(near(desk.shownAt(0), kRed) && near(desk.shownAt(1), kGreen));
    // ← and a click on the right side.
    desk.key(Qt::Key_Left);
    QTRY_COMPARE(desk.shownName(), QStringLiteral("a.jpg"));
    QCOMPARE(desk.view().activeSide(), 0);
    personClick(desk.pane(1));
    QTRY_COMPARE(desk.shownName(), QStringLiteral("b.jpg"));
    QCOMPARE(desk.view().activeSide(), 1);
    QCOMPARE(opener.ownDecodes(), decodes);

    // Esc: the single view on the active picture.
    desk.key(Qt::Key_Escape);
    QVERIFY(!desk.view().isVisible());
    QVERIFY(!control<QAction>(*desk.window, "CompareItem").isChecked());
    QCOMPARE(desk.shownName(), QStringLiteral("b.jpg"));
    QVERIFY(desk.window->pictureView().isVisible());
    QVERIFY(near(desk.window->pictureControl().engine().bitmap().pixel(80, 60), kGreen));

    // C again from b: b beside c; C leaves as Esc does.
    desk.key(Qt::Key_C);
    QTRY_VERIFY(desk.bothShown());
    QVERIFY(near(desk.shownAt(0), kGreen) && near(desk.shownAt(1), kBlue));
    desk.key(Qt::Key_C);
    QVERIFY(!desk.view().isVisible());
    QCOMPARE(desk.shownName(), QStringLiteral("b.jpg"));
  }

  // The compare view covers the single view whole: the panels over the single
  // view (the name and position line) stay under it after a step, and the gap
  // between the sides shows no part of the single view's picture.
  void theSingleViewStaysCoveredWhileComparing() {
    Desk desk({{"a.jpg", kRed}, {"b.jpg", kGreen}, {"c.jpg", kBlue}});
    auto* line = desk.window->findChild<QWidget*>(QStringLiteral("PositionLine"));
    QVERIFY(line);
    QTRY_VERIFY(line->isVisible());
    desk.key(Qt::Key_C);
    QTRY_VERIFY(desk.bothShown());
    desk.key(Qt::Key_Tab);
    QTRY_COMPARE(desk.shownName(), QStringLiteral("b.jpg"));
    QScrollArea& single = desk.window->pictureView();
    const QWidget* hit = single.childAt(line->geometry().center());
    QVERIFY(hit);
    QVERIFY2(hit == &desk.view() || desk.view().isAncestorOf(hit), qPrintable(hit->objectName()));

    const QImage shot = single.grab().toImage();
    const QRect left = desk.pane(0).geometry();
    const QPoint gap = desk.view().mapTo(&single, QPoint(left.right() + 2, left.center().y()));
    const QRgb seen = shot.pixel(gap * shot.devicePixelRatio());
    QVERIFY2(!near(seen, kRed) && !near(seen, kGreen), qPrintable(hex(seen)));
  }

  // A destination key sorts the active side's picture with its group; the
  // next picture of the list takes its place and the other side stays; the
  // undo takes the sorts back.
  void aDestinationKeySortsTheActiveSide() {
    Desk desk({{"a.jpg", kRed}, {"b.jpg", kGreen}, {"c.jpg", kBlue}, {"d.jpg", kYellow}});
    desk.home.writeFile(QStringLiteral("card/a.dng"), "raw bytes");
    desk.window->refresh();
    desk.open(0);
    QCOMPARE(desk.window->session().entries().rowText(0), QStringLiteral("a.jpg (+DNG)"));
    control<QCheckBox>(*desk.window, "delcheckf").setChecked(true);
    desk.key(Qt::Key_C);
    QTRY_VERIFY(desk.bothShown());

    // 1 moves a.jpg with its RAW; c takes the left side, b stays on the right. Neither b on the way
    // nor c is decoded by the open itself: b is handed over, c was read ahead.
    const auto& opener = commands<picsort::view::PictureOpener>(*desk.window);
    const int decodes = opener.ownDecodes();
    desk.key(Qt::Key_1);
    QTRY_COMPARE(desk.shownName(), QStringLiteral("c.jpg"));
    QVERIFY2(desk.inDone("a.jpg") && desk.inDone("a.dng"),
             qPrintable(QDir(desk.done).entryList(QDir::Files).join(",") + " | " +
                        QDir(desk.card).entryList(QDir::Files).join(",")));
    QVERIFY(!desk.inCard("a.jpg") && !desk.inCard("a.dng"));
    QTRY_VERIFY(near(desk.shownAt(0), kBlue));
    QVERIFY(near(desk.shownAt(1), kGreen));
    QVERIFY(desk.caption(0).startsWith(QStringLiteral("2 / 3   c.jpg")));
    QVERIFY(desk.caption(1).startsWith(QStringLiteral("1 / 3   b.jpg")));
    QCOMPARE(desk.view().activeSide(), 0);
    QCOMPARE(opener.ownDecodes(), decodes);

    // → and Shift+1 copies b (the move switch reversed for this sort); the next after b is c, on the
    // other side: d takes b's place.
    desk.key(Qt::Key_Right);
    QTRY_COMPARE(desk.shownName(), QStringLiteral("b.jpg"));
    desk.key(Qt::Key_Exclam, Qt::ShiftModifier);
    QTRY_COMPARE(desk.shownName(), QStringLiteral("d.jpg"));
    QVERIFY(desk.inDone("b.jpg") && desk.inCard("b.jpg"));
    QTRY_VERIFY(near(desk.shownAt(1), kYellow));
    QVERIFY(near(desk.shownAt(0), kBlue));
    QCOMPARE(desk.view().activeSide(), 1);

    // Ctrl+Z takes the copy back, then the move of the group.
    desk.key(Qt::Key_Z, Qt::ControlModifier);
    QTRY_VERIFY(!desk.inDone("b.jpg"));
    desk.key(Qt::Key_Z, Qt::ControlModifier);
    QTRY_VERIFY(desk.inCard("a.jpg") && desk.inCard("a.dng"));
    QVERIFY(!desk.inDone("a.jpg") && !desk.inDone("a.dng"));
  }

  // A picture no decoder reads on the other side says so there; the active side is sorted as ever.
  void anUnreadableOtherSideSaysSo() {
    Desk desk({{"a.jpg", kRed}, {"c.jpg", kBlue}});
    desk.home.writeFile(QStringLiteral("card/b.jpg"), "not a picture");
    desk.window->refresh();
    desk.open(0);
    desk.key(Qt::Key_C);
    QTRY_VERIFY2(desk.caption(1).startsWith(QStringLiteral("2 / 3   b.jpg")),
                 qPrintable(desk.caption(0) + " | " + desk.caption(1) + " | " + desk.shownName()));
    QTRY_COMPARE(desk.pane(1).accessibleDescription(), QStringLiteral("表示できません"));
    QVERIFY(desk.pane(1).pictureSize().isEmpty());
    QVERIFY(near(desk.shownAt(0), kRed));
    control<QCheckBox>(*desk.window, "delcheckf").setChecked(true);
    desk.key(Qt::Key_1);
    QTRY_COMPARE(desk.shownName(), QStringLiteral("c.jpg"));
    QVERIFY(desk.inDone("a.jpg"));
    QTRY_VERIFY(near(desk.shownAt(0), kBlue));
    QVERIFY(desk.caption(1).startsWith(QStringLiteral("1 / 2   b.jpg")));
  }

  // The rating keys rate the active side's picture, the picture on show.
  void ratingKeysRateTheActiveSide() {
    Desk desk({{"a.jpg", kRed}, {"b.jpg", kGreen}, {"c.jpg", kBlue}});
    desk.key(Qt::Key_C);
    QTRY_VERIFY(desk.bothShown());
    desk.key(Qt::Key_Tab);
    QTRY_COMPARE(desk.shownName(), QStringLiteral("b.jpg"));
    desk.key(Qt::Key_3, Qt::AltModifier);
    const auto stars = [&](const char* sidecar) {
      return picsort::ratings::readSidecar((desk.card + QLatin1Char('/') + QLatin1String(sidecar)).toStdString())
          .rating.stars;
    };
    QTRY_COMPARE(stars("b.xmp"), 3);
    QVERIFY(!desk.inCard("a.xmp"));
    QVERIFY(desk.view().isVisible());
  }

  // Both sides paint at one scale around one relative point: the zoom keys,
  // a drag on one side and Ctrl+wheel on the other move both; 0 fits both.
  void zoomAndPanAreLinked() {
    // Left halves red / green, right halves blue on both: where a side shows blue, so must the other.
    Desk desk({{"a.jpg", kRed}, {"b.jpg", kGreen}}, 400, 300, kBlue);
    desk.key(Qt::Key_C);
    QTRY_VERIFY(desk.bothShown());
    const int fitted = desk.view().zoomPercent();
    QVERIFY(fitted < 200);
    QVERIFY(desk.caption(0).endsWith(QStringLiteral("%1 %").arg(fitted)));

    // Steps of 25 % up to 400 %, where further steps stay.
    for (int i = 0; i < 16; ++i) desk.key(Qt::Key_Plus, Qt::ShiftModifier);
    QCOMPARE(desk.view().zoomPercent(), 400);
    QVERIFY(desk.caption(1).endsWith(QStringLiteral("400 %")));
    // The single view's zoom is not what the keys changed.
    QVERIFY(desk.window->pictureControl().engine().zoom() < 400);
    // Both centred on the middle of their pictures: the left half ends there.
    const auto relative = [&](int side) {
      const QPointF at = desk.pane(side).pictureAt(QPointF(desk.pane(side).rect().center()));
      return QPointF(at.x() / 400, at.y() / 300);
    };
    QVERIFY(std::abs(relative(0).x() - relative(1).x()) < 0.01);

    // A drag to the right on the left side shows both pictures' left halves.
    ComparePane& left = desk.pane(0);
    const QPoint from = left.rect().center();
    QTest::mousePress(&left, Qt::LeftButton, Qt::NoModifier, from);
    for (int step = 1; step <= 4; ++step) {
      QTest::mouseMove(&left, from + QPoint(step * 40, 0));
      QTest::qWait(10);
    }
    QTest::mouseRelease(&left, Qt::LeftButton, Qt::NoModifier, from + QPoint(160, 0));
    QVERIFY(relative(0).x() < 0.45);
    QVERIFY(std::abs(relative(0).x() - relative(1).x()) < 0.01 && std::abs(relative(0).y() - relative(1).y()) < 0.01);
    QVERIFY2(near(desk.shownAt(0), kRed), qPrintable(hex(desk.shownAt(0))));
    QVERIFY2(near(desk.shownAt(1), kGreen), qPrintable(hex(desk.shownAt(1))));

    // Ctrl+wheel out on the right side, around the pointer: both at the same smaller zoom, still linked.
    ComparePane& right = desk.pane(1);
    const QPoint at = right.rect().center() + QPoint(30, 10);
    QWheelEvent wheel(at, right.mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::ControlModifier,
                      Qt::NoScrollPhase, false);
    QSpontaneKeyEvent::setSpontaneous(&wheel);
    qApp->notify(&right, &wheel);
    QCOMPARE(desk.view().zoomPercent(), 375);
    QVERIFY(std::abs(relative(0).x() - relative(1).x()) < 0.01 && std::abs(relative(0).y() - relative(1).y()) < 0.01);

    // 0: both whole again.
    desk.key(Qt::Key_0);
    QCOMPARE(desk.view().zoomPercent(), fitted);

    // Z: both at 100 % (the pointer is not over a side: around the middle of the active one); Z: back.
    QCursor::setPos(desk.window->mapToGlobal(QPoint(-50, -50)));
    desk.key(Qt::Key_Z);
    QCOMPARE(desk.view().zoomPercent(), 100);
    QVERIFY(desk.caption(0).endsWith(QStringLiteral("100 %")) && desk.caption(1).endsWith(QStringLiteral("100 %")));
    // The hidden single view's focus check was not what the key took.
    QVERIFY(!control<picsort::culling::FocusCheck>(*desk.window, "focusCheck").active());
    desk.key(Qt::Key_Z);
    QCOMPARE(desk.view().zoomPercent(), fitted);
  }

  // P pins the picture on show: C then shows it beside the picture on show, and a
  // sort of the active side keeps it.
  void aPinnedPictureStaysOnTheOtherSide() {
    Desk desk({{"a.jpg", kRed}, {"b.jpg", kGreen}, {"c.jpg", kBlue}, {"d.jpg", kGrey}});
    desk.open(3);
    desk.key(Qt::Key_P);
    QVERIFY(control<QAction>(*desk.window, "PinItem").isChecked());
    desk.open(0);
    desk.key(Qt::Key_C);
    QTRY_VERIFY(desk.bothShown());
    QVERIFY(near(desk.shownAt(0), kRed) && near(desk.shownAt(1), kGrey));
    QVERIFY(desk.caption(1).contains(QStringLiteral("d.jpg（固定）")));
    // Space steps the active side only.
    desk.key(Qt::Key_Space);
    QTRY_COMPARE(desk.shownName(), QStringLiteral("b.jpg"));
    QTRY_VERIFY(near(desk.shownAt(0), kGreen));
    QVERIFY(near(desk.shownAt(1), kGrey));
    // Backspace twice: a, then past the pinned d (the list wraps to it) to c.
    desk.key(Qt::Key_Backspace);
    QTRY_COMPARE(desk.shownName(), QStringLiteral("a.jpg"));
    desk.key(Qt::Key_Backspace);
    QTRY_COMPARE(desk.shownName(), QStringLiteral("c.jpg"));
    QTRY_VERIFY(near(desk.shownAt(0), kBlue));
    QVERIFY(near(desk.shownAt(1), kGrey));
  }
};

QTEST_MAIN(CompareWindowTest)
#include "compare_window_test.moc"
