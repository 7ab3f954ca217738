// The import without a window: which files the search finds and in what
// order, the clash rule of the copy, and copy.log's lines and bytes.
#include <dirent.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "import/import_copy.h"
#include "import/import_log.h"
#include "import/import_search.h"
#include "listing/folder_listing.h"
#include "tests/support/temp_dir.h"

namespace pi = picsort::import;
using picsort::testing::TempDir;

namespace {

// The file list's mask with the plug-in formats of a camera card.
const std::string kCardMask = "*.bmp;*.jpg;*.jpeg;*.png;*.gif;*.heic;*.webp;*.dng";
// The formats of the built-in decoders alone.
const std::string kClassicMask = "*.jpg;*.jpeg;*.bmp";

void makeFolders(const TempDir& dir, const std::vector<std::string>& relatives) {
  for (const std::string& relative : relatives) ASSERT_EQ(::mkdir(dir.file(relative).c_str(), 0755), 0) << relative;
}

// Every name in `folder`, hidden ones included, sorted.
std::vector<std::string> entries(const std::string& folder) {
  std::vector<std::string> names;
  if (DIR* dir = ::opendir(folder.c_str())) {
    while (const dirent* e = ::readdir(dir)) {
      if (std::string(e->d_name) != "." && std::string(e->d_name) != "..") names.emplace_back(e->d_name);
    }
    ::closedir(dir);
  }
  std::sort(names.begin(), names.end());
  return names;
}

TEST(ImportSearch, FindsPicturesOfANestedCardDepthFirstInNameOrder) {
  TempDir card;
  makeFolders(card, {"DCIM", "DCIM/100A", "DCIM/101A", ".trash", "folder.jpg", "MISC"});
  for (const char* name :
       {"DCIM/100A/IMG_0002.jpeg", "DCIM/100A/IMG_0001.JPG", "DCIM/100A/IMG_0003.THM", "DCIM/100A/MVI_0004.MOV",
        "DCIM/101A/IMG_0001.JPG", "DCIM/101A/b.Bmp", ".hidden.jpg", ".trash/x.jpg", "a.png", "c.gif", "noext",
        "folder.jpg/inner.jpg", "z.BMP", "MISC/photo.jpg.png", "MISC/photo.jpe"}) {
    card.write(name, "x");
  }
  // A link back to the card itself would make the search endless if it were followed.
  ASSERT_EQ(::symlink(card.path().c_str(), card.file("link").c_str()), 0);

  const std::string root = card.path() + "/";
  const std::vector<std::string> expected = {root + ".hidden.jpg",
                                             root + ".trash/x.jpg",
                                             root + "DCIM/100A/IMG_0001.JPG",
                                             root + "DCIM/100A/IMG_0002.jpeg",
                                             root + "DCIM/101A/b.Bmp",
                                             root + "DCIM/101A/IMG_0001.JPG",
                                             root + "folder.jpg/inner.jpg",
                                             root + "z.BMP"};
  EXPECT_EQ(pi::searchCard(root, kClassicMask).found, expected);
}

TEST(ImportSearch, AFolderThatCannotBeReadYieldsNothing) {
  TempDir card;
  EXPECT_TRUE(pi::searchCard(card.file("missing/"), kClassicMask).found.empty());
  card.write("file.jpg", "x");
  EXPECT_TRUE(pi::searchCard(card.file("file.jpg/"), kClassicMask).found.empty());
  // The search names the folder it could not read.
  const pi::CardSearch search = pi::searchCard(card.file("file.jpg/"), kCardMask);
  ASSERT_EQ(search.skipped.size(), 1u);
  EXPECT_EQ(search.skipped[0].path, card.file("file.jpg/"));
  EXPECT_EQ(search.skipped[0].reason, pi::SkipReason::FolderUnreadable);
  EXPECT_EQ(search.skipped[0].error, ENOTDIR);
}

TEST(ImportSearch, TakesEveryShownFormatAndTheSidecarsOfItsPictures) {
  TempDir card;
  makeFolders(card, {"DCIM", "DCIM/100A", "DCIM/101A"});
  for (const char* name : {"DCIM/100A/IMG_0035.JPG", "DCIM/100A/IMG_0035.DNG", "DCIM/100A/img_0035.XMP",
                           "DCIM/100A/IMG_0036.HEIC", "DCIM/100A/IMG_0036.MOV", "DCIM/100A/IMG_0036.THM",
                           "DCIM/100A/lone.xmp", "DCIM/101A/IMG_0036.xmp", "DCIM/101A/P1.webp"}) {
    card.write(name, "x");
  }
  const std::string root = card.path() + "/";
  const pi::CardSearch search = pi::searchCard(root, kCardMask);
  const std::string a = root + "DCIM/100A/";
  EXPECT_EQ(search.found, (std::vector<std::string>{a + "IMG_0035.DNG", a + "IMG_0035.JPG", a + "img_0035.XMP",
                                                    a + "IMG_0036.HEIC", root + "DCIM/101A/P1.webp"}));
  std::vector<std::string> skipped;
  for (const pi::SkippedFile& file : search.skipped) skipped.push_back(file.path + " " + pi::skipReasonText(file));
  // A sidecar counts only beside a picture of its own folder.
  EXPECT_EQ(skipped,
            (std::vector<std::string>{
                a + "IMG_0036.MOV 取り込む形式ではありません", a + "IMG_0036.THM 取り込む形式ではありません",
                a + "lone.xmp 組になる写真がありません", root + "DCIM/101A/IMG_0036.xmp 組になる写真がありません"}));
}

TEST(ImportSearch, ExtensionIsTheTextFromTheLastDot) {
  struct Case {
    const char* name;
    bool picture;
  };
  for (const Case& c :
       {Case{"IMG.JPG", true}, Case{"a.JpEg", true}, Case{"a.bmp", true}, Case{".jpg", true}, Case{"a.jpg.png", false},
        Case{"a.jpe", false}, Case{"a.jpgx", false}, Case{"readme", false}, Case{"a", false}}) {
    EXPECT_EQ(picsort::listing::matchesMask(c.name, kClassicMask), c.picture) << c.name;
  }
}

TEST(ImportCopy, TargetIsTheFolderAndTheSourceFileName) {
  EXPECT_EQ(pi::targetPath("/t/", "/card/DCIM/100A/IMG_0001.JPG"), "/t/IMG_0001.JPG");
  EXPECT_EQ(pi::targetPath("/", "/card/a.bmp"), "/a.bmp");
}

TEST(ImportCopy, ANameAlreadyTakenIsLoggedNgAndNeverOverwritten) {
  TempDir dir;
  makeFolders(dir, {"card", "card/100A", "card/101A", "target"});
  const std::string first = dir.write("card/100A/IMG_0001.JPG", "first");
  const std::string second = dir.write("card/101A/IMG_0001.JPG", "second");
  const std::string taken = dir.write("card/x.jpg", "new");
  dir.write("target/x.jpg", "old");

  pi::ImportCopy copy;
  copy.reset({{first, second, taken}, {}}, {dir.file("target/"), {}, {}});
  EXPECT_TRUE(copy.copyNext());
  EXPECT_FALSE(copy.copyNext());
  EXPECT_FALSE(copy.copyNext());
  EXPECT_TRUE(copy.allTried());
  EXPECT_FALSE(copy.copyNext());  // nothing left: no further line
  copy.finish(false);
  copy.addSummary();

  EXPECT_EQ(TempDir::read(dir.file("target/IMG_0001.JPG")), "first");
  EXPECT_EQ(TempDir::read(dir.file("target/x.jpg")), "old");
  EXPECT_EQ(entries(dir.file("target")), (std::vector<std::string>{"IMG_0001.JPG", "x.jpg"}));
  EXPECT_EQ(copy.copiedCount(), 1u);
  EXPECT_EQ(copy.logLines(),
            (std::vector<std::string>{first + "  >OK", second + "  >NG", taken + "  >NG", "＞コピーは終了しました",
                                      "1 個のファイルのコピーを読み戻して確かめました。",
                                      "3 ファイル中 1 個のファイルをコピーしました。"}));
}

TEST(ImportCopy, SourceAndTargetTheSameFolderCopiesNothing) {
  TempDir dir;
  const std::string a = dir.write("a.jpg", "a");
  pi::ImportCopy copy;
  copy.reset({{a}, {}}, {dir.path() + "/", {}, {}});
  EXPECT_FALSE(copy.copyNext());
  EXPECT_EQ(TempDir::read(a), "a");
  EXPECT_EQ(copy.logLines(), std::vector<std::string>{a + "  >NG"});
}

TEST(ImportCopy, CountsEverythingFoundAndNamesWhatWasNotCopied) {
  TempDir dir;
  makeFolders(dir, {"card", "card/100A", "card/101A", "target"});
  for (const char* name : {"card/100A/IMG_0001.JPG", "card/100A/IMG_0001.DNG", "card/100A/IMG_0001.MOV",
                           "card/101A/IMG_0001.JPG", "card/101A/IMG_0002.JPG", "card/101A/IMG_0003.JPG"}) {
    dir.write(name, name);
  }
  const std::string root = dir.file("card/");
  pi::CardSearch search = pi::searchCard(root, kCardMask);
  pi::ImportCopy copy;
  copy.reset(search, {dir.file("target/"), {}, {}});
  // Three copies, then "中止": the second IMG_0001.JPG meets the first one's name.
  for (int i = 0; i < 4; ++i) copy.copyNext();
  copy.finish(true);
  copy.addSummary();

  EXPECT_EQ(copy.totalFound(), 6u);
  EXPECT_EQ(copy.copiedCount(), 3u);
  EXPECT_EQ(entries(dir.file("target")), (std::vector<std::string>{"IMG_0001.DNG", "IMG_0001.JPG", "IMG_0002.JPG"}));
  EXPECT_EQ(copy.logLines(),
            (std::vector<std::string>{root + "100A/IMG_0001.DNG  >OK", root + "100A/IMG_0001.JPG  >OK",
                                      root + "101A/IMG_0001.JPG  >NG", root + "101A/IMG_0002.JPG  >OK",
                                      root + "100A/IMG_0001.MOV  >--  取り込む形式ではありません",
                                      "＞コピーは中断されました", "3 個のファイルのコピーを読み戻して確かめました。",
                                      "6 ファイル中 3 個のファイルをコピーしました。"}));
  // What the result box names: the files not copied, with their reasons (import_report_test has the text).
  ASSERT_EQ(copy.notCopied().size(), 3u);
  EXPECT_EQ(copy.notCopied()[0].reason, pi::SkipReason::NotAPicture);
  EXPECT_EQ(copy.notCopied()[1].reason, pi::SkipReason::NameTaken);
  EXPECT_EQ(copy.notCopied()[2].reason, pi::SkipReason::NotTried);
}

TEST(ImportLog, AFailedCopyGivesTheSystemsReason) {
  const pi::SkippedFile failed{"/elsewhere/a.jpg", pi::SkipReason::CopyFailed, ENOSPC};
  EXPECT_EQ(pi::skipReasonText(failed), std::string("コピーできませんでした（") + std::strerror(ENOSPC) + "）");
  EXPECT_EQ(pi::skipLine(failed), "/elsewhere/a.jpg  >--  " + pi::skipReasonText(failed));
}

TEST(ImportLog, Lines) {
  EXPECT_EQ(pi::fileLine("/card/IMG_0001.JPG", true), "/card/IMG_0001.JPG  >OK");
  EXPECT_EQ(pi::fileLine("/card/IMG_0001.JPG", false), "/card/IMG_0001.JPG  >NG");
  EXPECT_EQ(pi::endLine(false), "＞コピーは終了しました");
  EXPECT_EQ(pi::endLine(true), "＞コピーは中断されました");
  EXPECT_EQ(pi::summaryLine(12, 10), "12 ファイル中 10 個のファイルをコピーしました。");
}

TEST(ImportLog, BytesAreCp932WithCrLf) {
  // 写真 is 8E CA 90 5E in CP932, ＞ is 81 84.
  EXPECT_EQ(pi::logBytes({"/写真/a.jpg  >OK", "＞"}), "/\x8E\xCA\x90\x5E/a.jpg  >OK\r\n\x81\x84\r\n");
  EXPECT_EQ(pi::logBytes({}), "");
}

TEST(ImportLog, CharactersCp932CannotHoldBecomeQuestionMarks) {
  struct Case {
    std::string utf8;
    std::string cp932;
  };
  for (const Case& c : {Case{"a\xF0\x9F\x98\x80z", "a?z"},  // an emoji
                        Case{"a\xFFz", "a?z"},              // a byte that is no UTF-8
                        Case{"\xE3"
                             "ab",
                             "?ab"},  // a cut sequence keeps what follows
                        Case{"写\xFF", "\x8E\xCA?"}}) {
    EXPECT_EQ(pi::toCp932Replacing(c.utf8), c.cp932) << c.utf8;
  }
}

TEST(ImportLog, SaveReplacesTheLogAndLeavesNothingElse) {
  TempDir dir;
  const std::string log = dir.write("copy.log", "earlier log");
  EXPECT_EQ(pi::saveLog(log, "new\r\n"), 0);
  EXPECT_EQ(TempDir::read(log), "new\r\n");
  struct stat st {};
  EXPECT_NE(::stat((log + ".tmp" + std::to_string(::getpid())).c_str(), &st), 0);

  EXPECT_EQ(pi::saveLog(dir.file("missing/copy.log"), "x"), ENOENT);
}

}  // namespace
