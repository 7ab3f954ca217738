// The undo list as the window keeps it: QStringList records, a group's
// companions carried in the kind.
#include <QStringList>
#include <QTest>

#include "sorting/undo_list.h"

class UndoListTextTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void groupAndSingleRecordsRoundTrip() {
    QStringList list;
    picsort::sorting::appendUndoRecord(list, QStringLiteral("/c/写真.JPG"), QStringLiteral("/t/写真.JPG"), true,
                                       QStringLiteral("写真.DNG/写真.xmp"));
    picsort::sorting::appendUndoRecord(list, QStringLiteral("/c/a.jpg"), QStringLiteral("/t/a.jpg"), false);
    QCOMPARE(list, (QStringList{"/c/写真.JPG", "/t/写真.JPG", "1/写真.DNG/写真.xmp", "/c/a.jpg", "/t/a.jpg", "0"}));

    const auto single = picsort::sorting::popNewestUndoRecord(list);
    QVERIFY(single && !single->move && single->companions.isEmpty());
    const auto group = picsort::sorting::popNewestUndoRecord(list);
    QVERIFY(group && group->move);
    QCOMPARE(group->companions, QStringLiteral("写真.DNG/写真.xmp"));
    QCOMPARE(group->target, QStringLiteral("/t/写真.JPG"));
    QVERIFY(list.isEmpty());
  }

  void aCopyGroupIsNoMove() {
    QStringList list{"/c/a.jpg", "/t/a.jpg", "0/a.DNG"};
    const auto record = picsort::sorting::popNewestUndoRecord(list);
    QVERIFY(record && !record->move);
    QCOMPARE(record->companions, QStringLiteral("a.DNG"));
  }
};

QTEST_APPLESS_MAIN(UndoListTextTest)
#include "undo_list_text_test.moc"
