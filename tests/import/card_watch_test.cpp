// Cards found by themselves: the watcher over a fake mount table announces a
// card with a DCIM folder when it appears and goes, the main window offers it
// in the bottom bar and imports it with one key, and where UDisks2 does not
// run the mount table alone serves and the eject says why it cannot.
#include <sys/stat.h>
#include <unistd.h>

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include "import/card_watcher.h"
#include "import/copy_progress_dialog.h"
#include "import/import_commands.h"
#include "platform/udisks_volumes.h"
#include "settings/extra_settings.h"
#include "settings/settings_table.h"
#include "tests/import/import_desk.h"
#include "tests/support/scripted_modal.h"
#include "tests/support/window_controls.h"

using picsort::import::Card;
using picsort::import::CardWatcher;
using picsort::platform::MsgAnswer;
using picsort::testing::commands;
using picsort::testing::control;
using picsort::testing::ImportDesk;
using picsort::testing::ScriptedModal;
namespace s = picsort::settings::line;

namespace {

// A fake system: a mount table file, a device whose disk the kernel marks removable, and its label link.
struct FakeSystem {
  explicit FakeSystem(const QString& root) : root(root) {
    QDir(root).mkpath(QStringLiteral("dev/by-label"));
    QDir(root).mkpath(QStringLiteral("block/sdz/sdz1"));
    write(QStringLiteral("dev/sdz1"), "");
    write(QStringLiteral("block/sdz/removable"), "1\n");
    QFile::link(QStringLiteral("sdz/sdz1"), root + QStringLiteral("/block/sdz1"));
    QFile::link(QStringLiteral("../sdz1"), root + QStringLiteral("/dev/by-label/EOS_DIGITAL"));
    setMounted({});
  }
  void write(const QString& relative, const QByteArray& bytes) const {
    QFile file(root + QLatin1Char('/') + relative);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
  }
  // The table: the root file system, and the card at `cardMount` when given.
  void setMounted(const QString& cardMount) const {
    QByteArray table = "/dev/vda1 / ext4 rw 0 0\nproc /proc proc rw 0 0\n";
    if (!cardMount.isEmpty()) table += (root + "/dev/sdz1 " + cardMount + " vfat rw 0 0\n").toUtf8();
    write(QStringLiteral("mounts"), table);
  }
  picsort::platform::DeviceFolders devices() const {
    picsort::platform::DeviceFolders folders;
    folders.byLabel = (root + QStringLiteral("/dev/by-label")).toStdString();
    folders.byUuid = (root + QStringLiteral("/dev/by-uuid")).toStdString();
    folders.sysBlock = (root + QStringLiteral("/block")).toStdString();
    return folders;
  }
  QString table() const { return root + QStringLiteral("/mounts"); }

  QString root;
};

}  // namespace

class CardWatchTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void initTestCase() {
    // No system bus: UDisks2 cannot answer, as on a machine where it does not run.
    qputenv("DBUS_SYSTEM_BUS_ADDRESS", "unix:path=/nonexistent/picsort-test-bus");
  }

  void aCardWithDcimIsAnnouncedWhenItAppearsAndGoes() {
    ImportDesk desk;
    FakeSystem system(desk.home.makeFolder(QStringLiteral("system")));
    const QString stick = desk.home.makeFolder(QStringLiteral("stick"));  // removable, no DCIM
    CardWatcher watcher(nullptr, system.table(), system.devices(), 60000);
    QSignalSpy appeared(&watcher, &CardWatcher::cardAppeared);
    QSignalSpy gone(&watcher, &CardWatcher::cardGone);
    watcher.poll();
    QVERIFY(watcher.cards().empty());
    system.setMounted(stick);
    watcher.poll();
    QCOMPARE(appeared.count(), 0);  // a volume without DCIM is no camera card
    system.setMounted(desk.card);
    watcher.poll();
    QCOMPARE(appeared.count(), 1);
    const auto card = appeared.at(0).at(0).value<Card>();
    QCOMPARE(card.mountPoint, desk.card);
    QCOMPARE(card.label, QStringLiteral("EOS_DIGITAL"));
    watcher.poll();
    QCOMPARE(appeared.count(), 1);  // announced once
    system.setMounted({});
    watcher.poll();
    QCOMPARE(gone.count(), 1);
    QCOMPARE(gone.at(0).at(0).toString(), desk.card);
  }

  void withoutUdisksNothingIsListedAndTheEjectSaysWhy() {
    QVERIFY(!picsort::platform::UdisksVolumes::available());
    QVERIFY(picsort::platform::UdisksVolumes::removable().empty());
    QCOMPARE(picsort::platform::UdisksVolumes::eject(QStringLiteral("/media/u/EOS")),
             QStringLiteral("UDisks2 が動いていないため、取り出せません。"));
  }

  void theBottomBarOffersANewCardAndCtrlIImportsIt() {
    ImportDesk desk;
    FakeSystem system(desk.home.makeFolder(QStringLiteral("system")));
    // The configured source is elsewhere: the card put in is what the import takes.
    desk.window->settings().setText(s::importSourceFolder, desk.home.makeFolder(QStringLiteral("old")).toStdString());
    desk.window->settings().setText(s::importDestFolder, desk.target.toStdString());
    desk.window->extraSettings().setImportEject(true);
    desk.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(desk.window.get()));
    CardWatcher& watcher = commands<picsort::import::ImportCommands>(*desk.window).cardWatcher();
    watcher.watch(system.table(), system.devices());
    watcher.poll();
    auto& offer = control<QPushButton>(*desk.window, "cardOffer");
    QVERIFY(!offer.isVisible());

    system.setMounted(desk.card);
    watcher.poll();
    QVERIFY(offer.isVisible());
    QCOMPARE(offer.text(), QStringLiteral("カード「EOS_DIGITAL」を取り込む（Ctrl+I）"));

    ScriptedModal script;
    QString proposed;
    script.dialog(QStringLiteral("ImportDialog"),
                  picsort::testing::copyAndConfirm(nullptr, [&proposed](picsort::import::ImportDialog& form) {
                    proposed = control<QLabel>(form, "progressText").text();
                  }));
    script.message(MsgAnswer::Ok);
    QTest::keyClick(desk.window.get(), Qt::Key_I, Qt::ControlModifier);
    // The dialog names the card as the source before the copy starts.
    QVERIFY2(proposed.startsWith(QStringLiteral("「card」から 3 個のファイル")), qPrintable(proposed));
    QCOMPARE(ImportDesk::entries(desk.target), (QStringList{"IMG_0001.JPG", "IMG_0002.JPG"}));
    QCOMPARE(commands<picsort::import::ImportCommands>(*desk.window).importSource(), desk.card + QLatin1Char('/'));
    QVERIFY(!offer.isVisible());
    // The eject asked for cannot happen without UDisks2, and says so.
    QCOMPARE(script.last().caption, QStringLiteral("カードの取り出し"));
    QCOMPARE(script.last().text, QStringLiteral("カード「EOS_DIGITAL」を取り出せませんでした。\n"
                                                "UDisks2 が動いていないため、取り出せません。"));
  }
};

QTEST_MAIN(CardWatchTest)
#include "card_watch_test.moc"
