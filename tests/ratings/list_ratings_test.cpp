// The list's ratings read on the worker: a folder read whole, the entries an
// edit brings read alone from their sidecars on disk, what is asked for during
// a read read after it, and a rating the program stores meanwhile kept.
#include "ratings/list_ratings.h"

#include <QSignalSpy>
#include <QTest>

#include "tests/ratings/sidecar_fixtures.h"
#include "tests/support/temp_dir.h"

using picsort::listing::FileListContents;
using picsort::listing::ListEntry;
using picsort::ratings::ListRatings;
using picsort::ratings::Rating;

namespace {

constexpr char kPictureMask[] = "*.jpg;*.dng";

// The entry of `contents` named `name`.
ListEntry entryNamed(const FileListContents& contents, const std::string& name) {
  for (const ListEntry& entry : contents.entries())
    if (entry.name == name) return entry;
  return {};
}

int starsOf(const ListRatings& ratings, const std::string& name) {
  const std::optional<Rating> rating = ratings.find(name);
  return rating ? rating->stars : -99;
}

}  // namespace

class ListRatingsTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void theFolderThenWhatAnEditBrings() {
    picsort::testing::TempDir folder;
    folder.write("IMG_0001.JPG", "jpeg");
    folder.write("IMG_0001.xmp", picsort::testing::kDarktableSidecar);
    folder.write("IMG_0002.JPG", "jpeg");
    FileListContents contents;
    contents.read(folder.path(), kPictureMask, kPictureMask, true);
    ListRatings ratings;
    QSignalSpy arrived(&ratings, &ListRatings::arrived);
    ratings.readMissingLater(contents, true);
    QVERIFY(arrived.wait());
    QCOMPARE(starsOf(ratings, "IMG_0001.JPG"), 2);
    QCOMPARE(starsOf(ratings, "IMG_0002.JPG"), 0);

    // A picture with its sidecar comes in (an undo, a move back): its entry is read alone.
    const std::string moved = folder.write("IMG_0003.JPG", "jpeg");
    const std::string sidecar = folder.write("IMG_0003.JPG.xmp", picsort::testing::kDarktableSidecar);
    contents.change({}, {moved, sidecar});
    QCOMPARE(starsOf(ratings, "IMG_0003.JPG"), -99);
    ratings.readMissingLater(contents, {entryNamed(contents, "IMG_0003.JPG")});
    QVERIFY(arrived.wait());
    QCOMPARE(starsOf(ratings, "IMG_0003.JPG"), 2);
    // Entries already known are not read again.
    arrived.clear();
    ratings.readMissingLater(contents, {entryNamed(contents, "IMG_0001.JPG")});
    QVERIFY(!arrived.wait(200));
  }

  void whatIsAskedForDuringAReadFollowsIt() {
    picsort::testing::TempDir folder;
    for (int i = 0; i < 200; ++i) folder.write("IMG_" + std::to_string(1000 + i) + ".JPG", "jpeg");
    FileListContents contents;
    contents.read(folder.path(), kPictureMask, kPictureMask, true);
    ListRatings ratings;
    QSignalSpy arrived(&ratings, &ListRatings::arrived);
    ratings.readMissingLater(contents, true);
    // Meanwhile a picture with a sidecar comes, and the program stores a rating of its own.
    const std::string added = folder.write("IMG_0999.JPG", "jpeg");
    folder.write("IMG_0999.xmp", picsort::testing::kDarktableSidecar);
    contents.change({}, {added, folder.path() + "/IMG_0999.xmp"});
    ratings.readMissingLater(contents, {entryNamed(contents, "IMG_0999.JPG")});
    ratings.store(folder.path(), "IMG_1000.JPG", Rating{4});
    QVERIFY(arrived.wait());
    QCOMPARE(starsOf(ratings, "IMG_1000.JPG"), 4);
    QCOMPARE(starsOf(ratings, "IMG_1199.JPG"), 0);
    QCOMPARE(starsOf(ratings, "IMG_0999.JPG"), -99);
    ratings.readWhatWaits(contents, true);
    QVERIFY(arrived.wait());
    QCOMPARE(starsOf(ratings, "IMG_0999.JPG"), 2);
  }
};

QTEST_MAIN(ListRatingsTest)
#include "list_ratings_test.moc"
